#include "platform/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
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

QAccessibleInterface* AlertFactory(const QString& className, QObject* object)
{
    if (object && object->isWidgetType() && AlertClasses().contains(className))
        return new AlertAccessible(static_cast<QWidget*>(object));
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

void AnnounceAsAlert(QWidget& dialog)
{
    static const bool installed = [] {
        QAccessible::installFactory(AlertFactory);
        return true;
    }();
    (void)installed;
    // Inside the constructor of a Q_OBJECT class the object already reports
    // its own class, which is the first name Qt will ask the factory about.
    AlertClasses().insert(QString::fromLatin1(dialog.metaObject()->className()));
    dialog.installEventFilter(new AlertOnShow(&dialog));
}
