// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/TForm.h"

#include "platform/controls/AccessLetter.h"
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

namespace {

constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool IsLetterKey(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

} // namespace

TForm::TForm(QWidget* parent)
    : QMainWindow(parent)
{
    setFont(FormFont());
    // Disabled, the form takes no input but keeps its look (changeEvent).
    KeepEnabledLook(*this);
    // The controls have no context menus of their own, and neither has the
    // frame (QMainWindow would offer its tool bar menu).
    setContextMenuPolicy(Qt::NoContextMenu);
    qApp->installEventFilter(this);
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
    // neither the filter nor the slot above may run then.
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QWidget* TForm::client() const
{
    return centralWidget();
}

QPushButton* TForm::activeButton() const
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == this) {
        if (auto* button = qobject_cast<QPushButton*>(focus))
            return button;
    } else {
        // The form is not active: Enter would press what it pressed when the
        // form last had the focus, which focusWidget() of the form tells (or,
        // while the form is disabled and Qt has taken its focus away, the
        // control that had the focus last).
        QWidget* last = this->focusWidget() ? this->focusWidget() : lastFocus_.data();
        if (auto* button = qobject_cast<QPushButton*>(last))
            return button;
    }
    return defaultButton_;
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

    for (auto* button : findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            defaultButton_ = button;
            break;
        }
    }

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

bool TForm::takesPartInTabOrder(const QWidget* widget) const
{
    const QWidget* area = client();
    // A selectable label takes the focus when clicked but is never reached
    // from the keyboard.
    return widget && area && area->isAncestorOf(widget) && widget->focusPolicy() != Qt::NoFocus &&
        !qobject_cast<const TLabel*>(widget) && widget->isVisible() && widget->isEnabled() &&
        widget->focusProxy() == nullptr && !qobject_cast<QComboBox*>(widget->parentWidget());
}

void TForm::moveFocus(QWidget* from, bool forward)
{
    QWidget* candidate = from;
    do {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (takesPartInTabOrder(candidate)) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (candidate && candidate != from);
}

QAbstractButton* TForm::accessButton(int key) const
{
    for (auto* button : findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && AccessLetter(button->text()) == key)
            return button;
    }
    return nullptr;
}

QAbstractButton* TForm::accessButtonFor(QWidget* target, const QKeyEvent* event) const
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!IsLetterKey(event->key()))
        return nullptr;
    if (modifiers == Qt::AltModifier)
        return accessButton(event->key());
    // A bare letter (either case) while a button or a label holds the focus:
    // neither takes typing, so the letter can only mean a button.
    if (modifiers == Qt::NoModifier && (qobject_cast<QAbstractButton*>(target) || qobject_cast<TLabel*>(target)))
        return accessButton(event->key());
    return nullptr;
}

bool TForm::handleShortcutOverride(QWidget* target, QKeyEvent* event)
{
    // Our letters come before the menu bar's and before Qt's own button
    // mnemonics (which would also move the focus to the button).
    if (accessButtonFor(target, event)) {
        event->accept();
        return true;
    }
    return false;
}

bool TForm::handleKeyPress(QWidget* target, QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();

    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if ((modifiers & kShiftCtrlAlt) == 0) {
            if (QPushButton* button = activeButton(); button && button->isEnabled() && button->isVisible())
                button->click();
        }
        return true;
    }
    if (key == Qt::Key_Menu) {
        if ((modifiers & kShiftCtrlAlt) != 0)
            return false;
        showPopupMenu(ClientOrigin(target));
        return true;
    }
    if (QAbstractButton* button = accessButtonFor(target, event)) {
        button->click();
        return true;
    }
    if (qobject_cast<QAbstractButton*>(target) && (modifiers & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            moveFocus(target, false);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            moveFocus(target, true);
            return true;
        default:
            break;
        }
    }
    return false;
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
    // Qt's own mnemonic for a button's caption answers an access letter the
    // form did not see (a menu has the keys while it is open) with a click
    // a tenth of a second later, which can land while a message dialog is
    // open or the window is disabled and so start a command inside another.
    // The form presses its buttons itself, at once; Qt's mnemonics stay unused.
    if (event->type() == QEvent::Shortcut && watched->isWidgetType() && qobject_cast<QAbstractButton*>(watched) &&
        static_cast<QWidget*>(watched)->window() == this)
        return true;
    switch (event->type()) {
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

    // Every key press passes here, as a shortcut override first; those that a
    // shortcut takes (a menu's letter) reach no control afterwards.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        HideToolTipNow();

    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return handleShortcutOverride(target, static_cast<QKeyEvent*>(event));
    case QEvent::KeyPress:
        return handleKeyPress(target, static_cast<QKeyEvent*>(event));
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
