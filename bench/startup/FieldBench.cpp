// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The number field with long texts, against a plain QLineEdit doing the same
// work in the same window, font and size (offscreen):
//
//  - keystroke to painted: a digit typed at the end of the text, or taken
//    away again with Backspace (the two alternate, so the length stays), until
//    the field has painted the change;
//  - paste to painted: the whole text selected, then Ctrl+V of a text of the
//    same length, until the field has painted;
//  - idle: ten seconds of the window left alone with the focus in the field,
//    its caret blinking; the processor time is what the field costs.
//
// Each at 100 characters (an ordinary number, where the field must keep up
// with a plain line edit), 10^3, 10^5 and 10^6.

#include "bench/startup/RandomDigits.h"
#include "platform/controls/TEdit.h"
#include "tests/support/Named.h"
#include "tests/support/PaintCounter.h"
#include "tests/support/ProgramWindows.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>

namespace {

// The main window with its number field, or a plain QLineEdit in its place
// (same geometry and font, the number field hidden).
struct Field {
    explicit Field(bool plain)
    {
        TEdit* edit = Named<TEdit>(Form1, "Edit1");
        if (plain) {
            auto* line = new QLineEdit(edit->parentWidget());
            line->setMaxLength(std::numeric_limits<int>::max());
            line->setFont(edit->font());
            line->setGeometry(edit->geometry());
            line->setContextMenuPolicy(Qt::NoContextMenu);
            edit->hide();
            widget = line;
            setText = [line](const QString& text) { line->setText(text); };
            selectAll = [line] { line->selectAll(); };
            length = [line] { return line->text().size(); };
        } else {
            widget = edit;
            setText = [edit](const QString& text) { edit->setText(text); };
            selectAll = [edit] { edit->selectAll(); };
            length = [edit] { return edit->text().size(); };
        }
        ShowMainWindow();
        if (!QTest::qWaitForWindowExposed(Form1))
            qFatal("the main window was not exposed");
        widget->installEventFilter(&counter);
    }
    // The field focused by a click, holding `text` with the caret at its end.
    void focusWith(const QString& text)
    {
        setText(text);
        widget->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(widget, Qt::Key_End);
        QCoreApplication::processEvents();
    }
    void waitForPaint(int before)
    {
        while (counter.paints == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    ProgramWindows windows;
    QWidget* widget = nullptr;
    std::function<void(const QString&)> setText;
    std::function<void()> selectAll;
    std::function<qsizetype()> length;
    PaintCounter counter;
};

// The caret stands still in the timed rows, so that no blink lands in some
// runs and not in others.
struct SteadyCaret {
    SteadyCaret()
        : flashTime(QApplication::cursorFlashTime())
    {
        QApplication::setCursorFlashTime(0);
    }
    ~SteadyCaret() { QApplication::setCursorFlashTime(flashTime); }
    int flashTime;
};

void Keystroke(benchmark::State& state, bool plain)
{
    SteadyCaret steady;
    Field field(plain);
    field.focusWith(RandomDigits(state.range(0), 36, 1));
    int i = 0;
    for (auto _ : state) {
        const int before = field.counter.paints;
        QTest::keyClick(field.widget, (i++ & 1) ? Qt::Key_Backspace : Qt::Key_5);
        field.waitForPaint(before);
    }
    if (field.length() != state.range(0) + (i & 1))
        state.SkipWithError("the keys did not reach the field");
}

void Paste(benchmark::State& state, bool plain)
{
    SteadyCaret steady;
    Field field(plain);
    field.focusWith(RandomDigits(state.range(0), 36, 1));
    QGuiApplication::clipboard()->setText(RandomDigits(state.range(0), 36, 2));
    for (auto _ : state) {
        state.PauseTiming();
        field.selectAll();
        QCoreApplication::processEvents();
        const int before = field.counter.paints;
        state.ResumeTiming();
        QTest::keyClick(field.widget, Qt::Key_V, Qt::ControlModifier);
        field.waitForPaint(before);
    }
    if (field.length() != state.range(0))
        state.SkipWithError("the paste did not reach the field");
}

// Processor time over ten seconds of an idle window, the caret blinking;
// the event loop waits for its events as the program's does.
void Idle(benchmark::State& state, bool plain)
{
    Field field(plain);
    field.focusWith(RandomDigits(state.range(0), 36, 1));
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["paints"] = field.counter.paints;
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}

// One run of ten seconds, timed by the clock; the processor time is the
// whole process's.
void IdleRun(benchmark::internal::Benchmark* b)
{
    Sizes(b);
    b->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();
}

BENCHMARK_CAPTURE(Keystroke, NumberField, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Keystroke, PlainLineEdit, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Paste, NumberField, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Paste, PlainLineEdit, true)->Apply(Sizes);
BENCHMARK_CAPTURE(Idle, NumberField, false)->Apply(IdleRun);
BENCHMARK_CAPTURE(Idle, PlainLineEdit, true)->Apply(IdleRun);

} // namespace

CAMBIABASI_WINDOW_BENCHMARK_MAIN()
