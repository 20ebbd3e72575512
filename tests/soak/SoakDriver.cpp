// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Random use of the real program: the program's own start-up (Form1, the
// hidden AboutBox, the application object), then a seeded stream of key
// presses, typed texts, pastes, clicks on every control and menu item, the
// about box and its ways out, every message dialog answered by a random key
// a user may press (the Close question never with Yes). After every step the
// window's invariants must hold; the first one that does not ends the run
// with the seed, the step and the last steps done, so that
//
//     cambiabasi_soak --seed S --steps N
//
// replays it. A watchdog thread ends a run that stops making progress (a
// hang) the same way instead of letting it hang.
//
// Usage: cambiabasi_soak [--seed N] [--steps N] [--seconds S]
//                        [--max-paste BYTES] [--hang-seconds S]
// The seed may also come from CAMBIABASI_SOAK_SEED; without either, a random
// one is drawn and printed. The run lasts --steps steps and, when --seconds
// is given, at least that long.

#include "app/Startup.h"
#include "conversion/BaseConversion.h"
#include "platform/application/Application.h"
#include "platform/application/ProgramEnd.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TRadioButton.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/form/MessageDialog.h"
#include "platform/text/AnsiText.h"
#include "tests/support/DialogWatch.h"
#include "tests/support/Named.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <execinfo.h>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What the command line can change. ParseOptions replaces the seed on each path it accepts
// (argument, environment or random draw), so the 0 here never reaches a run.
struct Options {
    std::uint64_t seed = 0;
    long steps = 10000;
    // A lower bound on the running time, not an upper one. At 0 the time condition in run() holds
    // at once and the steps alone decide.
    double seconds = 0;
    // Counted in UTF-16 units, 1048576 by default. Paste lengths are drawn from this limit, so the
    // same seed with another limit gives another run.
    int maxPaste = 1 << 20;
    // The longest allowed gap between two calls of alive(), not a limit on the whole run.
    int hangSeconds = 120;
};

// ---- reporting ---------------------------------------------------------------

// What the run is doing, for the failure report and for the watchdog, which
// reads it from its own thread.
struct Progress {
    // Guards the deque. The step number and the progress time are atomics of their own, and the
    // seed is written before the watchdog thread starts.
    std::mutex mutex;
    std::deque<std::string> recent; // the last steps, newest last
    std::atomic<long> step{0};
    // Milliseconds on the steady clock, so that a change of the system time cannot look like a
    // hang.
    std::atomic<std::int64_t> lastProgressMs{0};
    std::uint64_t seed = 0;
    // Set once run() has returned. ExitedEarly reads it at process exit to tell the planned end
    // from an unplanned one.
    bool finished = false;

    // Steps call this before they act, so a step that crashes, fails or hangs is already the last
    // line of the report. Anything that happens inside the step is added by note().
    void begin(long n, std::string what)
    {
        std::lock_guard lock(mutex);
        step = n;
        recent.push_back(std::to_string(n) + ": " + std::move(what));
        // Keeps 40 lines: the 41st push drops the oldest, so memory stays bounded however long the
        // run is.
        if (recent.size() > 40)
            recent.pop_front();
    }
    // Extends the line of the current step, which gives for example "7: popup; opened by the
    // arrow; popup click". Before the first begin() there is no line and the text is dropped.
    void note(const std::string& what)
    {
        std::lock_guard lock(mutex);
        if (!recent.empty())
            recent.back() += "; " + what;
    }
    // Called after each completed step and for each dialog answered. A step that does neither for
    // longer than the hang limit is taken for a hang.
    void alive()
    {
        lastProgressMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
    }
    // Takes the mutex itself, which is not recursive, so it must not be called with the mutex
    // held.
    void printRecent()
    {
        std::lock_guard lock(mutex);
        std::fprintf(stderr, "last steps:\n");
        for (const std::string& line : recent)
            std::fprintf(stderr, "  %s\n", line.c_str());
    }
};

// Global because the atexit handler takes no arguments, and because the watchdog thread and Fail
// need the same record.
Progress g_progress;

// Can be called at any depth, also from a slot inside a dialog's own loop. It leaves with _exit,
// so no destructor and no atexit handler runs: the exit code stays 1 and ExitedEarly adds no
// second report.
[[noreturn]] void Fail(const QString& what)
{
    std::fprintf(stderr, "soak: FAILED at step %ld (seed %llu): %s\n", g_progress.step.load(),
                 static_cast<unsigned long long>(g_progress.seed), qPrintable(what));
    // Fail may be called before both windows exist; the widget state is then left out instead of
    // read through null pointers.
    if (Form1 && AboutBox) {
        QWidget* focus = QApplication::focusWidget();
        std::fprintf(
            stderr, "state: main window %s, about box %s, focus on %s, popup %s\n",
            Form1->isEnabled() ? "enabled" : "disabled", AboutBox->isVisible() ? "shown" : "hidden",
            focus ? qPrintable(focus->objectName() + QLatin1Char(' ') + focus->metaObject()->className()) : "nothing",
            QApplication::activePopupWidget() ? QApplication::activePopupWidget()->metaObject()->className() : "none");
    }
    g_progress.printRecent();
    // Where the program was: when a command runs inside another one's
    // dialog, both are on this stack.
    void* frames[128];
    std::fprintf(stderr, "stack:\n");
    // Writes straight to descriptor 2 without building strings on the heap. The line before it is
    // not held back either, since stderr is unbuffered, so the heading still comes first.
    backtrace_symbols_fd(frames, backtrace(frames, 128), 2);
    // The number of the failing step serves as the step count: the replay makes the same choices
    // in the same order and ends where this run did.
    std::fprintf(stderr, "replay: cambiabasi_soak --seed %llu --steps %ld\n",
                 static_cast<unsigned long long>(g_progress.seed), g_progress.step.load());
    std::fflush(stderr);
    _exit(1);
}

// The program ends with exit code 0 through ExitProgram: were that to happen
// during the run (a Close question answered Yes), the run must not pass.
void ExitedEarly()
{
    // Runs for each normal process exit. After a passed run the flag is set and nothing happens,
    // which lets the exit code 0 through.
    if (!g_progress.finished) {
        std::fprintf(stderr, "soak: the program ended by itself at step %ld (seed %llu)\n", g_progress.step.load(),
                     static_cast<unsigned long long>(g_progress.seed));
        g_progress.printRecent();
        std::fflush(stderr);
        // Replaces the exit code 0 that was on its way. Calling exit() again from within an atexit
        // handler would be undefined, hence _exit.
        _exit(1);
    }
}

// Runs on a detached thread until the process ends and touches only g_progress, no widget, because
// widgets belong to the main thread. It looks once a second, so with a limit of 120 a hang is
// reported about 120 to 121 seconds after the last progress.
void Watchdog(int hangSeconds)
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        // Must be the same clock and unit that alive() stores, or the difference means nothing.
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
        // The LL suffix makes the product 64 bits wide; as an int it would overflow from 2147484
        // seconds on.
        if (now - g_progress.lastProgressMs.load() > hangSeconds * 1000LL) {
            std::fprintf(stderr, "soak: HANG, no progress for %d s at step %ld (seed %llu)\n", hangSeconds,
                         g_progress.step.load(), static_cast<unsigned long long>(g_progress.seed));
            // The main thread holds the mutex only while it edits the list, so a main thread stuck
            // in a command does not block this.
            g_progress.printRecent();
            std::fflush(stderr);
            // A hang gives 2 and a failed check 1. Bad arguments also give 2, but before any step
            // is run.
            _exit(2);
        }
    }
}

// Keeps huge texts out of the log: over 40 units, the first 37 and three dots are shown. The count
// is of the full text, so a paste of a million digits still shows its size.
QString Shown(const QString& text)
{
    QString s = text.size() > 40 ? text.left(37) + QStringLiteral("...") : text;
    return QStringLiteral("\"%1\" (%2 chars)").arg(s).arg(text.size());
}

// The main window's controls and commands, found once by the names its form
// description gives them.
struct MainControls {
    // These initialisers run while a Soak is being built, so Form1 and its controls must already
    // exist. main() calls CreateWindows first for this reason.
    TEdit* Edit1 = Named<TEdit>(Form1, "Edit1");
    TComboBox* ComboBox1 = Named<TComboBox>(Form1, "ComboBox1");
    TRadioButton* RadioButton1 = Named<TRadioButton>(Form1, "RadioButton1");
    TRadioButton* RadioButton2 = Named<TRadioButton>(Form1, "RadioButton2");
    TBitBtn* BitBtn1 = Named<TBitBtn>(Form1, "BitBtn1");
    TBitBtn* BitBtn2 = Named<TBitBtn>(Form1, "BitBtn2");
    TSpeedButton* SpeedButton1 = Named<TSpeedButton>(Form1, "SpeedButton1");
    TLabel* Label1 = Named<TLabel>(Form1, "Label1");
    TLabel* Label2 = Named<TLabel>(Form1, "Label2");
    TLabel* Label3 = Named<TLabel>(Form1, "Label3");
    TLabel* Label4 = Named<TLabel>(Form1, "Label4");
    QAction* E1 = Named<QAction>(Form1, "E1");
    QAction* esegui2 = Named<QAction>(Form1, "esegui2");
    QAction* Refresh1 = Named<QAction>(Form1, "Refresh1");
    QAction* refresh2 = Named<QAction>(Form1, "refresh2");
    QAction* Close1 = Named<QAction>(Form1, "Close1");
    QAction* close2 = Named<QAction>(Form1, "close2");
    QAction* about2 = Named<QAction>(Form1, "about2");
};

// ---- what the window should show ------------------------------------------------

class Soak : public QObject {
public:
    // Three parts share the state of this object. run() performs the steps; the timer's
    // answerDialogs answers each message dialog and records it in dialogs_; the after... slots
    // compare that record with what the command should have shown and empty it. expectedLabel_
    // carries the expected text of Label3 from one command to the next, and checkInvariants tests
    // it after each step.
    explicit Soak(const Options& options)
        : options_(options)
        , rng_(options.seed)
        , answerRng_(options.seed ^ 0x9e3779b97f4a7c15ULL)
    {
        // These run after the window's own handlers (connected in its
        // constructor), so they see what each command left behind.
        connect(ui_.BitBtn1, &QAbstractButton::clicked, this, &Soak::afterEsegui);
        // Three senders lead to each command and all three are hooked, so the checks run whichever
        // of them a step sets off.
        connect(ui_.esegui2, &QAction::triggered, this, &Soak::afterEsegui);
        connect(ui_.E1, &QAction::triggered, this, &Soak::afterEsegui);
        connect(ui_.BitBtn2, &QAbstractButton::clicked, this, &Soak::afterRefresh);
        connect(ui_.refresh2, &QAction::triggered, this, &Soak::afterRefresh);
        connect(ui_.Refresh1, &QAction::triggered, this, &Soak::afterRefresh);
        connect(ui_.SpeedButton1, &QAbstractButton::clicked, this, &Soak::afterClose);
        connect(ui_.close2, &QAction::triggered, this, &Soak::afterClose);
        connect(ui_.Close1, &QAction::triggered, this, &Soak::afterClose);

        // Must be running before the first step: a command that opens a dialog does not return
        // until the dialog is answered, and nothing else here answers it.
        answerTimer_.setInterval(2);
        connect(&answerTimer_, &QTimer::timeout, this, &Soak::answerDialogs);
        answerTimer_.start();
        // Starts from what the form shows, so that the label check also holds before the first
        // conversion.
        expectedLabel_ = ui_.Label3->text();
    }

    // The only way back to the caller is success. A failed check leaves the process through Fail.
    int run()
    {
        const auto start = Clock::now();
        long n = 0;
        for (;;) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            // Both limits must be reached: with 100 steps and 60 seconds, the run goes on past
            // step 100 until the minute is over. With both at 0 it does no step at all.
            if (n >= options_.steps && elapsed >= options_.seconds)
                break;
            ++n;
            step(n);
            // The order matters. Events left over from the step must run before the window is
            // judged, and progress is noted only after the check, so a step that never settles
            // counts as a hang.
            settle();
            checkInvariants();
            g_progress.alive();
        }
        std::printf("soak: %ld steps passed (seed %llu) in %.1f s; %ld conversions, %ld message dialogs, %ld "
                    "close questions, %ld about boxes, largest number %lld characters\n",
                    n, static_cast<unsigned long long>(options_.seed),
                    std::chrono::duration<double>(Clock::now() - start).count(), conversions_, messages_,
                    closeQuestions_, aboutShown_, static_cast<long long>(largestNumber_));
        return 0;
    }

private:
    // ---- random choices -----------------------------------------------------------
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // The step choices come from rng_, here or through a distribution applied to it. Adding,
    // removing or reordering a draw changes what follows it, so an old seed no longer replays the
    // same run.
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    // The list must not be empty, as below(0) would ask for a range from 0 to -1. An entry listed
    // twice is twice as likely. The result refers into the list, which must outlive it.
    template <typename T>
    const T& pick(const std::vector<T>& v)
    {
        return v[static_cast<size_t>(below(static_cast<int>(v.size())))];
    }

    // ---- input paths a user has ----------------------------------------------------
    // Keys reach the program as the window system delivers them: to the
    // window with the focus, where Qt routes them (shortcuts, popups, the
    // focused control).
    QWindow* keyWindow()
    {
        QWindow* w = QGuiApplication::focusWindow();
        if (w == nullptr || !w->isVisible()) {
            // What a window manager does when the about box goes: the main
            // window is active again.
            QWidget* top = AboutBox->isVisible() ? static_cast<QWidget*>(AboutBox) : Form1;
            // Activation arrives as an event, so the queue is run once before the window is used.
            // The window's own handle is returned even if the focus has not arrived yet.
            top->activateWindow();
            QCoreApplication::processEvents();
            w = top->windowHandle();
        }
        return w;
    }

    // Text fields insert the text of a key event, not its code, so a key that types something
    // needs both. Key_E alone gets "e" and with Shift "E". With Ctrl or Alt the text stays empty
    // and the key acts as a command.
    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString())
    {
        QString t = text;
        if (t.isEmpty() && (modifiers & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
            if (code == Qt::Key_Space)
                t = QStringLiteral(" ");
            else if ((code >= Qt::Key_0 && code <= Qt::Key_9) || (code >= Qt::Key_A && code <= Qt::Key_Z))
                t = (modifiers & Qt::ShiftModifier) ? QString(QChar(code)) : QString(QChar(code)).toLower();
        }
        QTest::sendKeyEvent(QTest::Click, keyWindow(), code, t, modifiers);
    }

    void typeText(const QString& text)
    {
        for (int i = 0; i < text.size(); ++i) {
            QString one = text.mid(i, 1);
            // A character outside the basic plane is two units. Both go in one key event, and i++
            // skips the second, so U+1F600 is one key press and not two broken halves.
            if (text.at(i).isHighSurrogate() && i + 1 < text.size())
                one = text.mid(i++, 2);
            const QChar c = one.at(0);
            Qt::Key code = Qt::Key_unknown;
            // Qt's codes for ASCII letters are those of the capitals: "a" is sent as Key_A, and
            // the text keeps the small letter. Characters from 128 up stay Key_unknown and depend
            // on their text alone.
            if (c.unicode() < 128 && c.isLetterOrNumber())
                code = Qt::Key(c.toUpper().unicode());
            else if (c == QLatin1Char(' '))
                code = Qt::Key_Space;
            else if (c.unicode() < 128)
                code = Qt::Key(c.unicode());
            // The window is looked up again for each character, because the one before may have
            // opened or closed something.
            QTest::sendKeyEvent(QTest::Click, keyWindow(), code, one, Qt::NoModifier);
        }
    }

    // A click where the widget is, through its window, as the pointer gives it.
    void click(QWidget* widget, std::optional<QPoint> at = std::nullopt, Qt::MouseButton button = Qt::LeftButton)
    {
        // A hidden or null widget makes the click a step without effect, so callers can aim at a
        // control without testing its state.
        if (widget == nullptr || !widget->isVisible())
            return;
        QWidget* top = widget->window();
        QWindow* window = top->windowHandle();
        if (window == nullptr)
            return;
        // A click on a window that is not active activates it, as the window
        // manager does (not while a popup or a modal dialog holds the input).
        if (!top->isActiveWindow() && !(top->windowFlags() & Qt::Popup) &&
            QApplication::activePopupWidget() == nullptr && QApplication::activeModalWidget() == nullptr) {
            top->activateWindow();
            QCoreApplication::processEvents();
        }
        // The point is given in the widget's own coordinates. It is mapped to the top-level window
        // because that is where the event is delivered.
        const QPoint local = at.value_or(widget->rect().center());
        QTest::mouseClick(window, button, Qt::NoModifier, widget->mapTo(top, local));
    }

    QPoint somewhereIn(const QRect& r)
    {
        // The lower bound of 1 keeps below() from an empty range; an empty rectangle gives its top
        // left corner. A width of 75 gives offsets 0 to 74.
        return QPoint(r.left() + below(std::max(1, r.width())), r.top() + below(std::max(1, r.height())));
    }

    // ---- texts -------------------------------------------------------------------
    QString randomText(int length)
    {
        // The digits stand twice among the eight pools, so one text in four has them as its main
        // pool.
        static const std::vector<QString> pools = {
            QStringLiteral("0123456789"),
            QStringLiteral("0123456789"),
            QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"),
            QStringLiteral(" \t"),
            QStringLiteral("+-"),
            QStringLiteral("$"),
            QStringLiteral("\u00e0\u00e8\u00e9\u00ec\u00f2\u00f9\u00c0\u00c8\u00e7\u00df\u00ff\u20ac"),
            QStringLiteral("\U0001F600\U0001F389\u4e2d"),
        };
        QString text;
        // Mostly one pool at a time, so that many texts are numbers.
        const QString& main = pick(pools);
        for (int i = 0; i < length; ++i) {
            // The main pool can also come up in the other 15 percent, so a text of four characters
            // whose main pool is the digits is all digits a little more than six times in ten.
            const QString& pool = chance(0.85) ? main : pick(pools);
            int j = below(static_cast<int>(pool.size()));
            // The index counts UTF-16 units and may hit the second half of a pair. Stepping back
            // and then adding both halves keeps the text well formed, so it can hold more units
            // than the length asked for.
            if (pool.at(j).isLowSurrogate())
                --j;
            text += pool.at(j);
            if (pool.at(j).isHighSurrogate())
                text += pool.at(j + 1);
        }
        return text;
    }

    // Pastes: mostly numbers a conversion can read, of every length up to
    // the limit (log-uniform, so that short and huge both come).
    QString pasteText()
    {
        // Drawing the exponent evenly spreads the sizes over all magnitudes. With the default
        // limit it runs from 0 to 20, and 10 gives 1024, so half of the pastes are shorter than
        // that. ParseOptions refuses limits below 1, which keeps the logarithm from being
        // negative.
        const double exponent = std::uniform_real_distribution<double>(0, std::log2(options_.maxPaste))(rng_);
        const int length = std::max(1, static_cast<int>(std::exp2(exponent)));
        QString text;
        // One more than the length, for the minus sign that may come first.
        text.reserve(length + 1);
        switch (below(5)) {
        case 0:
        case 1: {
            const char* digits = chance(0.5) ? "0123456789" : "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
            const int n = static_cast<int>(std::strlen(digits));
            if (chance(0.2))
                text += QLatin1Char('-');
            std::uniform_int_distribution<int> d(0, n - 1);
            for (int i = 0; i < length; ++i)
                text += QLatin1Char(digits[d(rng_)]);
            break;
        }
        case 2:
            // The number 1 behind leading zeros: a length of 5 gives "00001". The text can be huge
            // while its value stays small.
            text = QString(length - 1, QLatin1Char('0')) + QLatin1Char('1');
            break;
        case 3:
            text = randomText(std::min(length, 4096));
            break;
        default: {
            // Any bytes of the code page (controls included) and beyond.
            std::uniform_int_distribution<int> d(1, 0x2FF);
            // Units from 1 to 767: the null character is left out, and no surrogates occur, as
            // those start at 0xD800.
            for (int i = 0; i < std::min(length, 4096); ++i)
                text += QChar(d(rng_));
            break;
        }
        }
        return text;
    }

    // ---- steps -------------------------------------------------------------------
    void step(long n)
    {
        // The draw is out of 110. Values from 100 up go to everyday; for the others each branch
        // gets the gap between its bound and the one before. So 45 to 49 paste, which is 5 steps
        // in 110, and 50 to 74 click a control, which is 25.
        const int kind = below(110);
        if (kind >= 100)
            everyday(n);
        else if (kind < 30)
            randomKey(n);
        else if (kind < 45)
            typed(n);
        else if (kind < 50)
            paste(n);
        else if (kind < 75)
            clickControl(n);
        else if (kind < 83)
            menuItem(n);
        else if (kind < 87)
            popupMenu(n);
        else if (kind < 92)
            aboutBox(n);
        else if (kind < 96)
            popupClick(n);
        else
            direction(n);
    }

    void randomKey(long n)
    {
        struct K {
            Qt::Key code;
            Qt::KeyboardModifiers mods;
            const char* name;
        };
        // Entries listed twice come up twice as often. The name is what the log shows, so it
        // should tell the key and its modifiers.
        static const std::vector<K> keys = {
            {Qt::Key_Return, Qt::NoModifier, "Enter"},
            {Qt::Key_Return, Qt::NoModifier, "Enter"},
            {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
            {Qt::Key_Return, Qt::ShiftModifier, "Shift+Enter"},
            {Qt::Key_Escape, Qt::NoModifier, "Esc"},
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Up, Qt::NoModifier, "Up"},
            {Qt::Key_Down, Qt::NoModifier, "Down"},
            {Qt::Key_Left, Qt::NoModifier, "Left"},
            {Qt::Key_Right, Qt::NoModifier, "Right"},
            {Qt::Key_Down, Qt::AltModifier, "Alt+Down"},
            {Qt::Key_Home, Qt::NoModifier, "Home"},
            {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
            {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
            {Qt::Key_Delete, Qt::NoModifier, "Delete"},
            {Qt::Key_F4, Qt::NoModifier, "F4"},
            {Qt::Key_Menu, Qt::NoModifier, "Menu"},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
            {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
            {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
            {Qt::Key_E, Qt::AltModifier, "Alt+E"},
            {Qt::Key_R, Qt::AltModifier, "Alt+R"},
            {Qt::Key_C, Qt::AltModifier, "Alt+C"},
            {Qt::Key_F, Qt::AltModifier, "Alt+F"},
            {Qt::Key_Question, Qt::AltModifier, "Alt+?"},
            {Qt::Key_E, Qt::NoModifier, "e"},
            {Qt::Key_R, Qt::NoModifier, "r"},
            {Qt::Key_C, Qt::NoModifier, "c"},
            {Qt::Key_A, Qt::NoModifier, "a"},
            {Qt::Key_Alt, Qt::AltModifier, "Alt"},
            {Qt::Key_F10, Qt::NoModifier, "F10"},
        };
        // Covers the letters the table lacks. Half of them go with Alt, which tries accelerators
        // that no menu or button may own.
        if (chance(0.15)) {
            const Qt::Key letter = Qt::Key(Qt::Key_A + below(26));
            const bool alt = chance(0.5);
            g_progress.begin(n, (alt ? "key Alt+" : "key ") + std::string(1, char('a' + (letter - Qt::Key_A))));
            key(letter, alt ? Qt::AltModifier : Qt::NoModifier);
            return;
        }
        const K& k = pick(keys);
        g_progress.begin(n, std::string("key ") + k.name);
        key(k.code, k.mods);
    }

    // What a user mostly does: a number into the field, sometimes a base
    // into the list, Enter.
    void everyday(long n)
    {
        const bool fromDecimal = ui_.RadioButton1->isChecked();
        // 11 to 36, which are 26 bases, as many as checkInvariants expects entries in the list.
        const int base = 11 + below(26);
        const char* digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        QString number = chance(0.1) ? QStringLiteral("-") : QString();
        const int length = 1 + below(chance(0.2) ? 40 : 10);
        // Decimal input uses the digits 0 to 9, otherwise those of the drawn base: base 16 gives 0
        // to F. That base is typed into the list only half of the time, so the digits may also be
        // too large for the base that is set.
        for (int i = 0; i < length; ++i)
            number += QLatin1Char(digits[below(fromDecimal ? 10 : base)]);
        g_progress.begin(n, "everyday " + Shown(number).toStdString() + " base " + std::to_string(base));
        // Form1 is disabled while the about box is shown, so there is nothing to type into. The
        // step still counts and stays in the log.
        if (AboutBox->isVisible())
            return;
        if (chance(0.5)) {
            // Aims at the text part of the list, since a click on the arrow would open the
            // drop-down instead.
            click(ui_.ComboBox1, ui_.ComboBox1->lineEdit()->geometry().center());
            // Selects the old text, so that what is typed replaces it instead of being added.
            key(Qt::Key_A, Qt::ControlModifier);
            typeText(QString::number(base));
        }
        click(ui_.Edit1);
        key(Qt::Key_A, Qt::ControlModifier);
        typeText(number);
        key(Qt::Key_Return);
    }

    // There is no click first: the text goes wherever earlier steps left the focus, which may be a
    // button, an open popup or the about box.
    void typed(long n)
    {
        const QString text = randomText(1 + below(chance(0.2) ? 40 : 8));
        g_progress.begin(n, "type " + Shown(text).toStdString());
        typeText(text);
    }

    void paste(long n)
    {
        const QString text = pasteText();
        // Into the number field or the base list, as a user who clicked there,
        // or wherever the focus is.
        const int where = below(4);
        g_progress.begin(n,
                         std::string("paste ") + Shown(text).toStdString() + " into " +
                             (where == 0       ? "Edit1"
                                  : where == 1 ? "ComboBox1"
                                               : "the focus"));
        // Ctrl+V reads the clipboard, so the text must be there before the key is sent.
        QGuiApplication::clipboard()->setText(text);
        if (where == 0)
            click(ui_.Edit1);
        else if (where == 1)
            click(ui_.ComboBox1, ui_.ComboBox1->lineEdit()->geometry().center());
        // Half of the pastes into a known field replace its text. The others go in at the cursor,
        // so a field can grow beyond the size of one paste.
        if (where < 2 && chance(0.5))
            key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_V, Qt::ControlModifier);
        // Read from the field and not from the pasted text, so it counts what the field holds
        // after the paste. Typed numbers do not update it.
        largestNumber_ = std::max<qsizetype>(largestNumber_, ui_.Edit1->text().size());
    }

    void clickControl(long n)
    {
        std::vector<std::pair<const char*, QWidget*>> targets = {
            {"Edit1", ui_.Edit1},
            {"ComboBox1", ui_.ComboBox1},
            {"RadioButton1", ui_.RadioButton1},
            {"RadioButton2", ui_.RadioButton2},
            {"BitBtn1", ui_.BitBtn1},
            {"BitBtn1", ui_.BitBtn1},
            {"BitBtn2", ui_.BitBtn2},
            {"SpeedButton1", ui_.SpeedButton1},
            {"Label1", ui_.Label1},
            {"Label2", ui_.Label2},
            {"Label3", ui_.Label3},
            {"Label4", ui_.Label4},
            {"the client area", Form1->client()},
        };
        // The controls of the main window stay in the list while the about box is shown, so
        // disabled ones are clicked as well.
        if (AboutBox->isVisible()) {
            targets.push_back({"OKButton", Named<QPushButton>(AboutBox, "OKButton")});
            targets.push_back({"the about box", AboutBox});
        }
        const auto& [name, widget] = pick(targets);
        // Somewhere on the control: its middle, or any point (the base
        // list's arrow, a label's edge, a button's rim).
        const QPoint at = chance(0.5) ? widget->rect().center() : somewhereIn(widget->rect());
        const bool right = chance(0.1);
        g_progress.begin(n, std::string(right ? "right-click " : "click ") + name);
        // A right click may leave a popup open after the step. checkInvariants allows that, and
        // later steps then meet an open popup.
        click(widget, at, right ? Qt::RightButton : Qt::LeftButton);
    }

    // A menu of the menu bar opened by a click on its title, then a click
    // on one of its items (or beside it).
    void menuItem(long n)
    {
        QMenuBar* bar = Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        if (bar == nullptr)
            Fail(QStringLiteral("the main window has no menu bar MainMenu1"));
        const QList<QAction*> titles = bar->actions();
        QAction* title = titles.at(below(static_cast<int>(titles.size())));
        g_progress.begin(n, "menu " + title->text().toStdString());
        // While the window is disabled no menu opens; clickInPopup then finds no popup and does
        // nothing.
        click(bar, bar->actionGeometry(title).center());
        clickInPopup();
    }

    void popupMenu(long n)
    {
        g_progress.begin(n, "pop-up menu");
        if (chance(0.5)) {
            QWidget* client = Form1->client();
            click(client, somewhereIn(client->rect()), Qt::RightButton);
        } else {
            key(Qt::Key_Menu);
        }
        clickInPopup();
    }

    // Clicks an item of the open popup (a menu or the base list's
    // drop-down), or elsewhere in it.
    void clickInPopup()
    {
        QWidget* popup = QApplication::activePopupWidget();
        if (popup == nullptr)
            return;
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            const QList<QAction*> actions = menu->actions();
            // Picks any entry of the menu, whether or not it can be chosen at the moment.
            QAction* action = actions.at(below(static_cast<int>(actions.size())));
            // Noted before the click, so that the log has the item even if its command fails a
            // check before the click returns.
            g_progress.note("item " + action->text().toStdString());
            click(menu, menu->actionGeometry(action).center());
        } else {
            g_progress.note("popup click");
            click(popup, somewhereIn(popup->rect()));
        }
    }

    void popupClick(long n)
    {
        g_progress.begin(n, "popup");
        if (QApplication::activePopupWidget() == nullptr) {
            // Open the base list's drop-down with its arrow.
            const QRect r = ui_.ComboBox1->rect();
            // Four pixels in from the right edge, at half height, lies on the arrow of the list.
            click(ui_.ComboBox1, QPoint(r.right() - 4, r.center().y()));
            g_progress.note("opened by the arrow");
        }
        if (chance(0.5)) {
            // Asks for the popup again: the arrow may have opened nothing, for instance while the
            // about box keeps the main window disabled.
            clickInPopup();
        } else if (QApplication::activePopupWidget()) {
            const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_Escape, Qt::Key_End};
            const Qt::Key k = keys[below(5)];
            g_progress.note("key " + std::to_string(k));
            key(k);
        }
    }

    // Opens the box if it is hidden, otherwise tries one of six ways out. It never does both in
    // one step, so steps of other kinds also run while the box is shown.
    void aboutBox(long n)
    {
        if (!AboutBox->isVisible()) {
            g_progress.begin(n, "About from the menu");
            QMenuBar* bar = Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
            const QList<QAction*> titles = bar->actions();
            // Relies on about2 being in the menu of the last title; in any other menu its geometry
            // would be meaningless.
            click(bar, bar->actionGeometry(titles.last()).center());
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                click(menu, menu->actionGeometry(ui_.about2).center());
            // Counted by what is on the screen, so a menu click that did not open the box is not
            // counted.
            if (AboutBox->isVisible())
                ++aboutShown_;
            return;
        }
        // Keys go to the about box once it is active again (a click on it).
        if (!AboutBox->isActiveWindow()) {
            AboutBox->activateWindow();
            QCoreApplication::processEvents();
        }
        // Whether the box closed is not tested here. checkInvariants requires only that Form1 is
        // enabled exactly when the box is hidden.
        switch (below(6)) {
        case 0:
            g_progress.begin(n, "about box: click OK");
            click(Named<QPushButton>(AboutBox, "OKButton"));
            break;
        case 1:
            g_progress.begin(n, "about box: Enter");
            key(Qt::Key_Return);
            break;
        case 2:
            g_progress.begin(n, "about box: Space");
            key(Qt::Key_Space);
            break;
        case 3:
            g_progress.begin(n, "about box: close box");
            AboutBox->windowHandle()->close();
            break;
        case 4:
            g_progress.begin(n, "about box: Alt+F4");
            // Sent to the box's own window handle, not through keyWindow(), which would follow the
            // focus.
            QTest::sendKeyEvent(QTest::Click, AboutBox->windowHandle(), Qt::Key_F4, QString(), Qt::AltModifier);
            break;
        default:
            g_progress.begin(n, "about box: Esc");
            key(Qt::Key_Escape);
            break;
        }
    }

    // The button drawn may be the one already checked. The pair must then stay as it is, with one
    // checked and one not.
    void direction(long n)
    {
        QRadioButton* radio = chance(0.5) ? static_cast<QRadioButton*>(ui_.RadioButton1) : ui_.RadioButton2;
        g_progress.begin(n, std::string("direction: click ") + radio->objectName().toStdString());
        click(radio);
    }

    // ---- dialogs ---------------------------------------------------------------------
    // Runs every few milliseconds, also inside a dialog's own loop.
    void answerDialogs()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            // Once no dialog is open the record is dropped, so the next one is treated as new.
            answered_ = nullptr;
            return;
        }
        auto* dialog = qobject_cast<TMessageDialog*>(modal);
        // Message dialogs are the only modal windows allowed. The about box must therefore block
        // the main window by disabling it, as a modal one would end the run here.
        if (dialog == nullptr)
            Fail(QStringLiteral("a modal window that is not a message dialog: %1 \"%2\"")
                     .arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle()));
        // A second dialog while one is open: a command ran while another one
        // waited for its answer.
        QStringList open;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<TMessageDialog*>(w); d && d->isVisible()) {
                const DialogSeen seen = DialogWatch::describe(*d);
                open << QStringLiteral("\"%1\" [%2]%3")
                            .arg(seen.text, seen.buttons.join(QLatin1Char(' ')),
                                 d == modal ? QStringLiteral(" (modal, on top)") : QString());
            }
        }
        if (open.size() > 1)
            Fail(QStringLiteral("%1 message dialogs open at once: %2")
                     .arg(open.size())
                     .arg(open.join(QStringLiteral(", "))));

        // A dialog is answered once. Later ticks only wait for it to close, and after five seconds
        // that counts as a failure, well before the default hang limit.
        if (answered_ == dialog) {
            if (Clock::now() - answeredAt_ > std::chrono::seconds(5))
                Fail(QStringLiteral("the message dialog \"%1\" stays open after its answer")
                         .arg(DialogWatch::describe(*dialog).text));
            return;
        }
        // Keys need an active window. Activation is only asked for here, and the next tick, two
        // milliseconds later, looks again.
        if (!dialog->isActiveWindow()) {
            dialog->activateWindow();
            return;
        }
        answered_ = dialog;
        answeredAt_ = Clock::now();
        // An answered dialog counts as progress, so a command that shows several in a row is not
        // taken for a hang.
        g_progress.alive();

        const DialogSeen seen = DialogWatch::describe(*dialog);
        // Recorded in the order of appearance, which afterEsegui relies on when it compares the
        // messages one by one.
        dialogs_.push_back(seen);
        // Must come before the answer, while the dialog still blocks the main window.
        checkMainWindowInert(dialog);

        const bool question = seen.buttons.contains(QStringLiteral("Yes"));
        // Seven answers for the Close question and five for a plain message. The highest number
        // falls to the default branch: 6 is Tab and Return, 4 is a click on OK.
        std::uniform_int_distribution<int> d(0, question ? 6 : 4);
        const int how = d(answerRng_);
        QWindow* window = dialog->windowHandle();
        auto press = [&](Qt::Key code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
            QTest::sendKeyEvent(QTest::Click, window, code, text, mods);
        };
        // If the button is missing nothing is clicked. The dialog then stays open and the five
        // second check reports it.
        auto clickButton = [&](const char* name) {
            if (auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name)))
                QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                                  button->mapTo(dialog, button->rect().center()));
        };
        g_progress.note("dialog \"" + seen.text.toStdString() + "\" answered by " + std::to_string(how));
        if (question) {
            // Never Yes: that ends the program.
            switch (how) {
            case 0:
                press(Qt::Key_Escape);
                break;
            case 1:
                window->close();
                break;
            case 2:
                clickButton("No");
                break;
            case 3:
                clickButton("Cancel");
                break;
            case 4:
                press(Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
                break;
            case 5:
                press(Qt::Key_N, Qt::AltModifier);
                break;
            default:
                // Return alone is not among the answers to the question. Tab first moves the focus
                // off the button that has it, and the button it reaches must not be Yes.
                press(Qt::Key_Tab);
                press(Qt::Key_Return);
                break;
            }
        } else {
            switch (how) {
            case 0:
                press(Qt::Key_Return);
                break;
            case 1:
                press(Qt::Key_Escape);
                break;
            case 2:
                press(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
                break;
            case 3:
                window->close();
                break;
            default:
                clickButton("OK");
                break;
            }
        }
    }

    // While a message dialog is open the main window takes no input: a click
    // on Refresh or into the number field changes nothing and the dialog
    // stays.
    void checkMainWindowInert(TMessageDialog* dialog)
    {
        // Done for about one dialog in four. The draw comes from answerRng_, so it does not shift
        // the choices of the steps.
        if (std::uniform_int_distribution<int>(0, 3)(answerRng_) != 0)
            return;
        const QString edit = ui_.Edit1->text();
        const QString label = ui_.Label3->text();
        const bool radio1 = ui_.RadioButton1->isChecked();
        // Each target would leave a trace if it worked: Refresh empties the number and the label,
        // and the second radio button unchecks the first.
        for (QWidget* target : {static_cast<QWidget*>(ui_.BitBtn2), static_cast<QWidget*>(ui_.RadioButton2),
                                static_cast<QWidget*>(ui_.Edit1)})
            click(target);
        // Sent straight to the main window, because keyWindow() would follow the focus to the
        // dialog.
        QTest::sendKeyEvent(QTest::Click, Form1->windowHandle(), Qt::Key_R, QString(), Qt::AltModifier);
        if (ui_.Edit1->text() != edit || ui_.Label3->text() != label || ui_.RadioButton1->isChecked() != radio1)
            Fail(QStringLiteral("the main window took input while a message dialog was open"));
        if (QApplication::activeModalWidget() != dialog)
            Fail(QStringLiteral("the message dialog went away when the main window was clicked"));
    }

    // ---- the model -------------------------------------------------------------------
    void afterEsegui()
    {
        ++conversions_;
        // The first radio button means decimal input; everyday chooses its digits by the same
        // rule.
        const ConversionMode mode =
            ui_.RadioButton1->isChecked() ? ConversionMode::DecimalToBase : ConversionMode::BaseToDecimal;
        std::vector<std::pair<DialogKind, QString>> messages;
        // Runs the conversion a second time on what the window holds, as the model for what the
        // command should have shown. This works only if the command leaves the number and the base
        // as they were, since both are read after it has finished.
        const std::optional<std::string> result =
            ConvertNumber(ToAnsi(ui_.Edit1->text()), ToAnsi(Form1->property("BaseText").toString()), mode,
                          [&](DialogKind kind, std::string_view text) { messages.emplace_back(kind, FromAnsi(text)); });
        // Without a result the label must keep its text, so the expected one stays at the last
        // result, or empty after a Refresh.
        if (result)
            expectedLabel_ = FromAnsi(*result);
        // Equal counts are required first, which also makes the index into dialogs_ valid in the
        // loop below.
        if (messages.size() != dialogs_.size())
            Fail(QStringLiteral("Esegui on %1, base %2: %3 message dialog(s) shown, the conversion reports %4")
                     .arg(Shown(ui_.Edit1->text()), Shown(Form1->property("BaseText").toString()))
                     .arg(dialogs_.size())
                     .arg(messages.size()));
        for (size_t i = 0; i < messages.size(); ++i) {
            const DialogSeen& seen = dialogs_[i];
            if (seen.text != messages[i].second || seen.kind != messages[i].first ||
                seen.buttons != QStringList{QStringLiteral("OK")})
                Fail(QStringLiteral("Esegui showed \"%1\" (%2), the conversion reports \"%3\"")
                         .arg(seen.text, seen.caption, messages[i].second));
        }
        messages_ += static_cast<long>(messages.size());
        // Emptied once compared. Anything left here would be reported by checkInvariants as a
        // dialog no command asked for.
        dialogs_.clear();
        if (ui_.Label3->text() != expectedLabel_)
            Fail(QStringLiteral("after Esegui on %1, base %2: Label3 shows %3, the conversion gives %4")
                     .arg(Shown(ui_.Edit1->text()), Shown(Form1->property("BaseText").toString()),
                          Shown(ui_.Label3->text()), Shown(expectedLabel_)));
    }

    void afterRefresh()
    {
        // The label itself is not compared here; checkInvariants does that against this empty text
        // at the end of the step.
        expectedLabel_.clear();
        if (!dialogs_.empty())
            Fail(QStringLiteral("Refresh showed a dialog"));
        // Asks the form for its focus widget, not the application, so the test holds even if the
        // window is not active at that moment.
        if (!ui_.Edit1->text().isEmpty() || Form1->property("BaseText").toString() != QLatin1String("11") ||
            ui_.ComboBox1->currentText() != QLatin1String("11") || !ui_.RadioButton1->isChecked() ||
            Form1->focusWidget() != ui_.Edit1)
            Fail(QStringLiteral("after Refresh: Edit1 %1, BaseText %2, base list %3, RadioButton1 %4, focus %5")
                     .arg(Shown(ui_.Edit1->text()), Shown(Form1->property("BaseText").toString()),
                          Shown(ui_.ComboBox1->currentText()))
                     .arg(ui_.RadioButton1->isChecked())
                     .arg(Form1->focusWidget() ? Form1->focusWidget()->objectName() : QStringLiteral("none")));
    }

    void afterClose()
    {
        ++closeQuestions_;
        // Exactly one question with these three buttons. The count is tested first, so front() is
        // never called on an empty list. This slot runs only after an answer other than Yes,
        // because Yes ends the program.
        if (dialogs_.size() != 1 || dialogs_.front().text != QLatin1String("Vuoi veramente uscire?") ||
            dialogs_.front().kind != DialogKind::Confirmation ||
            dialogs_.front().buttons !=
                QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")})
            Fail(QStringLiteral("Close asked %1 question(s), first \"%2\"")
                     .arg(dialogs_.size())
                     .arg(dialogs_.empty() ? QString() : dialogs_.front().text));
        dialogs_.clear();
    }

    // Lets what the step started run to its end: posted events, deferred
    // deletes, a popup's item that runs after the popup closed.
    void settle()
    {
        // Three rounds, because one event can post another, such as a closing popup that starts a
        // command. Deferred deletes are sent explicitly: the steps run straight from main()
        // without the application's main loop, and processEvents alone may leave them waiting.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    void checkInvariants()
    {
        if (QApplication::activeModalWidget() != nullptr)
            Fail(QStringLiteral("a modal dialog is still open after the step"));
        // The commands' own slots have emptied the list by now, so an entry left here belongs to
        // none of them.
        if (!dialogs_.empty())
            Fail(QStringLiteral("a message dialog \"%1\" that no command asked for").arg(dialogs_.front().text));
        if (!Form1->isVisible())
            Fail(QStringLiteral("the main window is gone"));
        if (Form1->property("BaseText").toString() != ui_.ComboBox1->currentText())
            Fail(QStringLiteral("BaseText %1 differs from the base list's text %2")
                     .arg(Shown(Form1->property("BaseText").toString()), Shown(ui_.ComboBox1->currentText())));
        // Equal values are the error: the window must be enabled exactly when the about box is
        // hidden.
        if (Form1->isEnabled() == AboutBox->isVisible())
            Fail(QStringLiteral("Form1 %1 while the about box is %2")
                     .arg(Form1->isEnabled() ? "enabled" : "disabled", AboutBox->isVisible() ? "shown" : "hidden"));
        const bool one = ui_.RadioButton1->isChecked();
        if (one == ui_.RadioButton2->isChecked())
            Fail(QStringLiteral("both radio buttons %1").arg(one ? "checked" : "unchecked"));
        QRadioButton* checked = one ? static_cast<QRadioButton*>(ui_.RadioButton1) : ui_.RadioButton2;
        QRadioButton* other = one ? static_cast<QRadioButton*>(ui_.RadioButton2) : ui_.RadioButton1;
        // Tab must reach the checked button only, so the tab focus has to move along whenever the
        // choice changes.
        if (!(checked->focusPolicy() & Qt::TabFocus) || (other->focusPolicy() & Qt::TabFocus))
            Fail(QStringLiteral("the tab stop is not on the checked radio button alone: %1 checked, focus policies %2 "
                                "and %3")
                     .arg(checked->objectName())
                     .arg(int(ui_.RadioButton1->focusPolicy()))
                     .arg(int(ui_.RadioButton2->focusPolicy())));
        const QString tip =
            one ? QStringLiteral("Base alla quale convertire") : QStringLiteral("Base dalla quale convertire");
        if (ui_.ComboBox1->toolTip() != tip)
            Fail(QStringLiteral("the base list's tooltip is \"%1\" with %2 checked")
                     .arg(ui_.ComboBox1->toolTip(), checked->objectName()));
        if (ui_.Label3->text() != expectedLabel_)
            Fail(QStringLiteral("Label3 shows %1, the last conversion gave %2")
                     .arg(Shown(ui_.Label3->text()), Shown(expectedLabel_)));
        // The limit of 26 characters also holds for pastes, however long the pasted text was.
        if (ui_.ComboBox1->count() != 26 || ui_.ComboBox1->lineEdit()->text().size() > 26)
            Fail(QStringLiteral("the base list has %1 entries and a text of %2 characters")
                     .arg(ui_.ComboBox1->count())
                     .arg(ui_.ComboBox1->lineEdit()->text().size()));
    }

    Options options_;
    std::mt19937_64 rng_;
    // A stream of its own for the dialogs, so that the number of dialogs answered does not shift
    // the draws that choose the steps.
    std::mt19937_64 answerRng_;
    MainControls ui_;
    QTimer answerTimer_;
    // Becomes null when the dialog is deleted, so a new dialog at the same address is not mistaken
    // for the answered one.
    QPointer<TMessageDialog> answered_;
    Clock::time_point answeredAt_;
    // The dialogs answered since the last command was checked: answerDialogs adds to it,
    // afterEsegui and afterClose empty it.
    std::vector<DialogSeen> dialogs_;
    QString expectedLabel_;
    long conversions_ = 0;
    long messages_ = 0;
    long closeQuestions_ = 0;
    long aboutShown_ = 0;
    qsizetype largestNumber_ = 0;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    bool seeded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Each option takes a value, so a last argument standing alone is refused, whatever it is.
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        char* end = nullptr;
        if (arg == "--seed") {
            options.seed = std::strtoull(value, &end, 10);
            seeded = true;
        } else if (arg == "--steps") {
            options.steps = std::strtol(value, &end, 10);
        } else if (arg == "--seconds") {
            options.seconds = std::strtod(value, &end);
        } else if (arg == "--max-paste") {
            options.maxPaste = static_cast<int>(std::strtol(value, &end, 10));
        } else if (arg == "--hang-seconds") {
            options.hangSeconds = static_cast<int>(std::strtol(value, &end, 10));
        } else {
            return false;
        }
        // Refuses a value without a number and one with anything after it, such as "12x".
        if (end == value || *end != '\0')
            return false;
    }
    if (!seeded) {
        // Only asked without --seed. A non-empty variable comes before the random draw, which
        // joins two 32-bit numbers into one 64-bit seed, the first as the upper half.
        if (const char* env = std::getenv("CAMBIABASI_SOAK_SEED"); env && *env)
            options.seed = std::strtoull(env, nullptr, 10);
        else
            options.seed = std::random_device{}() * 0x100000000ULL + std::random_device{}();
    }
    // The paste limit must be at least 1 for the logarithm in pasteText, and a hang limit of 0
    // would let the watchdog end a run that is still working.
    return options.maxPaste >= 1 && options.steps >= 0 && options.hangSeconds > 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--seed N] [--steps N] [--seconds S] [--max-paste BYTES] [--hang-seconds S]\n",
                     argv[0]);
        return 2;
    }
    g_progress.seed = options.seed;
    std::printf("soak: seed %llu, %ld steps%s, pastes up to %d characters\n",
                static_cast<unsigned long long>(options.seed), options.steps,
                options.seconds > 0 ? qPrintable(QStringLiteral(" and %1 s").arg(options.seconds)) : "",
                options.maxPaste);
    // The failure paths leave by _exit, which does not flush stdout, so without this the seed line
    // could be lost.
    std::fflush(stdout);

    // Must come before the watchdog starts: the stored time is still 0, and measured from there
    // the first look could already report a hang.
    g_progress.alive();
    std::thread(Watchdog, options.hangSeconds).detach();
    // Registered before the program's start-up, so an exit during that is caught as well.
    std::atexit(ExitedEarly);

    // Qt sees only the program name, not the options of this run. QApplication keeps a reference
    // to the count, so the variable has to live as long as the application.
    int qtArgc = 1;
    RegisterPictures();
    TApplication& app = StartApplication(qtArgc, argv);
    CreateWindows(app);
    ShowMainWindow();
    if (!QTest::qWaitForWindowActive(Form1, 5000))
        Fail(QStringLiteral("the main window did not become active"));

    // The temporary Soak is gone at the end of this line, and its timer and connections with it,
    // before the windows are taken down.
    const int status = Soak(options).run();
    // Must be set before ExitProgram, or ExitedEarly would turn the passed run into a failure.
    g_progress.finished = true;
    // The windows go as the program's own end takes them.
    std::fflush(stdout);
    if (status == 0)
        ExitProgram();
    return status;
}
