// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The result label with results too long for the window, on the real main
// window (offscreen): one repaint of the label, with and without its whole
// text selected, against a plain QLabel at the same place showing the same
// beginning and ellipsis; and the first showing of the tooltip that holds
// the whole result, from the help event to the tip painted, against Qt
// showing the same finished text.

#include "bench/startup/RandomDigits.h"
#include "bench/startup/ShownWindows.h"
#include "platform/controls/TLabel.h"
#include "tests/support/Named.h"
#include "tests/support/ProgramWindows.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <benchmark/benchmark.h>


namespace {

struct Window : ShownWindows {
    ~Window() { QToolTip::hideText(); }
};

QWidget* ShownToolTip()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return top;
    return nullptr;
}

// One synchronous repaint of the result label holding state.range(0) digits.
void BM_RepaintLongResult(benchmark::State& state)
{
    Window window;
    TLabel* label = Named<TLabel>(Form1, "Label3");
    label->setText(RandomDigits(state.range(0), 10, 1));
    QCoreApplication::processEvents();
    for (auto _ : state)
        label->repaint();
}
BENCHMARK(BM_RepaintLongResult)->Arg(63)->Arg(1'000)->Arg(1'000'000)->Arg(1'556'302)->Unit(benchmark::kMicrosecond);

void BM_RepaintLongResultSelected(benchmark::State& state)
{
    Window window;
    TLabel* label = Named<TLabel>(Form1, "Label3");
    label->setText(RandomDigits(state.range(0), 10, 1));
    label->setSelection(0, label->text().size());
    QCoreApplication::processEvents();
    for (auto _ : state)
        label->repaint();
}
BENCHMARK(BM_RepaintLongResultSelected)->Arg(63)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// The floor: a plain QLabel in the result font at the label's place, showing
// what the result label shows of a long result.
void BM_RepaintPlainLabelSameLook(benchmark::State& state)
{
    Window window;
    TLabel* result = Named<TLabel>(Form1, "Label3");
    result->setText(RandomDigits(1'000'000, 10, 1));
    QLabel plain(result->parentWidget());
    plain.setFont(result->font());
    plain.setAutoFillBackground(true);
    // A thousand digits are far more than the room holds.
    plain.setText(QFontMetrics(result->font()).elidedText(result->text().left(1000), Qt::ElideRight, result->width()));
    plain.setGeometry(result->geometry());
    result->hide();
    plain.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        plain.repaint();
}
BENCHMARK(BM_RepaintPlainLabelSameLook)->Unit(benchmark::kMicrosecond);

// Shows the tooltip of the result label as resting the pointer on it does
// (a help event through the window) and paints it; gives the tip.
QWidget* ShowLabelTip(TLabel* label)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(20, 10), label->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(label, &help);
    QWidget* tip = ShownToolTip();
    if (tip)
        tip->repaint();
    return tip;
}

void HideToolTip()
{
    QToolTip::hideText();
    while (QToolTip::isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The tooltip's first showing for a result of state.range(0) digits: a new
// result each time, so that nothing of the last one's tip is reused.
void BM_ToolTipFirstShowing(benchmark::State& state)
{
    Window window;
    TLabel* label = Named<TLabel>(Form1, "Label3");
    const QString texts[] = {RandomDigits(state.range(0), 10, 2), RandomDigits(state.range(0), 10, 3)};
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HideToolTip();
        label->setText(texts[i++ & 1]);
        state.ResumeTiming();
        if (!ShowLabelTip(label))
            state.SkipWithError("no tooltip showed");
    }
}
BENCHMARK(BM_ToolTipFirstShowing)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor: Qt showing and painting the same finished text.
void BM_ToolTipQtSameText(benchmark::State& state)
{
    Window window;
    TLabel* label = Named<TLabel>(Form1, "Label3");
    const QString texts[] = {RandomDigits(state.range(0), 10, 2), RandomDigits(state.range(0), 10, 3)};
    QString tips[2];
    for (int k = 0; k < 2; ++k) {
        label->setText(texts[k]);
        tips[k] = label->wholeTextTip();
    }
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HideToolTip();
        const QString& tip = tips[i++ & 1];
        state.ResumeTiming();
        QToolTip::showText(label->mapToGlobal(QPoint(18, label->height() - 16)), tip, label);
        if (QWidget* shown = ShownToolTip())
            shown->repaint();
        else
            state.SkipWithError("no tooltip showed");
    }
}
BENCHMARK(BM_ToolTipQtSameText)->Arg(1'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

CAMBIABASI_WINDOW_BENCHMARK_MAIN()
