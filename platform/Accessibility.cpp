// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Accessibility.h"

#include "platform/TBitBtn.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QSet>
#include <QWidget>

namespace {

// Names of the classes whose instances are alerts. Qt asks the factories once
// per object, walking from the most derived class up, and caches the answer.
QSet<QString>& AlertClasses()
{
    static QSet<QString> classes;
    return classes;
}

class AlertAccessible : public QAccessibleWidget {
public:
    explicit AlertAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description) {
            if (const auto* message = widget()->findChild<QLabel*>(QStringLiteral("Message")))
                return message->text();
        }
        return QAccessibleWidget::text(kind);
    }
};

// A bitmap button as Qt's own push button interface presents it (name
// without the access-letter mark, the letter as its key binding, a press
// action), except that "default" means the button Enter presses now.
class BitBtnAccessible : public QAccessibleWidget {
public:
    explicit BitBtnAccessible(TBitBtn* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            if (!button()->accessibleName().isEmpty())
                return button()->accessibleName();
            return StripAccessMark(button()->text());
        case QAccessible::Accelerator:
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.defaultButton = button()->isActive();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction()) {
            const QString letter = text(QAccessible::Accelerator);
            return letter.isEmpty() ? QStringList() : QStringList{letter};
        }
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    TBitBtn* button() const { return static_cast<TBitBtn*>(widget()); }

    static QString StripAccessMark(QString text)
    {
        // "&&" is a literal ampersand; a single "&" marks the access letter.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'&')
                text.remove(i, 1);
        }
        return text;
    }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (AlertClasses().contains(className))
        return new AlertAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("TBitBtn"))
        return new BitBtnAccessible(static_cast<TBitBtn*>(object));
    return nullptr;
}

// Announces at each showing, as QMessageBox does in its showEvent.
class AlertOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched == parent()) {
            QAccessibleEvent alert(watched, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        }
        return false;
    }
};

} // namespace

void InstallAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

void AnnounceDefaultButtonChange(QWidget& button)
{
    QAccessible::State changed;
    changed.defaultButton = true;
    QAccessibleStateChangeEvent event(&button, changed);
    QAccessible::updateAccessibility(&event);
}

void AnnounceAsAlert(QWidget& dialog)
{
    InstallAccessibility();
    // Inside the constructor of a Q_OBJECT class the object already reports
    // its own class, which is the first name Qt will ask the factory about.
    AlertClasses().insert(QString::fromLatin1(dialog.metaObject()->className()));
    dialog.installEventFilter(new AlertOnShow(&dialog));
}
