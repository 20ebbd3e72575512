// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Esegui on a number long enough to take a noticeable time: the busy cursor
// while it works, the window drawn meanwhile, the usual cursor for its
// message, and the input that came meanwhile handled afterwards, once, by
// what has the focus when its turn comes (the message first); what
// assistive technology asks meanwhile waits alike, the controls reading as
// busy until the result is there.

#include "platform/application/BusyCursor.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TRadioButton.h"
#include "platform/form/MessageDialog.h"
#include "tests/support/Named.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// The texts of the message dialogs shown, and the number field's length
// when the first showed. A dialog's showing is counted once: Qt 6.8 sends
// a dialog shown and then run by exec() a second Show, with no Hide.
class MessageShown : public QObject {
public:
    explicit MessageShown(TForm1& form)
        : form_(form)
    {
        qApp->installEventFilter(this);
    }
    ~MessageShown() override { qApp->removeEventFilter(this); }
    QStringList texts;
    qsizetype fieldLength = -1;
    // Whether a menu was open when the first showed.
    bool menuOpen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->objectName() != QLatin1String("MessageDialog"))
            return false;
        if (event->type() == QEvent::Hide && watched == open_)
            open_ = nullptr;
        if (event->type() == QEvent::Show && watched != open_) {
            open_ = watched;
            if (const auto* text = watched->findChild<QLabel*>(QStringLiteral("Message")))
                texts.append(text->text());
            if (fieldLength < 0) {
                fieldLength = Named<TEdit>(form_, "Edit1")->text().size();
                menuOpen = QApplication::activePopupWidget() != nullptr;
            }
        }
        return false;
    }

private:
    TForm1& form_;
    QPointer<QObject> open_;
};

// Refuses every request to close the window, noting whether a message was
// open at the first.
class CloseRefused : public QObject {
public:
    explicit CloseRefused(QWidget& window)
        : window_(window)
    {
        window.installEventFilter(this);
    }
    ~CloseRefused() override { window_.removeEventFilter(this); }
    bool asked = false;
    bool messageOpen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        if (!asked)
            messageOpen = QApplication::activeModalWidget() != nullptr;
        asked = true;
        event->ignore();
        return true;
    }

private:
    QWidget& window_;
};

// Runs act once, as soon as the busy cursor shows: inside a long conversion.
void WhileBusy(QObject* context, std::function<void()> act)
{
    auto* look = new QTimer(context);
    look->setInterval(0);
    QObject::connect(look, &QTimer::timeout, context, [look, act] {
        if (!QGuiApplication::overrideCursor())
            return;
        look->stop();
        look->deleteLater();
        act();
    });
    look->start();
}

void PostKey(QWidget* target, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

// A key as the screen reader's bridge lets it go: sent to the window it was
// typed into, no longer as the window system's.
void SendAsTheBridge(QWindow* window, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(window, &release);
}

// The same, posted: it comes to the window in a later pass of the loop.
void PostAsTheBridge(QWindow* window, int key, const QString& text)
{
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

// Runs an action as the next message dialog is shown, before its own loop.
class OnMessageShown : public QObject {
public:
    explicit OnMessageShown(std::function<void()> action)
        : action_(std::move(action))
    {
        qApp->installEventFilter(this);
    }
    ~OnMessageShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (action_ && event->type() == QEvent::Show && watched->objectName() == QLatin1String("MessageDialog"))
            std::exchange(action_, {})();
        return false;
    }

private:
    std::function<void()> action_;
};

// A long command that ends with the conversion's message, answered OK or
// Cancel: `whileBusy` runs before the command ends, `asShown` as the message
// shows, `inMessage` once the message's own loop runs. Gives the answer.
DialogButton EndWithMessage(const std::function<void()>& whileBusy, std::function<void()> asShown = {},
                            std::function<void()> inMessage = {})
{
    BusyCursor busy(true);
    if (whileBusy)
        whileBusy();
    busy.end();
    OnMessageShown shown(std::move(asShown));
    if (inMessage)
        QTimer::singleShot(0, qApp, std::move(inMessage));
    return ShowMessageDialog(QStringLiteral("Numero non conforme alla base!"), DialogKind::Warning,
                             {DialogButton::Ok, DialogButton::Cancel});
}

// A key typed: in the window system's queue, where a key typed during a
// long conversion waits.
void TypeKey(QWidget* window, int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow* handle = window->windowHandle();
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(handle, QEvent::KeyPress, key,
                                                                                         modifiers, text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(handle, QEvent::KeyRelease,
                                                                                         key, modifiers, text);
}

// A left click on the middle of `control`, posted to what lies there.
void PostClick(QWidget* control)
{
    const QPoint middle = control->rect().center();
    QWidget* under = control->childAt(middle) != nullptr ? control->childAt(middle) : control;
    const QPointF local = under->mapFrom(control, QPointF(middle));
    const QPointF global = control->mapToGlobal(QPointF(middle));
    QCoreApplication::postEvent(
        under,
        new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(
        under,
        new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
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

    // Typed ahead of a message: Enter answers the message, the digit after
    // it goes into the field once the message is gone; Esegui runs once.
    void heldKeysGoToTheMessageThenToTheWindow()
    {
        const QString number = QStringLiteral("!") + Digits(300'000);
        enter(number);
        QSignalSpy esegui(Named<TBitBtn>(form, "BitBtn1"), &QAbstractButton::clicked);
        PostKey(Named<TEdit>(form, "Edit1"), Qt::Key_Return, QStringLiteral("\r"));
        PostKey(Named<TEdit>(form, "Edit1"), Qt::Key_7, QStringLiteral("7"));
        // The held Enter answers the message in the first turn of its loop,
        // before a watch polling for dialogs would see it: what it showed,
        // and the field meanwhile, are read as it opens.
        MessageShown shown(*form);

        Named<TBitBtn>(form, "BitBtn1")->click();

        QCOMPARE(shown.texts, QStringList{QStringLiteral("Numero non conforme alla base!")});
        QCOMPARE(shown.fieldLength, number.size());
        QTRY_COMPARE(Named<TEdit>(form, "Edit1")->text(), number + QStringLiteral("7"));
        QVERIFY(!QApplication::activeModalWidget());
        // A key that acts: had the held Enter reached the window, Esegui would
        // have run a second time before it.
        QTest::keyClick(Named<TEdit>(form, "Edit1"), Qt::Key_8);
        QTRY_COMPARE(Named<TEdit>(form, "Edit1")->text(), number + QStringLiteral("78"));
        QCOMPARE(esegui.count(), 1);
    }

    // Under a screen reader Qt's bridge hands each key to the reader first
    // and, once the reader lets it go, sends it on to the window itself. A
    // key let go as the conversion ends is still one typed ahead of its
    // message: Enter answers the message rather than running Esegui again.
    void aKeyTheScreenReaderLetsGoAsTheMessageOpensAnswersIt()
    {
        QSignalSpy esegui(Named<TBitBtn>(form, "BitBtn1"), &QAbstractButton::clicked);
        QCOMPARE(
            EndWithMessage([this] { PostAsTheBridge(form->windowHandle(), Qt::Key_Return, QStringLiteral("\r")); }),
            DialogButton::Ok);
        QCoreApplication::processEvents();
        QCOMPARE(esegui.count(), 0);
    }

    // The bridge can also let a key go once the message is open, addressed to
    // the window that the message blocks: it answers the message all the
    // same. While held keys still wait, it goes behind them: the held Enter
    // answers the message, then the late Alt+F opens the menu.
    void aKeyTheScreenReaderLetsGoOnceTheMessageIsOpenAnswersIt()
    {
        QSignalSpy esegui(Named<TBitBtn>(form, "BitBtn1"), &QAbstractButton::clicked);
        QCOMPARE(EndWithMessage(
                     {}, {}, [this] { SendAsTheBridge(form->windowHandle(), Qt::Key_Return, QStringLiteral("\r")); }),
                 DialogButton::Ok);
        QCoreApplication::processEvents();
        QCOMPARE(esegui.count(), 0);
    }

    void aKeyTheScreenReaderLetsGoAsTheMessageOpensWaitsBehindHeldKeys()
    {
        QCOMPARE(EndWithMessage([this] { PostAsTheBridge(form->windowHandle(), Qt::Key_Return, QStringLiteral("\r")); },
                                [this] {
                                    SendAsTheBridge(form->windowHandle(), Qt::Key_F, QStringLiteral("f"),
                                                    Qt::AltModifier);
                                }),
                 DialogButton::Ok);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        QCOMPARE(static_cast<QMenu*>(QApplication::activePopupWidget())->title(), QStringLiteral("&file"));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    // Alt with a letter typed ahead of a message, after the Enter that
    // answers it: the window's menu bar or button takes it once the message
    // is gone, as if the conversion had taken no time; a shortcut (the menu
    // bar's letter), which Qt matches before the key reaches anything, waits
    // with the rest.
    void heldAltLettersAfterAMessage_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("Alt+F") << int(Qt::Key_F) << QStringLiteral("f") << QStringLiteral("&file") << false;
        QTest::newRow("Alt+?") << int(Qt::Key_Question) << QStringLiteral("?") << QStringLiteral("&?") << false;
        QTest::newRow("Alt+R") << int(Qt::Key_R) << QStringLiteral("r") << QString() << true;
    }

    void heldAltLettersAfterAMessage()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(QString, menu);
        QFETCH(bool, refreshed);
        const QString number = QStringLiteral("!") + Digits(300'000);
        enter(number);
        PostKey(Named<TEdit>(form, "Edit1"), Qt::Key_Return, QStringLiteral("\r"));
        PostKey(Named<TEdit>(form, "Edit1"), key, text, Qt::AltModifier);
        MessageShown shown(*form);

        Named<TBitBtn>(form, "BitBtn1")->click();

        QCOMPARE(shown.texts, QStringList{QStringLiteral("Numero non conforme alla base!")});
        QVERIFY(!shown.menuOpen);
        QCOMPARE(shown.fieldLength, number.size());
        if (!menu.isEmpty()) {
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            QCOMPARE(static_cast<QMenu*>(QApplication::activePopupWidget())->title(), menu);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        QTRY_COMPARE(Named<TEdit>(form, "Edit1")->text().isEmpty(), refreshed);
    }

    // The window manager's close (Alt+F4) during a conversion that ends with
    // a message, after Enter: Enter answers the message, then the window is
    // asked to close (which the test refuses, as closing the main window
    // ends the program).
    void theWindowManagersCloseComesAfterTheKeysBeforeIt()
    {
        enter(QStringLiteral("!") + Digits(300'000));
        TypeKey(form, Qt::Key_Return, QStringLiteral("\r"));
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(form->windowHandle());
        MessageShown shown(*form);
        CloseRefused close(*form);

        Named<TBitBtn>(form, "BitBtn1")->click();

        QCOMPARE(shown.texts, QStringList{QStringLiteral("Numero non conforme alla base!")});
        QTRY_VERIFY(close.asked);
        QVERIFY(!close.messageOpen);
    }

    // A click held during a conversion focuses what it lands on when its
    // turn comes, as a click does; a radio button it lands on is checked.
    void aHeldClickMovesTheFocus_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("control");
        QTest::newRow("after the result: the base list") << Digits(300'000) << QStringLiteral("ComboBox1");
        QTest::newRow("after a message: the base list")
            << QStringLiteral("!") + Digits(300'000) << QStringLiteral("ComboBox1");
        QTest::newRow("after the result: a radio button") << Digits(300'000) << QStringLiteral("RadioButton1");
    }

    void aHeldClickMovesTheFocus()
    {
        QFETCH(QString, number);
        QFETCH(QString, control);
        enter(number);
        auto* clicked = form->findChild<QWidget*>(control);
        QVERIFY(clicked);
        const bool message = number.startsWith(u'!');
        if (message)
            PostKey(Named<TEdit>(form, "Edit1"), Qt::Key_Return, QStringLiteral("\r"));
        PostClick(clicked);

        Named<TBitBtn>(form, "BitBtn1")->click();

        QTRY_VERIFY(clicked->hasFocus());
        if (auto* radio = qobject_cast<TRadioButton*>(clicked))
            QTRY_VERIFY(radio->isChecked());
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), number);
    }

    // What a screen reader asks during the conversion (a new text for the
    // field and for the base list, a press of Esegui) waits for its result, and comes after it in
    // order; meanwhile the controls read as busy.
    void assistiveActionsWaitForTheResult()
    {
        const QString number = Digits(300'000);
        enter(number);
        LabelPaintWatch paints(*form);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Named<TEdit>(form, "Edit1"));
        QAccessibleInterface* esegui = QAccessible::queryAccessibleInterface(Named<TBitBtn>(form, "BitBtn1"));
        QAccessibleInterface* base =
            QAccessible::queryAccessibleInterface(Named<TComboBox>(form, "ComboBox1")->lineEdit());
        QVERIFY(field && field->editableTextInterface() && esegui && esegui->actionInterface());
        QVERIFY(base && base->editableTextInterface());
        QVERIFY(!field->state().busy);
        bool busy = false;
        QString baseMeanwhile;
        WhileBusy(form, [&] {
            busy = field->state().busy && esegui->state().busy && base->state().busy;
            field->editableTextInterface()->replaceText(0, int(number.size()), QStringLiteral("FF"));
            base->editableTextInterface()->replaceText(0, 2, QStringLiteral("16"));
            baseMeanwhile = Named<TComboBox>(form, "ComboBox1")->currentText();
            esegui->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });

        Named<TBitBtn>(form, "BitBtn1")->click();

        QVERIFY(busy);
        QVERIFY(!field->state().busy);
        // The long result came first, beside the long number.
        QVERIFY(paints.painted);
        QCOMPARE(paints.numberLengthAtFirstPaint, number.size());
        QCOMPARE(baseMeanwhile, QStringLiteral("36"));
        // FF in base 16: the new base is the list's value, as if typed.
        QTRY_COMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("255"));
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), QStringLiteral("FF"));
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->currentText(), QStringLiteral("16"));
    }

    // A screen reader's toggle of a radio button waits for the result like
    // a click; meanwhile every control a user can reach reads as busy.
    void aRadioButtonsToggleWaitsForTheResult()
    {
        enter(Digits(300'000));
        auto* toBase = Named<TRadioButton>(form, "RadioButton1");
        QAccessibleInterface* radio = QAccessible::queryAccessibleInterface(toBase);
        QVERIFY(radio && radio->actionInterface());
        QVERIFY(radio->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        QStringList notBusy;
        bool checkedMeanwhile = true;
        WhileBusy(form, [&] {
            for (const char* name : {"Edit1", "BitBtn1", "BitBtn2", "SpeedButton1", "RadioButton1", "RadioButton2",
                                     "ComboBox1", "Label3"}) {
                QAccessibleInterface* control =
                    QAccessible::queryAccessibleInterface(form->findChild<QWidget*>(QLatin1String(name)));
                if (control == nullptr || !control->state().busy)
                    notBusy << QLatin1String(name);
            }
            radio->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            checkedMeanwhile = toBase->isChecked();
        });

        Named<TBitBtn>(form, "BitBtn1")->click();

        QCOMPARE(notBusy, QStringList());
        QVERIFY(!checkedMeanwhile);
        QTRY_VERIFY(toBase->isChecked());
        QVERIFY(!radio->state().busy);
    }

    // Close pressed through assistive technology during the conversion asks
    // once the result is there, and is answered at once: No keeps it.
    void closeDuringAConversionAsksAfterIt()
    {
        enter(Digits(300'000));
        QString resultAtQuestion;
        auto seen = watch().expect(DialogAnswer::custom([&](QDialog& dialog) {
            resultAtQuestion = Named<TLabel>(form, "Label3")->text();
            QTest::keyClick(dialog.focusWidget(), Qt::Key_N);
        }));
        WhileBusy(form, [&] {
            QAccessibleInterface* close = QAccessible::queryAccessibleInterface(
                form->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1")));
            QVERIFY(close && close->actionInterface());
            close->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        });

        Named<TBitBtn>(form, "BitBtn1")->click();

        QVERIFY(watch().waitAnswered(seen));
        QCOMPARE(seen->text, QStringLiteral("Vuoi veramente uscire?"));
        QVERIFY(!resultAtQuestion.isEmpty());
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), resultAtQuestion);
        QVERIFY(form->isVisible());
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
