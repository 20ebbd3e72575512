// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The result label with results too long for the window, on the real main
// window (offscreen): one repaint of the label, with and without its whole
// text selected, against a plain QLabel at the same place showing the same
// beginning and ellipsis; and the first showing of the tooltip that holds
// the whole result, from the help event to the tip painted, against Qt
// showing the same finished text.
//
// Then reaching a long result by mouse and keyboard: a click that gives the
// label the focus, a double-click that selects it all (and offers it as the
// primary selection), Ctrl+C of the whole result, each with the growth of
// the resident memory over the runs beside the time; and the same click on
// a plain QLabel that takes the focus, as Qt handles it.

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
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>

#include <unistd.h>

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

// The process's resident memory in MiB.
double ResidentMiB()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs gesture on the label holding state.range(0) digits, the focus
// elsewhere before each run; reports how much the resident memory grew.
template <typename Gesture>
void RunGesture(benchmark::State& state, Gesture gesture)
{
    Window window;
    TLabel* label = Form1->findChild<TLabel*>(QStringLiteral("Label3"));
    QWidget* field = Form1->findChild<QWidget*>(QStringLiteral("Edit1"));
    label->setText(RandomDigits(state.range(0), 10, 5));
    QCoreApplication::processEvents();
    const QPoint at = label->mapTo(Form1, QPoint(20, 10));
    const double before = ResidentMiB();
    for (auto _ : state) {
        state.PauseTiming();
        field->setFocus();
        label->clearSelection();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        gesture(*label, at);
        QCoreApplication::processEvents();
    }
    state.counters["grew_MiB"] = ResidentMiB() - before;
}

void BM_ClickLongResult(benchmark::State& state)
{
    RunGesture(state, [](TLabel&, QPoint at) {
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    });
}
BENCHMARK(BM_ClickLongResult)->Arg(63)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DoubleClickLongResult(benchmark::State& state)
{
    RunGesture(state, [](TLabel&, QPoint at) {
        QTest::mouseDClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    });
}
BENCHMARK(BM_DoubleClickLongResult)
    ->Arg(63)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A click to give the label the focus, Ctrl+A and Ctrl+C: the whole result
// to the clipboard.
void BM_CopyLongResult(benchmark::State& state)
{
    RunGesture(state, [](TLabel& label, QPoint at) {
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::keyClick(&label, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&label, Qt::Key_C, Qt::ControlModifier);
    });
}
BENCHMARK(BM_CopyLongResult)->Arg(63)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the click costs when Qt is left to handle it: a plain QLabel in the
// result font at the label's place, holding the same text, taking the focus
// on a click as the result label does (Qt then lays the whole text out).
void BM_ClickPlainQLabelSameText(benchmark::State& state)
{
    Window window;
    TLabel* result = Form1->findChild<TLabel*>(QStringLiteral("Label3"));
    QWidget* field = Form1->findChild<QWidget*>(QStringLiteral("Edit1"));
    auto* plain = new QLabel(result->parentWidget());
    plain->setFont(result->font());
    plain->setFocusPolicy(Qt::ClickFocus);
    plain->setGeometry(result->geometry());
    result->hide();
    plain->show();
    const QPoint at = plain->mapTo(Form1, QPoint(20, 10));
    const double before = ResidentMiB();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new text each time: Qt keeps its layout of the last one.
        plain->setText(RandomDigits(state.range(0), 10, 6 + i++));
        field->setFocus();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    state.counters["grew_MiB"] = ResidentMiB() - before;
    delete plain;
}
BENCHMARK(BM_ClickPlainQLabelSameText)->Arg(63)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

CAMBIABASI_WINDOW_BENCHMARK_MAIN()
