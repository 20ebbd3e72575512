// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/DialogKeys.h"

#include "platform/controls/AccessLetter.h"
#include "platform/controls/TLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVariant>

namespace {

constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

bool IsLetterKey(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

} // namespace

DialogKeys::DialogKeys(QWidget& window, QObject& filter)
    : window_(window)
    , filter_(filter)
{
    // Whatever is made in the window from now on is watched as it comes
    // (filter(), ChildAdded).
    window_.installEventFilter(&filter_);
}

void DialogKeys::watch(QWidget& widget)
{
    widget.installEventFilter(&filter_);
    for (QWidget* child : widget.findChildren<QWidget*>())
        child->installEventFilter(&filter_);
}

void DialogKeys::windowMade(QWidget* area)
{
    area_ = area ? area : &window_;
    // Installed again, a filter moves ahead of those installed after it.
    watch(window_);
    defaultButton_ = nullptr;
    cancelButton_ = nullptr;
    for (auto* button : window_.findChildren<QAbstractButton*>()) {
        auto* push = qobject_cast<QPushButton*>(button);
        if (push && push->isDefault() && !defaultButton_)
            defaultButton_ = push;
        if (button->property("cancel").toBool() && !cancelButton_)
            cancelButton_ = button;
    }
}

QPushButton* DialogKeys::defaultButton() const
{
    return defaultButton_;
}

QPushButton* DialogKeys::activeButton(QWidget* focus) const
{
    if (auto* button = qobject_cast<QPushButton*>(focus))
        return button;
    return defaultButton_;
}

bool DialogKeys::takesPartInTabOrder(const QWidget* widget) const
{
    // A selectable label takes the focus when clicked but is never reached
    // from the keyboard; an editable list's text field is the list's.
    return widget && area_ && area_->isAncestorOf(widget) && widget->focusPolicy() != Qt::NoFocus &&
        !qobject_cast<const TLabel*>(widget) && widget->isVisible() && widget->isEnabled() &&
        widget->focusProxy() == nullptr && !qobject_cast<QComboBox*>(widget->parentWidget());
}

void DialogKeys::moveFocus(QWidget* from, bool forward) const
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

QAbstractButton* DialogKeys::accessButtonFor(const QWidget* target, const QKeyEvent* event) const
{
    if (!IsLetterKey(event->key()))
        return nullptr;
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool letterAlone = modifiers == Qt::NoModifier &&
        (qobject_cast<const QAbstractButton*>(target) || qobject_cast<const TLabel*>(target));
    if (modifiers != Qt::AltModifier && !letterAlone)
        return nullptr;
    for (auto* button : window_.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && AccessLetter(button->text()) == event->key())
            return button;
    }
    return nullptr;
}

bool DialogKeys::keyPress(QWidget* target, QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if ((event->modifiers() & kShiftCtrlAlt) == 0) {
            QWidget* focus = QApplication::focusWidget();
            QPushButton* button = activeButton(focus && focus->window() == &window_ ? focus : window_.focusWidget());
            if (button && button->isEnabled() && button->isVisible())
                button->click();
        }
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (!cancelButton_ || !cancelButton_->isEnabled() || !cancelButton_->isVisible())
            return false;
        cancelButton_->click();
        return true;
    }
    if (QAbstractButton* button = accessButtonFor(target, event)) {
        button->click();
        return true;
    }
    if (qobject_cast<QAbstractButton*>(target)) {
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

bool DialogKeys::filter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (auto* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            watch(*static_cast<QWidget*>(child));
        return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != &window_)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The window's letters come before the menu bar's and before Qt's own
        // button mnemonics (which would also move the focus to the button).
        if (accessButtonFor(target, static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress:
        return keyPress(target, static_cast<QKeyEvent*>(event));
    default:
        // Qt's own mnemonic for a button's caption answers an access letter
        // the window did not see (a menu has the keys while it is open) with
        // a click a tenth of a second later, which can land while a message
        // dialog is open or the window is disabled and so start a command
        // inside another. The window presses its buttons itself, at once.
        return qobject_cast<QAbstractButton*>(target) != nullptr;
    }
}
