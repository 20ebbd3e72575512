// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/TForm.h"

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/form/EnabledColours.h"
#include "platform/form/FormScaling.h"
#include "platform/form/FormStyle.h"
#include "platform/form/FormToolTips.h"
#include "platform/text/Fonts.h"
#include "platform/windows/WindowSystem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

TForm::TForm(QWidget* parent)
    : QMainWindow(parent)
    , keys_(*this, *this)
{
    setFont(FormFont());
    // Disabled, the form takes no input but keeps its look (changeEvent).
    KeepEnabledLook(*this);
    // The controls have no context menus of their own, and neither has the
    // frame (QMainWindow would offer its tool bar menu).
    setContextMenuPolicy(Qt::NoContextMenu);
    CentreAtFirstShowing(*this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this)
            lastFocus_ = now;
        updateActiveButton();
    });
}

TForm::~TForm()
{
    // Destroying the form moves the focus out of it and sends it events, and
    // the application reports them while the form is only a QWidget any more:
    // the slot above may not run then (nor the filter, which Qt forgets as the
    // form's QObject part goes).
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QWidget* TForm::client() const
{
    return centralWidget();
}

QPushButton* TForm::activeButton() const
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == this)
        return keys_.activeButton(focus);
    // The form is not active: Enter would press what it pressed when the
    // form last had the focus, which focusWidget() of the form tells (or,
    // while the form is disabled and Qt has taken its focus away, the
    // control that had the focus last).
    return keys_.activeButton(this->focusWidget() ? this->focusWidget() : lastFocus_.data());
}

void TForm::updateActiveButton()
{
    QPushButton* active = activeButton();
    for (auto* button : findChildren<QPushButton*>()) {
        if (auto* bitmapButton = qobject_cast<TBitBtn*>(button))
            bitmapButton->setActive(button == active);
        else if (button->focusPolicy() != Qt::NoFocus)
            button->setDefault(button == active);
    }
}

void TForm::showPopupMenu(const QPoint& globalPosition)
{
    if (popupMenu_ && isEnabled())
        popupMenu_->popup(globalPosition);
}

QPoint TForm::ClientOrigin(const QWidget* control)
{
    QPoint origin(0, 0);
    // An edit box's client area lies inside its sunken border; the base
    // list's is the text area of its edit part.
    if (auto* combo = qobject_cast<const QComboBox*>(control); combo && combo->lineEdit())
        return combo->lineEdit()->mapToGlobal(QPoint(0, 0));
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    if ((edit && edit->hasFrame()) || qobject_cast<const TEdit*>(control)) {
        const int border = control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
        origin = QPoint(border, border);
    }
    return control->mapToGlobal(origin);
}

void TForm::Loaded()
{
    for (auto* widget : findChildren<QWidget*>())
        widget->setStyle(TheFormStyle());

    keys_.windowMade(client());

    const double scale = double(TextHeight(font())) / kDesignTextHeight;
    if (scale != 1.0)
        ScaleLayout(*this, client(), scale);
    FitTextsToControls(*this, IsStandIn);

    // The client area keeps the size the description gives it (its minimum
    // size there); the frame follows it and cannot be resized.
    if (QWidget* area = client()) {
        QSize size = area->minimumSize();
        if (size.isEmpty())
            size = area->size();
        area->setFixedSize(size);
    }
    // The window's own size: the client area plus the menu bar, fixed.
    if (QWidget* area = client()) {
        const QWidget* bar = menuWidget();
        const int barHeight = bar ? bar->heightForWidth(area->width()) : 0;
        setFixedSize(area->width(), area->height() + std::max(barHeight, bar ? bar->sizeHint().height() : 0));
    }

    for (auto* label : findChildren<TLabel*>())
        label->endLoading();
    for (auto* combo : findChildren<TComboBox*>())
        combo->endLoading();
    updateActiveButton();
}

void TForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && isWindow() && !isEnabled()) {
        enabledColours_.follow(*this);
        return;
    }
    if (event->type() != QEvent::EnabledChange || !isWindow())
        return;
    if (!isEnabled()) {
        enabledColours_.keep(*this);
        return;
    }
    enabledColours_.restore();
    // Qt took the focus out of the disabled controls. Given back now, it is
    // in place when the form is next activated (or at once if it is active).
    if (focusWidget() == nullptr && lastFocus_ && lastFocus_->window() == this)
        lastFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::clearLabelSelections(const QWidget* clicked)
{
    // A click anywhere but on a label ends the selection a label holds; the
    // right button only asks for the pop-up menu.
    for (auto* label : findChildren<TLabel*>()) {
        if (label != clicked)
            label->clearSelection();
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == static_cast<QObject*>(windowHandle()) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Seen before Qt hands the focus to the widget under the pointer.
        focusBeforeRightPress_ = QApplication::focusWidget();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        static_cast<QMouseEvent*>(event)->button() != Qt::RightButton &&
        static_cast<QWidget*>(watched)->window() == this) {
        clearLabelSelections(static_cast<QWidget*>(watched));
        return false;
    }
    // Disabling the form takes the focus out of it at once, while the form
    // may still be the active window. To the control this is the form losing
    // its activation, not the user moving on: a text keeps its selection.
    if (event->type() == QEvent::FocusOut && !isEnabled() && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(watched, &deactivated);
        return true;
    }
    switch (event->type()) {
    case QEvent::Show:
        // Its window exists now: a right press is seen there (above).
        if (watched == this && windowHandle())
            windowHandle()->installEventFilter(this);
        return false;
    case QEvent::ChildAdded:
    case QEvent::Shortcut:
        return keys_.filter(watched, event);
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonRelease:
    case QEvent::ToolTip:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != this)
        return false;

    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Every key press passes here, as a shortcut override first; those
        // that a shortcut takes (a menu's letter) reach no control afterwards.
        HideToolTipNow();
        return keys_.filter(watched, event);
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        HideToolTipNow();
        if (key->key() != Qt::Key_Menu)
            return keys_.filter(watched, event);
        if ((key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0)
            return false;
        showPopupMenu(ClientOrigin(target));
        return true;
    }
    case QEvent::ContextMenu:
        // The menu opens on the right button's release and on the key, never
        // from the platform's own context menu request.
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* area = client();
        if (mouse->button() != Qt::RightButton || !area || (target != area && !area->isAncestorOf(target)))
            return false;
        // Qt focuses a button on a press of any mouse button; a right click
        // only asks for the pop-up menu and leaves the focus (and so the
        // active button) where it was. Text controls do take the focus.
        if (qobject_cast<QAbstractButton*>(target) && focusBeforeRightPress_ &&
            focusBeforeRightPress_->window() == this && QApplication::focusWidget() != focusBeforeRightPress_)
            focusBeforeRightPress_->setFocus(Qt::PopupFocusReason);
        focusBeforeRightPress_ = nullptr;
        showPopupMenu(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::ToolTip:
        ShowToolTipOf(target, client(), static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}
