// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/accessibility/Accessibility.h"
#include "platform/accessibility/HeldInput.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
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
    explicit AlertAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::AlertMessage)
    {
    }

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
    explicit DialogAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Dialog)
    {
    }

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

// The label a window shows its result in, as a status bar: named by its
// text, or while it is empty by the name it was given for that.
class StatusAccessible : public QAccessibleWidget {
public:
    explicit StatusAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StatusBar)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name) {
            const QString text = static_cast<QLabel*>(widget())->text();
            return text.isEmpty() ? widget()->property(kStatusNameWhileEmpty).toString() : text;
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.busy = ProgramBusy();
        return state;
    }
};

// What a status says when it changes. An object of its own, not shown and
// not among the status's children, so that only the event reaches a screen
// reader: the status itself stays as it reads.
class Announcement : public QObject {
public:
    explicit Announcement(QLabel& status)
        : QObject(&status)
    {
    }
    QString text;
};

class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(Announcement* announcement)
        : QAccessibleObject(announcement)
    {
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(object()->parent()); }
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
    if (auto* label = qobject_cast<QLabel*>(object); label && label->property(kStatusNameWhileEmpty).isValid())
        return new StatusAccessible(label);
    return nullptr;
}

// Qt asks the factories once per object and keeps the answer: an interface
// made before the object was marked is dropped, so that the next query asks
// again. A window marked in its constructor can already have one: Qt 6.8
// makes it for the accessibility events of the constructor's first steps
// (its title, its name), when its class was not yet marked.
template <typename Wanted>
void RemakeInterface(QObject& object)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&object);
        made != nullptr && dynamic_cast<Wanted*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// Announces once at each showing, as QMessageBox does in its showEvent.
// A dialog shown and then run by exec() gets a second Show from Qt 6.8
// with no Hide between: one showing still, and one announcement.
class AlertOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        if (event->type() == QEvent::Show && !announced_) {
            announced_ = true;
            QAccessibleEvent alert(watched, QAccessible::Alert);
            QAccessible::updateAccessibility(&alert);
        } else if (event->type() == QEvent::Hide) {
            announced_ = false;
        }
        return false;
    }

private:
    bool announced_ = false;
};

} // namespace

void InstallAccessibleFactoryNow(AccessibleFactory factory)
{
    QAccessible::installFactory(factory);
}

void InstallAccessibility()
{
    InstallAccessibleFactory<Factory>();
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
    RemakeInterface<AlertAccessible>(dialog);
    dialog.installEventFilter(new AlertOnShow(&dialog));
}

void AnnounceAsDialog(QWidget& window)
{
    InstallAccessibility();
    DialogClasses().insert(QString::fromLatin1(window.metaObject()->className()));
    RemakeInterface<DialogAccessible>(window);
}

void ExposeAsStatus(QLabel& label, const QString& nameWhileEmpty)
{
    InstallAccessibility();
    label.setProperty(kStatusNameWhileEmpty, nameWhileEmpty);
    RemakeInterface<StatusAccessible>(label);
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
    QAccessibleValueChangeEvent event(&widget,
                                      QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Value));
    QAccessible::updateAccessibility(&event);
}

void AnnounceDescriptionChange(QWidget& widget)
{
    QAccessibleEvent event(&widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
