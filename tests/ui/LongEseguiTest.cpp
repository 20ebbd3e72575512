// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Esegui on a number long enough to take a noticeable time: the busy cursor
// while it works, the window drawn meanwhile, the usual cursor for its
// message, and the input that came meanwhile handled afterwards, once.

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TRadioButton.h"
#include "tests/support/Named.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// What the window looked like when the result label was drawn.
class LabelPaintWatch : public QObject {
public:
    explicit LabelPaintWatch(TForm1& form)
        : form_(form)
    {
        Named<TLabel>(form, "Label3")->installEventFilter(this);
    }
    std::optional<Qt::CursorShape> cursorAtFirstPaint;
    qsizetype numberLengthAtFirstPaint = -1;
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted && !Named<TLabel>(form_, "Label3")->text().isEmpty()) {
            painted = true;
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                cursorAtFirstPaint = cursor->shape();
            numberLengthAtFirstPaint = Named<TEdit>(form_, "Edit1")->text().size();
        }
        return false;
    }

private:
    TForm1& form_;
};

// Counts the paints of a widget made while the busy cursor shows.
class BusyPaints : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && QGuiApplication::overrideCursor())
            ++count;
        return false;
    }
};

// Base-36 digits, none of them a leading zero.
QString Digits(int length)
{
    QString text(length, QLatin1Char('Z'));
    for (int i = 0; i < length; ++i)
        text[i] = QLatin1Char("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[(i * 7) % 35]);
    return text;
}

void PostKey(QWidget* target, int key, const QString& text)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

} // namespace

class LongEseguiTest : public WindowTest {
    Q_OBJECT

private:

    // A number of `length` base-36 digits in the field, base 36, towards
    // base 10, the caret at the end of the number.
    void enter(const QString& number)
    {
        Named<TRadioButton>(form, "RadioButton2")->click();
        Named<TComboBox>(form, "ComboBox1")->setText(QStringLiteral("36"));
        form->ComboBox1Change();
        Named<TEdit>(form, "Edit1")->setText(number);
        Named<TEdit>(form, "Edit1")->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(Named<TEdit>(form, "Edit1")->hasFocus());
        QTest::keyClick(Named<TEdit>(form, "Edit1"), Qt::Key_End);
    }

    // No busy cursor is left behind once the windows are gone.
    void afterEnd() override { QVERIFY(!QGuiApplication::overrideCursor()); }

private slots:
    void longConversionIsBusyAndTheWaitingKeysComeAfterIt()
    {
        const QString number = Digits(300'000);
        enter(number);
        LabelPaintWatch paints(*form);
        QSignalSpy esegui(Named<TBitBtn>(form, "BitBtn1"), &QAbstractButton::clicked);
        // Typed while the conversion works: a digit, then Enter.
        PostKey(Named<TEdit>(form, "Edit1"), Qt::Key_7, QStringLiteral("7"));
        PostKey(Named<TEdit>(form, "Edit1"), Qt::Key_Return, QStringLiteral("\r"));

        Named<TBitBtn>(form, "BitBtn1")->click();

        // The result was drawn inside the command, under the busy cursor,
        // before the waiting keys were handled.
        QVERIFY(paints.painted);
        QCOMPARE(paints.cursorAtFirstPaint, std::optional(Qt::WaitCursor));
        QCOMPARE(paints.numberLengthAtFirstPaint, number.size());
        QVERIFY(!QGuiApplication::overrideCursor());
        const QString first = Named<TLabel>(form, "Label3")->text();
        QVERIFY(!first.isEmpty());

        // Then the keys: the digit typed once, Enter running Esegui once more.
        QTRY_COMPARE(esegui.count(), 2);
        QTest::qWait(50);
        QCOMPARE(esegui.count(), 2);
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), number + QStringLiteral("7"));
        QVERIFY(Named<TLabel>(form, "Label3")->text() != first);
    }

    void theWindowIsDrawnWhileALongConversionWorks()
    {
        const QString number = Digits(300'000);
        enter(number);
        auto* prompt = form->findChild<QWidget*>(QStringLiteral("Label1"));
        QVERIFY(prompt);
        BusyPaints paints;
        prompt->installEventFilter(&paints);
        // Asks for a paint as soon as the conversion is under way, as an
        // uncovered window does.
        QTimer ask;
        ask.setInterval(0);
        connect(&ask, &QTimer::timeout, prompt, [&] {
            if (QGuiApplication::overrideCursor()) {
                prompt->update();
                ask.stop();
            }
        });
        ask.start();

        form->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"))->click();

        QVERIFY(paints.count > 0);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(form->findChild<TEdit*>(QStringLiteral("Edit1"))->text(), number);
        QVERIFY(!form->findChild<TLabel*>(QStringLiteral("Label3"))->text().isEmpty());
    }

    void theMessageOfALongConversionHasTheUsualCursor()
    {
        enter(Digits(300'000) + QStringLiteral("!"));
        bool busyAtMessage = true;
        auto seen = watch().expect(DialogAnswer::custom([&](QDialog& dialog) {
            busyAtMessage = QGuiApplication::overrideCursor() != nullptr;
            dialog.reject();
        }));
        Named<TBitBtn>(form, "BitBtn1")->click();
        QVERIFY(watch().waitAnswered(seen));
        QVERIFY(!busyAtMessage);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void anEverydayConversionLeavesTheCursorAlone()
    {
        enter(QStringLiteral("FF"));
        LabelPaintWatch paints(*form);
        Named<TBitBtn>(form, "BitBtn1")->click();
        QTRY_VERIFY(paints.painted);
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("555"));
        QCOMPARE(paints.cursorAtFirstPaint, std::nullopt);
    }
};

CAMBIABASI_WINDOW_TEST_MAIN(LongEseguiTest)
#include "LongEseguiTest.moc"
