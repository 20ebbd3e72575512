// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Accessibility.h"

#include "platform/TBitBtn.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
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

// The same for the windows that are dialogs.
QSet<QString>& DialogClasses()
{
    static QSet<QString> classes;
    return classes;
}

// Set on a label exposed as a status: the name it has while it is empty.
constexpr char kStatusNameWhileEmpty[] = "accessibleStatusNameWhileEmpty";

// The label whose buddy `widget` is: the prompt that labels it.
QLabel* PromptOf(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    if (parent == nullptr)
        return nullptr;
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == &widget)
            return label;
    }
    return nullptr;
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

// A window that is a dialog to a screen reader, described by the texts of
// its labels in the order the labels were created.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Dialog) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && widget()->accessibleDescription().isEmpty()) {
            QStringList texts;
            for (const QLabel* label : widget()->findChildren<QLabel*>()) {
                if (!label->text().isEmpty())
                    texts << label->text();
            }
            return texts.join(u'\n');
        }
        return QAccessibleWidget::text(kind);
    }
};

// An editable drop-down list: named by its accessibleName (or its prompt),
// its value the text of its edit part; the list and the edit part its
// children, as in Qt's own combo box interface.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box()->lineEdit() != nullptr ? box()->lineEdit()->text() : box()->currentText();
        // Name: the accessibleName, else the prompt whose buddy it is.
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return box()->lineEdit() != nullptr ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->lineEdit() != nullptr)
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->lineEdit() != nullptr && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* focusChild() const override
    {
        // The edit part has the keyboard focus whenever the list has it.
        return box()->lineEdit() != nullptr ? child(1) : nullptr;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box()->view()->isVisible();
        state.editable = box()->isEditable();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

// The label a window shows its result in, as a status bar: named by its
// text, or while it is empty by the name it was given for that.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StatusBar) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString text = static_cast<QLabel*>(widget())->text();
            return text.isEmpty() ? widget()->property(kStatusNameWhileEmpty).toString() : text;
        }
        return QAccessibleWidget::text(kind);
    }
};

// What a status says when it changes. An object of its own, not shown and
// not among the status's children, so that only the event reaches a screen
// reader: the status itself stays as it reads.
class Announcement : public QObject {
public:
    explicit Announcement(QLabel& status) : QObject(&status) {}
    QString text;
};

class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(Announcement* announcement) : QAccessibleObject(announcement) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<Announcement*>(object())->text : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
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
    if (!object)
        return nullptr;
    if (!object->isWidgetType()) {
        if (auto* announcement = dynamic_cast<Announcement*>(object))
            return new AnnouncementAccessible(announcement);
        return nullptr;
    }
    if (AlertClasses().contains(className))
        return new AlertAccessible(static_cast<QWidget*>(object));
    if (DialogClasses().contains(className))
        return new DialogAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("TBitBtn"))
        return new BitBtnAccessible(static_cast<TBitBtn*>(object));
    if (className == QLatin1String("TComboBox"))
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    if (auto* label = qobject_cast<QLabel*>(object); label && label->property(kStatusNameWhileEmpty).isValid())
        return new StatusAccessible(label);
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

void AnnounceAsDialog(QWidget& window)
{
    InstallAccessibility();
    DialogClasses().insert(QString::fromLatin1(window.metaObject()->className()));
}

void ExposeAsStatus(QLabel& label, const QString& nameWhileEmpty)
{
    InstallAccessibility();
    label.setProperty(kStatusNameWhileEmpty, nameWhileEmpty);
    // Qt asks the factories once per object; an interface made before the
    // label was marked is dropped so that the next query asks again.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&label);
        made != nullptr && dynamic_cast<StatusAccessible*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void AnnounceStatus(QLabel& label)
{
    if (label.text().isEmpty() || !QAccessible::isActive())
        return;
    Announcement* announcement = nullptr;
    for (QObject* child : label.children()) {
        if ((announcement = dynamic_cast<Announcement*>(child)) != nullptr)
            break;
    }
    if (announcement == nullptr)
        announcement = new Announcement(label);
    const QLabel* prompt = PromptOf(label);
    announcement->text = prompt != nullptr ? prompt->text() + u' ' + label.text() : label.text();
    // AT-SPI turns this into "showing" becoming true, which is what makes
    // Orca speak a notification.
    QAccessibleEvent shown(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void AnnounceValueChange(QWidget& widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(&widget, QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Value));
    QAccessible::updateAccessibility(&event);
}

void AnnounceDescriptionChange(QWidget& widget)
{
    QAccessibleEvent event(&widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
