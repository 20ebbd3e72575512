// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Esegui as the user feels it: from the Enter key in the number field to the
// result label repainted with the new text, on the real main window
// (offscreen). Two inputs alternate so that every run changes the label and
// so has to repaint it. The floor, "empty command", is the same key and
// repaint without a conversion: a key the window ignores, then the label's
// text changed by hand.
//
// Esegui on a million base-36 digits also gives the longest time the window
// goes without a turn of its event loop while the conversion works.
//
// Also the cost of one repaint of the whole window with the number field or
// the result label holding a very long text, of one repaint of the label
// alone, of one blink of the caret in a field with a million characters, and
// the processor time that such a field takes while the window sits idle.

#include "bench/startup/RandomDigits.h"
#include "bench/startup/ShownWindows.h"
#include "conversion/BaseConversion.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TRadioButton.h"
#include "platform/text/AnsiText.h"
#include "tests/support/Named.h"
#include "tests/support/PaintCounter.h"
#include "tests/support/ProgramWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

struct Window : ShownWindows {
    Window() { label->installEventFilter(&counter); }
    void setBase(const QString& base, bool fromDecimal)
    {
        Named<TRadioButton>(Form1, fromDecimal ? "RadioButton1" : "RadioButton2")->click();
        QLineEdit* baseText = Named<TComboBox>(Form1, "ComboBox1")->lineEdit();
        baseText->setFocus();
        QTest::keyClick(baseText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(baseText, base);
    }
    // Processes events until the label has painted again.
    void waitForLabelPaint(int before)
    {
        while (counter.paints == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    TEdit* edit = Named<TEdit>(Form1, "Edit1");
    TLabel* label = Named<TLabel>(Form1, "Label3");
    PaintCounter counter;
};

void RunEsegui(benchmark::State& state, const QString& base, bool fromDecimal, const QString& a, const QString& b)
{
    // The caret stands still: with a million characters in the field each
    // blink is a repaint of it that would land in some runs and not in
    // others. Its cost has rows of its own below.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    Window window;
    window.setBase(base, fromDecimal);
    TEdit* edit = window.edit;
    edit->setFocus();
    const QString* inputs[] = {&a, &b};
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit->setText(*inputs[i++ & 1]);
        QCoreApplication::processEvents();
        const int before = window.counter.paints;
        state.ResumeTiming();
        QTest::keyClick(edit, Qt::Key_Return);
        window.waitForLabelPaint(before);
    }
    QApplication::setCursorFlashTime(flashTime);
}

void BM_EmptyCommand(benchmark::State& state)
{
    Window window;
    TEdit* edit = window.edit;
    edit->setFocus();
    const QString texts[] = {QStringLiteral("FF"), QStringLiteral("FE")};
    int i = 0;
    for (auto _ : state) {
        const int before = window.counter.paints;
        QTest::keyClick(edit, Qt::Key_Shift);
        window.label->setText(texts[i++ & 1]);
        window.waitForLabelPaint(before);
    }
}
BENCHMARK(BM_EmptyCommand)->Unit(benchmark::kMicrosecond);

void BM_EseguiEveryday(benchmark::State& state)
{
    RunEsegui(state, QStringLiteral("16"), true, QStringLiteral("255"), QStringLiteral("254"));
}
BENCHMARK(BM_EseguiEveryday)->Unit(benchmark::kMicrosecond);

void BM_EseguiMillionDecimalDigits(benchmark::State& state)
{
    // Zeros before the largest value: read whole, converted to base 36.
    const QString zeros(1'000'000 - 10, QLatin1Char('0'));
    RunEsegui(state, QStringLiteral("36"), true, zeros + QStringLiteral("2147483647"),
              zeros + QStringLiteral("2147483646"));
}
BENCHMARK(BM_EseguiMillionDecimalDigits)->Unit(benchmark::kMillisecond);

void BM_EseguiMillionBase36Digits(benchmark::State& state)
{
    // A million base-36 digits to their exact decimal value: 1.56 million
    // digits in the label.
    const QString a = RandomDigits(1'000'000, 36, 1);
    QString b = a;
    b[b.size() - 1] = b[b.size() - 1] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    RunEsegui(state, QStringLiteral("36"), false, a, b);
}
BENCHMARK(BM_EseguiMillionBase36Digits)->Unit(benchmark::kMillisecond)->Iterations(6);

// How long the window goes unanswered during Esegui on a million base-36
// digits: the longest time between two turns of its event loop (a timer of
// 1 ms counts them), from the click to the result set. The conversion runs
// beside the window, so this is a few milliseconds, not the command's time.
void BM_EseguiMillionBase36DigitsLongestGap(benchmark::State& state)
{
    Window window;
    window.setBase(QStringLiteral("36"), false);
    auto* edit = Form1->findChild<TEdit*>(QStringLiteral("Edit1"));
    auto* esegui = Form1->findChild<QAbstractButton*>(QStringLiteral("BitBtn1"));
    edit->setText(RandomDigits(1'000'000, 36, 1));
    QElapsedTimer clock;
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    double worst = 0;
    for (auto _ : state) {
        tick.start();
        clock.start();
        last = 0;
        longest = 0;
        esegui->click();
        longest = std::max(longest, clock.nsecsElapsed() - last);
        tick.stop();
        worst = std::max(worst, longest / 1e6);
    }
    state.counters["longest_gap_ms"] = worst;
}
BENCHMARK(BM_EseguiMillionBase36DigitsLongestGap)->Unit(benchmark::kMillisecond)->Iterations(6);

// The conversion alone on the same number: what the row above spends beyond
// this is the window's.
void BM_ConvertMillionBase36Digits(benchmark::State& state)
{
    const std::string number = ToAnsi(RandomDigits(1'000'000, 36, 1));
    const MessageSink ignore = [](DialogKind, std::string_view) {};
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertNumber(number, "36", ConversionMode::BaseToDecimal, ignore));
}
BENCHMARK(BM_ConvertMillionBase36Digits)->Unit(benchmark::kMillisecond)->Iterations(6);

// The label alone: its text set to 1.56 million digits (as the command above
// leaves it) and painted, without the conversion.
void BM_LabelMillionDigits(benchmark::State& state)
{
    Window window;
    const QString a = RandomDigits(1'556'302, 10, 4);
    QString b = a;
    b[b.size() - 1] = b[b.size() - 1] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const QString* texts[] = {&a, &b};
    int i = 0;
    for (auto _ : state) {
        const int before = window.counter.paints;
        window.label->setText(*texts[i++ & 1]);
        window.waitForLabelPaint(before);
    }
}
BENCHMARK(BM_LabelMillionDigits)->Unit(benchmark::kMillisecond)->Iterations(6);

// One synchronous repaint of the whole window.
void RunRepaint(benchmark::State& state, const QString& number, const QString& label)
{
    Window window;
    window.edit->setText(number);
    window.label->setText(label);
    QCoreApplication::processEvents();
    for (auto _ : state)
        Form1->repaint();
}

void BM_RepaintEveryday(benchmark::State& state)
{
    RunRepaint(state, QStringLiteral("255"), QStringLiteral("FF"));
}
BENCHMARK(BM_RepaintEveryday)->Unit(benchmark::kMicrosecond);

void BM_RepaintMillionCharacterField(benchmark::State& state)
{
    RunRepaint(state, RandomDigits(1'000'000, 36, 2), QStringLiteral("FF"));
}
BENCHMARK(BM_RepaintMillionCharacterField)->Unit(benchmark::kMillisecond);

// Qt sends the labels no paint event for a repaint of the whole window (they
// keep what they drew), so this row does not draw the digits; the next one
// does.
void BM_RepaintMillionCharacterLabel(benchmark::State& state)
{
    RunRepaint(state, QStringLiteral("255"), RandomDigits(1'556'302, 10, 3));
}
BENCHMARK(BM_RepaintMillionCharacterLabel)->Unit(benchmark::kMillisecond);

// One synchronous repaint of the result label holding 1.56 million digits,
// as when the window is uncovered.
void BM_RepaintLabelAloneMillionDigits(benchmark::State& state)
{
    Window window;
    window.label->setText(RandomDigits(1'556'302, 10, 3));
    QCoreApplication::processEvents();
    const int before = window.counter.paints;
    for (auto _ : state)
        window.label->repaint();
    if (window.counter.paints == before)
        state.SkipWithError("the label was not painted");
}
BENCHMARK(BM_RepaintLabelAloneMillionDigits)->Unit(benchmark::kMillisecond);

// The number field of the window in hand, holding a million characters and
// the focus, its caret blinking.
TEdit* FocusMillionCharacterField()
{
    TEdit* edit = Named<TEdit>(Form1, "Edit1");
    edit->setText(RandomDigits(1'000'000, 36, 2));
    edit->setFocus();
    QCoreApplication::processEvents();
    return edit;
}

// What one blink of the caret costs in a focused field holding a million
// characters: a repaint of the caret's rectangle.
void BM_CaretBlinkMillionCharacterField(benchmark::State& state)
{
    Window window;
    TEdit* edit = FocusMillionCharacterField();
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    for (auto _ : state)
        edit->repaint(caret);
}
BENCHMARK(BM_CaretBlinkMillionCharacterField)->Unit(benchmark::kMillisecond);

// One second of the window left alone with the focus in a field holding a
// million characters: the processor time is what the caret's blinking takes.
void BM_IdleSecondMillionCharacterField(benchmark::State& state)
{
    Window window;
    FocusMillionCharacterField();
    for (auto _ : state)
        QTest::qWait(1000);
}
BENCHMARK(BM_IdleSecondMillionCharacterField)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

CAMBIABASI_WINDOW_BENCHMARK_MAIN()
