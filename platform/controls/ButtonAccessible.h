// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A button as assistive technology sees it, the way Qt's own interface
// presents one (its caption without the access-letter mark as its name, the
// letter as its key binding, a press, or for a button that stays checked a
// toggle), except that what it is asked to do waits while a long command
// works, as a click would, and that it reads as busy meanwhile
// (HeldInput.h). The buttons of the forms each install a factory that makes
// one, or an interface of their own derived from it.

#include <QAccessibleWidget>

class QAbstractButton;

class ButtonAccessible : public QAccessibleWidget {
public:
    ButtonAccessible(QAbstractButton* button, QAccessible::Role role);

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString& name) const override;

protected:
    QAbstractButton* button() const;
};
