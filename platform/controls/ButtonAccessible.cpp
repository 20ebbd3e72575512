// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/ButtonAccessible.h"

#include "platform/accessibility/HeldInput.h"
#include "platform/controls/AccessLetter.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPointer>

ButtonAccessible::ButtonAccessible(QAbstractButton* button, QAccessible::Role role)
    : QAccessibleWidget(button, role)
{
}

QAbstractButton* ButtonAccessible::button() const
{
    return static_cast<QAbstractButton*>(widget());
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Name:
        if (!button()->accessibleName().isEmpty())
            return button()->accessibleName();
        return WithoutAccessMark(button()->text());
    case QAccessible::Accelerator:
        return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
    default:
        return QAccessibleWidget::text(kind);
    }
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    state.pressed = button()->isDown();
    state.busy = ProgramBusy();
    return state;
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names;
    if (button()->isEnabled())
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + QAccessibleWidget::actionNames();
}

void ButtonAccessible::doAction(const QString& name)
{
    if ((name != pressAction() && name != toggleAction()) || !button()->isEnabled()) {
        QAccessibleWidget::doAction(name);
        return;
    }
    // The caller has its answer first: the press comes from the event loop,
    // since a command may open a modal dialog, which would keep a screen
    // reader waiting for the answer until the dialog closed. Then it is held,
    // as a click would be, while a long command works; a press clicks, a
    // toggle changes the check as a click on the button would.
    QPointer<QAbstractButton> pressed(button());
    const bool toggle = name == toggleAction();
    QMetaObject::invokeMethod(
        button(),
        [pressed, toggle] {
            RunWhenFree([pressed, toggle] {
                if (!pressed || !pressed->isEnabled())
                    return;
                if (toggle)
                    pressed->toggle();
                else
                    pressed->click();
            });
        },
        Qt::QueuedConnection);
}

QStringList ButtonAccessible::keyBindingsForAction(const QString& name) const
{
    if (name == pressAction() || name == toggleAction()) {
        const QString letter = text(QAccessible::Accelerator);
        return letter.isEmpty() ? QStringList() : QStringList{letter};
    }
    return QAccessibleWidget::keyBindingsForAction(name);
}
