// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The message dialog as a screen reader meets it: an alert, named by its
// caption, whose text is read at once, with buttons named by their captions
// and the icon named by the kind of message, in Italian like the texts.

#include "ScreenReader.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/form/MessageDialog.h"
#include "tests/support/DialogWatch.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QtTest>

// Windows whose interface was asked for before their class was marked, as
// Qt 6.8 asks for a dialog's while its constructor sets the title.
class AskedEarlyAlert : public QDialog {
    Q_OBJECT
public:
    AskedEarlyAlert()
    {
        QAccessible::queryAccessibleInterface(this);
        AnnounceAsAlert(*this);
    }
};

class AskedEarlyDialog : public QWidget {
    Q_OBJECT
public:
    AskedEarlyDialog()
    {
        QAccessible::queryAccessibleInterface(this);
        AnnounceAsDialog(*this);
    }
};

class MessageDialogAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void isAnnouncedAsAnAlertWithItsText_data();
    void isAnnouncedAsAnAlertWithItsText();
    void markingOutdoesAnInterfaceMadeBefore();
};

void MessageDialogAccessibilityTest::markingOutdoesAnInterfaceMadeBefore()
{
    ScreenReader reader;
    AskedEarlyAlert alert;
    QCOMPARE(ScreenReader::role(&alert), QAccessible::AlertMessage);
    AskedEarlyDialog dialog;
    QCOMPARE(ScreenReader::role(&dialog), QAccessible::Dialog);
}

void MessageDialogAccessibilityTest::isAnnouncedAsAnAlertWithItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kindValue");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("buttonNames");
    QTest::addColumn<QString>("iconName");

    QTest::newRow("Numero non conforme alla base!")
        << "Numero non conforme alla base!" << int(DialogKind::Warning) << "Warning" << QStringList{"OK"} << "Avviso";
    QTest::newRow("Hai dimenticato di inserire il numero")
        << "Hai dimenticato di inserire il numero" << int(DialogKind::Error) << "Error" << QStringList{"OK"}
        << "Errore";
    QTest::newRow("Vuoi veramente uscire?") << "Vuoi veramente uscire?" << int(DialogKind::Confirmation) << "Confirm"
                                            << QStringList{"Yes", "No", "Cancel"} << "Domanda";
}

void MessageDialogAccessibilityTest::isAnnouncedAsAnAlertWithItsText()
{
    QFETCH(QString, text);
    QFETCH(int, kindValue);
    const auto kind = DialogKind(kindValue);
    QFETCH(QString, caption);
    QFETCH(QStringList, buttonNames);
    QFETCH(QString, iconName);

    ScreenReader reader;
    DialogWatch watch;

    // Read while the dialog is up, as a screen reader would, then dismiss it.
    int alerts = 0;
    QAccessible::Role role = QAccessible::NoRole;
    QString name, description, messageName, focusedName, heardIcon;
    QAccessible::Role iconRole = QAccessible::NoRole;
    QStringList heardButtons;
    auto seen = watch.expect(DialogAnswer::custom([&](QDialog& dialog) {
        alerts = reader.count(&dialog, QAccessible::Alert);
        role = ScreenReader::role(&dialog);
        name = ScreenReader::name(&dialog);
        description = ScreenReader::description(&dialog);
        messageName = ScreenReader::name(dialog.findChild<QLabel*>("Message"));
        heardIcon = ScreenReader::name(dialog.findChild<QLabel*>("Icon"));
        iconRole = ScreenReader::role(dialog.findChild<QLabel*>("Icon"));
        auto buttons = dialog.findChildren<QAbstractButton*>();
        std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        for (QAbstractButton* button : buttons) {
            if (!button->isVisible())
                continue;
            heardButtons << ScreenReader::name(button);
            if (ScreenReader::state(button).focused)
                focusedName = ScreenReader::name(button);
        }
        dialog.reject();
    }));

    if (kind == DialogKind::Confirmation)
        ShowMessageDialog(text, kind, {DialogButton::Yes, DialogButton::No, DialogButton::Cancel});
    else
        ShowMessageDialog(text, kind, {DialogButton::Ok});
    QVERIFY(watch.waitAnswered(seen));
    watch.finish();

    // Announced once when it appeared: a second alert is the message read twice.
    QCOMPARE(alerts, 1);
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(name, caption);
    QCOMPARE(description, text);
    QCOMPARE(messageName, text);
    QCOMPARE(iconRole, QAccessible::Graphic);
    QCOMPARE(heardIcon, iconName);
    QCOMPARE(heardButtons, buttonNames);
    QCOMPARE(focusedName, buttonNames.first());
}

QTEST_MAIN(MessageDialogAccessibilityTest)
#include "MessageDialogAccessibilityTest.moc"
