// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TRadioButton.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/controls/ButtonAccessible.h"

#include <QFocusEvent>

namespace {

QAccessibleInterface* RadioButtonFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TRadioButton") && object && object->isWidgetType())
        return new ButtonAccessible(static_cast<TRadioButton*>(object), QAccessible::RadioButton);
    return nullptr;
}

} // namespace

TRadioButton::TRadioButton(QWidget* parent)
    : QRadioButton(parent)
{
    // Its toggle waits while a long command works (ButtonAccessible).
    InstallAccessibleFactory<RadioButtonFactory>();
    setFocusPolicy(Qt::ClickFocus);
    // Qt unchecks the other button of the group before it reports this one,
    // so by the time Click runs the group's tab stop has moved as well.
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        if (checked)
            emit Click();
    });
}

void TRadioButton::focusInEvent(QFocusEvent* event)
{
    QRadioButton::focusInEvent(event);
    // A mouse press only focuses (the release checks); a closing menu gives
    // back the focus the button already had, which is no new arrival.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && !isChecked())
        setChecked(true);
    // Qt's own focus-in makes the focused button the group's tab stop even
    // when it stays unchecked (a press released off the button, a press that
    // closed a menu); the tab stop stays with the checked one.
    if (QWidget* group = parentWidget()) {
        for (TRadioButton* button : group->findChildren<TRadioButton*>(Qt::FindDirectChildrenOnly))
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}
