// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The result label with a result too long for the window: how it ends, the
// tooltip that shows it whole, and selecting and copying it, while the
// window's own keys, mouse and menu keep working around a selection.

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TRadioButton.h"
#include "tests/support/Named.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit1/DigitCount.h"
#include "ui/Unit1/Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <memory>

namespace {

// "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ" (base 36) in base 10.
const QString kForty = QString(40, u'Z');
const QString kSixtyThree = QStringLiteral("178689910246017054531432477289437798228285773001601743140683775");

QWidget* Focused()
{
    return QApplication::focusWidget();
}

QWidget* ShownToolTip()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return top;
    return nullptr;
}

// What QLabel makes to lay its whole text out, were it given the chance: a
// text control and its document, children of the label.
bool LaidOutByQt(const QWidget& label)
{
    for (const QObject* child : label.findChildren<QObject*>())
        if (child->inherits("QWidgetTextControl") || child->inherits("QTextDocument"))
            return true;
    return false;
}

} // namespace

class ResultLabelTest : public WindowTest {
    Q_OBJECT

private:
    TLabel* label() { return Named<TLabel>(form, "Label3"); }

    // Esegui on number, from base 36 to base 10.
    void convert(const QString& number) { WindowTest::convert(number, QStringLiteral("36"), false); }

    // The long result shown and selected whole by a double-click.
    void selectLongResult()
    {
        convert(kForty);
        QCOMPARE(label()->text(), kSixtyThree);
        // Through the window, as the platform delivers a click.
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           label()->mapTo(form, label()->rect().center()));
        QCOMPARE(label()->selectedText(), kSixtyThree);
        QTRY_COMPARE(Focused(), label());
    }

    void beforeEnd() override { QToolTip::hideText(); }

private slots:

    // The tooltip's words for a result's length (the label counts the
    // digits, the sign not among them).
    void digitCount_data()
    {
        QTest::addColumn<qsizetype>("digits");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << qsizetype(1) << "1 cifra";
        QTest::newRow("63") << qsizetype(63) << "63 cifre";
        QTest::newRow("5000") << qsizetype(5'000) << "5.000 cifre";
        QTest::newRow("10000") << qsizetype(10'000) << "10.000 cifre";
        QTest::newRow("10001") << qsizetype(10'001) << "10.001 cifre";
        QTest::newRow("100000") << qsizetype(100'000) << "100.000 cifre";
        QTest::newRow("1000000") << qsizetype(1'000'000) << "1.000.000 cifre";
    }

    void digitCount()
    {
        QFETCH(qsizetype, digits);
        QFETCH(QString, words);
        QCOMPARE(DigitCount(digits), words);
    }

    void longResultReachesTheClientEdgeAndReadsWhole()
    {
        convert(kForty);
        QCOMPARE(label()->text(), kSixtyThree);
        QVERIFY(label()->elided());
        QCOMPARE(label()->pos(), QPoint(40, 192));
        QCOMPARE(label()->geometry().right(), form->client()->width() - 1);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label());
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), kSixtyThree);

        // Every 32-bit result fits, as before.
        convert(QStringLiteral("1Z141Z3"));
        QVERIFY(!label()->elided());
        QCOMPARE(label()->size(), label()->textSize(label()->text()));
    }

    void restingOnALongResultShowsItWhole()
    {
        convert(kForty);
        QTest::mouseMove(label(), QPoint(20, 10));
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().endsWith(QStringLiteral("\n63 cifre")));
        QCOMPARE(QToolTip::text().section(u'\n', 0, -2).remove(u'\n'), kSixtyThree);
        QWidget* tip = ShownToolTip();
        QVERIFY(tip);
        const int bottom = label()->mapToGlobal(QPoint(0, label()->height())).y();
        QVERIFY(tip->y() >= bottom && tip->y() <= bottom + 8);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());

        // A result that fits has none.
        convert(QStringLiteral("FF"));
        QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), label()->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(label(), &help);
        QVERIFY(!QToolTip::isVisible());
    }

    void copyTheWholeResult()
    {
        selectLongResult();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::keyClick(Focused(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), kSixtyThree);
    }

    void enterAndAccessLettersWhileTheLabelHoldsASelection_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("result");
        QTest::newRow("Enter presses Esegui") << int(Qt::Key_Return) << int(Qt::NoModifier) << "212";
        QTest::newRow("Alt+E presses Esegui") << int(Qt::Key_E) << int(Qt::AltModifier) << "212";
        QTest::newRow("e presses Esegui") << int(Qt::Key_E) << int(Qt::NoModifier) << "212";
        QTest::newRow("Alt+R presses Refresh") << int(Qt::Key_R) << int(Qt::AltModifier) << "";
        QTest::newRow("r presses Refresh") << int(Qt::Key_R) << int(Qt::NoModifier) << "";
    }

    void enterAndAccessLettersWhileTheLabelHoldsASelection()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, result);
        selectLongResult();
        QVERIFY(Named<TBitBtn>(form, "BitBtn1")->isActive());
        // 255 from base 10 to base 11, should Esegui run.
        Named<TRadioButton>(form, "RadioButton1")->click();
        Named<TComboBox>(form, "ComboBox1")->setText(QStringLiteral("11"));
        form->ComboBox1Change();
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        QTest::keyClick(Focused(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(label()->text(), result);
        QVERIFY(!label()->hasSelection());
    }

    void closeLetterWhileTheLabelHoldsASelection()
    {
        selectLongResult();
        auto seen = watch().expect(DialogAnswer::key(Qt::Key_Escape));
        QTest::keyClick(Focused(), Qt::Key_C, Qt::AltModifier);
        QVERIFY(watch().waitAnswered(seen));
        QCOMPARE(seen->text, QStringLiteral("Vuoi veramente uscire?"));
        QCOMPARE(label()->selectedText(), kSixtyThree);
    }

    void popupMenuWhileTheLabelHoldsASelection()
    {
        selectLongResult();
        // A right click on the label: the form's menu at the pointer, the
        // selection kept.
        const QPoint at(30, 10);
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, Qt::NoModifier, label()->mapTo(form, at));
        QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
        QCOMPARE(Named<QMenu>(form, "PopupMenu1")->pos(), label()->mapToGlobal(at));
        QCOMPARE(QApplication::activePopupWidget(), Named<QMenu>(form, "PopupMenu1"));
        Named<QMenu>(form, "PopupMenu1")->hide();
        QCOMPARE(label()->selectedText(), kSixtyThree);
        QTRY_COMPARE(Focused(), label());

        // The context-menu key: at the label's top-left corner.
        QTest::keyClick(Focused(), Qt::Key_Menu);
        QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
        QCOMPARE(Named<QMenu>(form, "PopupMenu1")->pos(), label()->mapToGlobal(QPoint(0, 0)));
        Named<QMenu>(form, "PopupMenu1")->hide();

        // A right click on a button leaves the focus and the selection.
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, Qt::NoModifier,
                          Named<TBitBtn>(form, "BitBtn2")->mapTo(form, QPoint(5, 5)));
        QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
        Named<QMenu>(form, "PopupMenu1")->hide();
        QTRY_COMPARE(Focused(), label());
        QCOMPARE(label()->selectedText(), kSixtyThree);
    }

    void clickingElsewhereEndsTheSelection()
    {
        selectLongResult();
        // Into the number field: the field's own Ctrl+C copies its own text.
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("12345"));
        QTest::mouseClick(Named<TEdit>(form, "Edit1"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTRY_COMPARE(Focused(), Named<TEdit>(form, "Edit1"));
        QVERIFY(!label()->hasSelection());
        Named<TEdit>(form, "Edit1")->setSelection(1, 3);
        QTest::keyClick(Focused(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("234"));

        // A middle click on the label itself keeps it.
        selectLongResult();
        QTest::mouseClick(form->windowHandle(), Qt::MiddleButton, Qt::NoModifier, label()->mapTo(form, QPoint(20, 10)));
        QCOMPARE(label()->selectedText(), kSixtyThree);

        // On the window's background.
        QTest::mouseClick(form->client(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 280));
        QVERIFY(!label()->hasSelection());
    }

    void neverATabStop()
    {
        selectLongResult();
        // Tab leaves for a tab stop and the selection stays behind.
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QTRY_VERIFY(Focused() != label());
        QVERIFY(!label()->hasSelection());
        // A full cycle of Tab never comes back to it.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(Focused(), Qt::Key_Tab);
            QVERIFY(Focused() != label());
        }
    }

    // Each way of reaching the result by mouse and keyboard is the label's
    // own: with a result of millions of digits a layout of the whole line
    // would take seconds and hundreds of megabytes.
    void noGestureLaysTheResultOut_data()
    {
        QTest::addColumn<QString>("gesture");
        for (const char* gesture :
             {"left click", "right click", "double-click", "drag", "Ctrl+C", "Ctrl+A", "Tab away"})
            QTest::newRow(gesture) << QString::fromLatin1(gesture);
    }

    void noGestureLaysTheResultOut()
    {
        QFETCH(QString, gesture);
        convert(kForty);
        auto* result = form->findChild<TLabel*>(QStringLiteral("Label3"));
        QVERIFY(result);
        QWindow* window = form->windowHandle();
        const QPoint at = result->mapTo(form, QPoint(20, 10));
        if (gesture == "right click") {
            QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QApplication::activePopupWidget()->hide();
        } else if (gesture == "double-click") {
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
        } else if (gesture == "drag") {
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseMove(window, at + QPoint(60, 0));
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + QPoint(60, 0));
        } else {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
        }
        QTRY_COMPARE(Focused(), result);
        if (gesture == "Ctrl+C" || gesture == "Ctrl+A")
            QTest::keyClick(result, gesture == "Ctrl+C" ? Qt::Key_C : Qt::Key_A, Qt::ControlModifier);
        if (gesture == "Tab away") {
            QTest::keyClick(result, Qt::Key_Tab);
            QTRY_VERIFY(Focused() != result);
        }
        QVERIFY(!LaidOutByQt(*result));
    }

    void refreshEmptiesTheLabel()
    {
        selectLongResult();
        Named<TBitBtn>(form, "BitBtn2")->click();
        QCOMPARE(label()->text(), QString());
        QVERIFY(!label()->hasSelection());
        QVERIFY(!label()->elided());
        QTRY_COMPARE(Focused(), Named<TEdit>(form, "Edit1"));
    }
};

CAMBIABASI_WINDOW_TEST_MAIN(ResultLabelTest)
#include "ResultLabelTest.moc"
