// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The keys a form takes before its controls: arrows around the tab order,
// access letters that press a button without moving the focus, and button
// letters before the menu bar's.

#include "tests/support/SmallForm.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

class FormKeysTest : public QObject {
    Q_OBJECT

private slots:
    void arrowsWrapAroundTheTabOrder()
    {
        SmallForm form;
        QVERIFY(form.showActive());
        form.second->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form.edit);
        form.first->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), form.edit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form.edit); // arrows in a text control are its own
    }

    // As in the message dialog (MessageDialogTest): Shift leaves an arrow
    // an arrow, wrapping too.
    void arrowsWithShift()
    {
        SmallForm form;
        QVERIFY(form.showActive());
        form.first->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form.second);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form.edit);
    }

    void accessLetterPressesWithoutMovingTheFocus()
    {
        SmallForm form;
        QVERIFY(form.showActive());
        int pressed = 0;
        connect(form.second, &QAbstractButton::clicked, &form, [&pressed] { ++pressed; });
        form.edit->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(pressed, 1);
        QCOMPARE(QApplication::focusWidget(), form.edit);
        QCOMPARE(form.edit->text(), QString());
        // Ctrl+letter is no access key, even on a button.
        form.first->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(pressed, 1);
        // A disabled button does not answer its letter.
        form.second->setEnabled(false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B);
        QCOMPARE(pressed, 1);
    }

    void buttonLettersComeBeforeTheMenuBars()
    {
        SmallForm form;
        QMenu* alpha = form.menuBar()->addMenu(QStringLiteral("&Alpha menu"));
        alpha->addAction(QStringLiteral("item"));
        QMenu* gamma = form.menuBar()->addMenu(QStringLiteral("&Gamma menu"));
        gamma->addAction(QStringLiteral("item"));
        QVERIFY(form.showActive());
        int pressed = 0;
        connect(form.first, &QAbstractButton::clicked, &form, [&pressed] { ++pressed; });
        form.edit->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(pressed, 1);
        QVERIFY(!alpha->isVisible());
        // A letter no button has still opens its menu.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(gamma->isVisible());
        gamma->hide();
    }
};

QTEST_MAIN(FormKeysTest)
#include "FormKeysTest.moc"
