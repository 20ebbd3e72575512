// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// DialogWatch: keeps modal dialogs from hanging a UI test.
//
// A modal dialog runs its own event loop inside whatever call opened it, so a
// test that triggers one stops in that call until somebody answers. The watch
// polls the application (a timer of the test's own thread, which keeps running
// inside the dialog's loop) and, for every modal dialog that opens:
//   - if the test said beforehand how to answer it, records what the dialog
//     showed (caption, text, kind, buttons, focused and default button) and
//     answers it: by a key, by clicking a button, by its close box, or by a
//     function of the test's own;
//   - otherwise records a test failure ("unexpected modal dialog") and closes
//     it, so the test goes on and fails instead of hanging.
// A dialog that is still open some time after its answer is reported and
// closed the same way.
//
// Use one watch per test function (or one per test class, with finish() in
// cleanup()):
//
//     DialogWatch watch;
//     auto seen = watch.expect(DialogAnswer::key(Qt::Key_Return));
//     QTest::keyClick(edit, Qt::Key_Return);        // opens the dialog
//     QVERIFY(watch.waitAnswered(seen));             // QTRY-style, bounded
//     QCOMPARE(seen->text, "Hai dimenticato di inserire il numero");
//     QCOMPARE(seen->kind, DialogKind::Error);
//     watch.finish();                                // fails if an expected
//                                                    // dialog never came
//
// Answers are used in the order they were given, one per dialog. The dialog's
// parts are found by object name: the text label "Message", the buttons
// "Yes", "No", "OK", "Cancel" (any QAbstractButton is listed in `buttons`).
// The watch needs a QApplication (QTEST_MAIN gives one); run the tests with
// QT_QPA_PLATFORM=offscreen (cambiabasi_add_ui_test does).

#include "common/DialogKind.h"

#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

// What an answered dialog showed at the moment it was answered.
struct DialogSeen {
    bool answered = false;
    QString caption;                // the window title
    QString text;                   // the "Message" label's text
    std::optional<DialogKind> kind; // from the caption, when it is one of the kinds
    QStringList buttons;            // object names of the visible buttons, left to right
    QString focusedButton;          // object name of the button with the focus, if any
    QString defaultButton;          // object name of the default push button, if any
    bool iconShown = false;         // a non-empty pixmap label left of the text
};

// How to answer a dialog. The function gets the open dialog; it may send keys,
// click, inspect, and must leave the dialog closed (or closing) when it ends,
// unless the test wants the watch to report it as stuck.
class DialogAnswer {
public:
    using Action = std::function<void(QDialog& dialog)>;

    // Presses and releases the key on the dialog's focused widget (or the
    // dialog itself), through the same path as a user's key: shortcuts
    // (Alt+letter) first, then the widget.
    static DialogAnswer key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Clicks the button with this object name with the left mouse button.
    static DialogAnswer button(const QString& objectName);
    // Closes the dialog as the window frame's close box does (a close request
    // through the platform window, not QDialog::reject()).
    static DialogAnswer closeBox();
    // Anything else; the test's function does the answering.
    static DialogAnswer custom(Action action);

    const Action& action() const { return action_; }

private:
    explicit DialogAnswer(Action action)
        : action_(std::move(action))
    {
    }
    Action action_;
};

class DialogWatch {
public:
    // pollMs: how often to look for dialogs; stuckMs: how long an answered
    // dialog may stay open before it is reported and closed.
    explicit DialogWatch(int pollMs = 10, int stuckMs = 3000);
    ~DialogWatch();
    DialogWatch(const DialogWatch&) = delete;
    DialogWatch& operator=(const DialogWatch&) = delete;

    // Queues an answer for the next modal dialog; the returned record fills
    // in when that dialog is answered.
    std::shared_ptr<DialogSeen> expect(DialogAnswer answer);

    // Processes events until the record is answered, at most timeoutMs.
    bool waitAnswered(const std::shared_ptr<DialogSeen>& seen, int timeoutMs = 5000);

    // True when every queued answer has been used.
    bool allAnswered() const { return pending_.empty(); }

    // Records a failure for every queued answer no dialog came for, and
    // clears the queue. Call it at the end of a test (or in cleanup()).
    void finish();

    // How many modal dialogs opened that no answer was queued for.
    int unexpectedCount() const { return unexpected_; }

    // Reads what a dialog shows, as recorded in DialogSeen (answered stays false).
    static DialogSeen describe(const QDialog& dialog);

private:
    struct Pending {
        DialogAnswer answer;
        std::shared_ptr<DialogSeen> seen;
    };
    void poll();

    QTimer timer_;
    int stuckMs_;
    std::deque<Pending> pending_;
    // The dialogs answered and still around, and when, to notice one that
    // does not close.
    struct Answered {
        QPointer<QDialog> dialog;
        qint64 at;
    };
    std::vector<Answered> answered_;
    // A dialog seen open but not yet active, and since when.
    QPointer<QDialog> waitingDialog_;
    qint64 waitingSince_ = 0;
    int unexpected_ = 0;
};
