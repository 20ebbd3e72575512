// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/WindowTest.h"

#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TRadioButton.h"
#include "tests/support/Named.h"
#include "ui/Unit1/Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

// Surrounds each test function with a fresh session and works the main window through clicks and
// key events. QtTest runs init() and cleanup() around the function, and the hooks run between
// their steps. Type() sends to whatever has the focus, so convert() focuses a field and empties it
// before typing.
void WindowTest::init()
{
    beforeWindows();
    // A failed check in the hook returns from the hook only, so it has to be noticed here.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(session_.start());
    form = &session_.form();
    afterShowing();
}

void WindowTest::cleanup()
{
    beforeEnd();
    form = nullptr;
    const bool expectedOnly = session_.end();
    afterEnd();
    // Checked last, because a failing QVERIFY2 returns at once and would skip afterEnd().
    QVERIFY2(expectedOnly, "a message dialog opened that the test did not expect");
}

void WindowTest::Type(const QString& text)
{
    for (const QChar c : text) {
        // Asked again for each character, since a key may move the focus.
        QWidget* focused = QApplication::focusWidget();
        if (c.unicode() < 0x80) {
            QTest::keyClick(focused, c.toLatin1());
        } else {
            // A character no key of a US keyboard gives: its text alone, as
            // an input method or a compose sequence delivers it.
            QTest::sendKeyEvent(QTest::Press, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void WindowTest::convert(const QString& number, const QString& base, bool fromDecimal)
{
    Named<TRadioButton>(form, fromDecimal ? "RadioButton1" : "RadioButton2")->click();

    QLineEdit* baseText = Named<TComboBox>(form, "ComboBox1")->lineEdit();
    baseText->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(baseText->hasFocus());
    QTest::keyClick(baseText, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(baseText, Qt::Key_Delete);
    Type(base);

    auto* edit = Named<TEdit>(form, "Edit1");
    edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    Type(number);
    // A modal dialog opened by this key runs inside the call, so its answer must be queued on
    // watch() beforehand.
    QTest::keyClick(edit, Qt::Key_Return);
}
