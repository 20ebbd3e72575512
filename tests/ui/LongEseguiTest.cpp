// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Esegui on a number long enough to take a noticeable time: the busy cursor
// while it works, the window drawn meanwhile, the usual cursor for its
// message, and the input that came meanwhile handled afterwards, once.

#include "tests/support/WindowSession.h"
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
        form.ui.Label3->installEventFilter(this);
    }
    std::optional<Qt::CursorShape> cursorAtFirstPaint;
    qsizetype numberLengthAtFirstPaint = -1;
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted && !form_.ui.Label3->text().isEmpty()) {
            painted = true;
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                cursorAtFirstPaint = cursor->shape();
            numberLengthAtFirstPaint = form_.ui.Edit1->text().size();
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

class LongEseguiTest : public QObject {
    Q_OBJECT

private:
    WindowSession session;
    TForm1* form = nullptr;

    // A number of `length` base-36 digits in the field, base 36, towards
    // base 10, the caret at the end of the number.
    void enter(const QString& number)
    {
        form->ui.RadioButton2->click();
        form->ui.ComboBox1->setText(QStringLiteral("36"));
        form->ComboBox1Change();
        form->ui.Edit1->setText(number);
        form->ui.Edit1->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(form->ui.Edit1->hasFocus());
        form->ui.Edit1->end(false);
    }

private slots:
    void init()
    {
        QVERIFY(session.start());
        form = &session.form();
    }

    void cleanup()
    {
        QVERIFY2(session.end(), "a message dialog opened that the test did not expect");
        form = nullptr;
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void longConversionIsBusyAndTheWaitingKeysComeAfterIt()
    {
        const QString number = Digits(300'000);
        enter(number);
        LabelPaintWatch paints(*form);
        QSignalSpy esegui(form->ui.BitBtn1, &QAbstractButton::clicked);
        // Typed while the conversion works: a digit, then Enter.
        PostKey(form->ui.Edit1, Qt::Key_7, QStringLiteral("7"));
        PostKey(form->ui.Edit1, Qt::Key_Return, QStringLiteral("\r"));

        form->ui.BitBtn1->click();

        // The result was drawn inside the command, under the busy cursor,
        // before the waiting keys were handled.
        QVERIFY(paints.painted);
        QCOMPARE(paints.cursorAtFirstPaint, std::optional(Qt::WaitCursor));
        QCOMPARE(paints.numberLengthAtFirstPaint, number.size());
        QVERIFY(!QGuiApplication::overrideCursor());
        const QString first = form->ui.Label3->text();
        QVERIFY(!first.isEmpty());

        // Then the keys: the digit typed once, Enter running Esegui once more.
        QTRY_COMPARE(esegui.count(), 2);
        QTest::qWait(50);
        QCOMPARE(esegui.count(), 2);
        QCOMPARE(form->ui.Edit1->text(), number + QStringLiteral("7"));
        QVERIFY(form->ui.Label3->text() != first);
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
        auto seen = session.watch->expect(DialogAnswer::custom([&](QDialog& dialog) {
            busyAtMessage = QGuiApplication::overrideCursor() != nullptr;
            dialog.reject();
        }));
        form->ui.BitBtn1->click();
        QVERIFY(session.watch->waitAnswered(seen));
        QVERIFY(!busyAtMessage);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void anEverydayConversionLeavesTheCursorAlone()
    {
        enter(QStringLiteral("FF"));
        LabelPaintWatch paints(*form);
        form->ui.BitBtn1->click();
        QTRY_VERIFY(paints.painted);
        QCOMPARE(form->ui.Label3->text(), QStringLiteral("555"));
        QCOMPARE(paints.cursorAtFirstPaint, std::nullopt);
    }
};

CAMBIABASI_WINDOW_TEST_MAIN(LongEseguiTest)
#include "LongEseguiTest.moc"
