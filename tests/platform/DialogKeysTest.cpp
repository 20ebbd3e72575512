// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The dialog keys, one table run over both kinds of window: a form with the
// buttons "&Yes" (default), "&No" and "Cancel" (marked cancel), and the
// message dialog with Yes, No and Cancel. Each row gives the keys, typed on
// whatever has the focus, the focus starting on Yes; the button the last key
// presses, or none and where the focus is then. The two must answer alike.

#include "platform/form/MessageDialog.h"
#include "platform/form/TForm.h"
#include "tests/support/DialogWatch.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// An aggregate, so a table row can write {Qt::Key_Return} alone and get no modifiers.
struct Key {
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using Keys = QList<Key>;

// What the keys did: the button pressed, or the focus they left.
struct Outcome {
    // Empty until a button is clicked; Type also reads it to tell whether a press has already
    // happened.
    QString pressed;
    // Stays empty when the keys stopped early or no widget had the focus at the end.
    QString focus;
};

class ButtonsForm : public TForm {
public:
    ButtonsForm()
    {
        auto* area = new QWidget;
        area->setMinimumSize(260, 60);
        setCentralWidget(area);
        int x = 10;
        for (const char* caption : {"&Yes", "&No", "Cancel"}) {
            auto* button = new QPushButton(QString::fromLatin1(caption), area);
            // The name is the caption without its ampersand, the form in which the table and the
            // findChild calls below spell it.
            button->setObjectName(QString::fromLatin1(caption).remove('&'));
            button->setGeometry(x, 20, 75, 23);
            // Buttons 75 wide with gaps of 6 start at 10, 91 and 172, and the last ends at 247,
            // inside the 260 of the area.
            x += 81;
        }
        findChild<QPushButton*>(QStringLiteral("Yes"))->setDefault(true);
        // QPushButton has a default role but no cancel role, so the mark is a dynamic property.
        findChild<QPushButton*>(QStringLiteral("Cancel"))->setProperty("cancel", true);
        Loaded();
    }
};

// Types the keys on the focused widget, and records a press by the button it
// clicks. A press must come with the last key only.
void Type(const Keys& keys, const QList<QPushButton*>& buttons, Outcome& outcome, bool& pressedEarly)
{
    // The lambda keeps a reference to outcome, which must therefore outlive the buttons. With the
    // button as context, the connection goes away with it.
    for (QPushButton* button : buttons)
        QObject::connect(button, &QPushButton::clicked, button,
                         [button, &outcome] { outcome.pressed = button->objectName(); });
    for (const Key& key : keys) {
        // The test comes before each key, so a press by the last key passes. In "Right, Enter"
        // nothing is pressed when Enter's turn comes; had Right pressed a button, the run would
        // stop here as too early.
        if (!outcome.pressed.isEmpty()) {
            pressedEarly = true;
            return;
        }
        // The focus is looked up anew for every key because the one before may have moved it: in
        // "Up, Up" the first goes to Yes and the second to Cancel, which leaves the focus on No.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key.key), key.modifiers);
    }
    if (QWidget* focus = QApplication::focusWidget())
        outcome.focus = focus->objectName();
}

} // namespace

// Lets QTest carry the key list as a column and QFETCH read it back. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Keys)

class DialogKeysTest : public QObject {
    Q_OBJECT

private slots:
    void bothWindowsAnswerAlike_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("focus"); // when nothing is pressed

        // Exactly one of pressed and focus is filled in each row, since the focus is compared only
        // when no button was pressed.
        struct Row {
            const char* name;
            Keys keys;
            const char* pressed;
            const char* focus;
        };
        constexpr auto Shift = Qt::ShiftModifier;
        constexpr auto Ctrl = Qt::ControlModifier;
        constexpr auto Alt = Qt::AltModifier;
        // In these rows Shift, Ctrl or Alt does not keep an arrow from moving the focus, but each
        // keeps Enter from pressing. For a letter, Ctrl alone does so.
        const Row rows[] = {
            {"Enter", {{Qt::Key_Return}}, "Yes", ""},
            {"keypad Enter", {{Qt::Key_Enter, Qt::KeypadModifier}}, "Yes", ""},
            {"Right, Enter", {{Qt::Key_Right}, {Qt::Key_Return}}, "No", ""},
            {"Shift+Enter", {{Qt::Key_Return, Shift}}, "", "Yes"},
            {"Ctrl+Enter", {{Qt::Key_Return, Ctrl}}, "", "Yes"},
            {"Alt+Enter", {{Qt::Key_Return, Alt}}, "", "Yes"},
            {"Esc", {{Qt::Key_Escape}}, "Cancel", ""},
            {"Right, Esc", {{Qt::Key_Right}, {Qt::Key_Escape}}, "Cancel", ""},
            {"y", {{Qt::Key_Y}}, "Yes", ""},
            {"Right, y", {{Qt::Key_Right}, {Qt::Key_Y}}, "Yes", ""},
            {"Shift+N", {{Qt::Key_N, Shift}}, "No", ""},
            {"Alt+N", {{Qt::Key_N, Alt}}, "No", ""},
            {"Alt+Shift+N", {{Qt::Key_N, Alt | Shift}}, "No", ""},
            {"Ctrl+N", {{Qt::Key_N, Ctrl}}, "", "Yes"},
            {"c, no letter of Cancel", {{Qt::Key_C}}, "", "Yes"},
            {"Right", {{Qt::Key_Right}}, "", "No"},
            {"Down", {{Qt::Key_Down}}, "", "No"},
            {"Left wraps", {{Qt::Key_Left}}, "", "Cancel"},
            {"Up, Up", {{Qt::Key_Up}, {Qt::Key_Up}}, "", "No"},
            {"Right thrice wraps", {{Qt::Key_Right}, {Qt::Key_Right}, {Qt::Key_Right}}, "", "Yes"},
            {"Shift+Right", {{Qt::Key_Right, Shift}}, "", "No"},
            {"Shift+Up", {{Qt::Key_Up, Shift}}, "", "Cancel"},
            {"Ctrl+Right", {{Qt::Key_Right, Ctrl}}, "", "No"},
            {"Ctrl+Left", {{Qt::Key_Left, Ctrl}}, "", "Cancel"},
            {"Alt+Down", {{Qt::Key_Down, Alt}}, "", "No"},
            {"Alt+Left", {{Qt::Key_Left, Alt}}, "", "Cancel"},
            {"keypad Right", {{Qt::Key_Right, Qt::KeypadModifier}}, "", "No"},
            {"Tab", {{Qt::Key_Tab}}, "", "No"},
            {"Shift+Tab wraps", {{Qt::Key_Backtab, Shift}}, "", "Cancel"},
        };
        for (const Row& row : rows) {
            // Both windows get the same expected values from one row, so a difference between them
            // fails under its own name, such as "form: Esc" or "dialog: Esc".
            for (const bool dialog : {false, true}) {
                QTest::addRow("%s: %s", dialog ? "dialog" : "form", row.name)
                    << dialog << row.keys << QString::fromLatin1(row.pressed) << QString::fromLatin1(row.focus);
            }
        }
    }
    void bothWindowsAnswerAlike()
    {
        QFETCH(bool, dialog);
        QFETCH(Keys, keys);
        QFETCH(QString, pressed);
        QFETCH(QString, focus);

        // Declared ahead of both branches so that it outlives either window and the click handlers
        // that refer to it.
        Outcome outcome;
        bool pressedEarly = false;
        if (dialog) {
            DialogWatch watch;
            // The answer is arranged before the dialog is executed; the keys are then typed from
            // inside the callback, while the window is up.
            auto seen = watch.expect(DialogAnswer::custom([&](QDialog& window) {
                // A key may close the dialog and even destroy it; the QPointer then turns null
                // instead of dangling.
                const QPointer<QDialog> alive = &window;
                Type(keys, window.findChildren<QPushButton*>(), outcome, pressedEarly);
                // Keys that press nothing leave the dialog open, so it is rejected here. This
                // comes after Type has recorded the outcome and clicks no button, so the result
                // stays as it was.
                if (alive && alive->isVisible())
                    alive->reject();
            }));
            ExecMessageDialog(new TMessageDialog(QStringLiteral("Testo"), DialogKind::Confirmation,
                                                 {DialogButton::Yes, DialogButton::No, DialogButton::Cancel}));
            QVERIFY(watch.waitAnswered(seen));
        } else {
            ButtonsForm form;
            form.show();
            form.activateWindow();
            // Until the window is active the application may have no focus widget for Type to send
            // keys to.
            QVERIFY(QTest::qWaitForWindowActive(&form));
            // The form is put on the starting button by hand; the dialog is expected to start
            // there by itself.
            form.findChild<QPushButton*>(QStringLiteral("Yes"))->setFocus();
            Type(keys, form.findChildren<QPushButton*>(), outcome, pressedEarly);
        }
        // Checked here and not in Type, where a failing QVERIFY would return from the helper alone
        // and let the test run on.
        QVERIFY(!pressedEarly);
        QCOMPARE(outcome.pressed, pressed);
        if (pressed.isEmpty())
            QCOMPARE(outcome.focus, focus);
    }
};

QTEST_MAIN(DialogKeysTest)
#include "DialogKeysTest.moc"
