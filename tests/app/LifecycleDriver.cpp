// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's start-up, step for step as in main(), with one scenario on
// top that acts from inside the event loop as a user or the desktop session
// would. It is a test program: the shipping binary has no such hooks.
//
//     LifecycleDriver <scenario> [arguments the program should ignore...]
//     LifecycleDriver result-under-cap <bytes of room>
//
// It reports on standard output, one line each, for ExitPathsTest:
//   shown                          the main window is up and active
//   args <n> rtl=<0|1> icon=<0|1> style=<s>
//                                  what Qt made of the command line; the icon
//   dialog <caption>|<text>        a modal dialog opened
//   event <Close|Hide> <name>      such an event reached one of our windows
//   after <call>                   a call that must not return returned
//   qt finalised                   Qt's post routines ran
//   state <length>|<result>        the number field's length and the result
//   result <length>|<first four>   the result label's text; its accessible
//   status name <first four>       name; "repainted" once it painted again
// and exits with the program's own exit code.

#include "app/Startup.h"
#include "platform/application/Application.h"
#include "platform/application/ProgramEnd.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "tests/support/Named.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ADDRESS_SANITIZER
#define ADDRESS_SANITIZER 0
#endif

namespace {

class EventProbe;
EventProbe* g_probe = nullptr;
// What follows the scenario's name on the command line, which Qt never sees.
QString g_scenarioArgument;

void Say(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// Reports close and hide events that reach our windows: each is a moment at
// which one of the program's handlers could run. Installed on each window
// itself, so it sees what the window's own handlers would see (after Qt's
// own filters, such as the one that keeps a dialog's done() from looking
// like a close by the frame).
class EventProbe : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QString name = watched->objectName();
        const bool ours = watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
            (name == "Form1" || name == "AboutBox" || name == "MessageDialog");
        if (ours && event->type() == QEvent::Close)
            Say("event Close " + name);
        if (ours && event->type() == QEvent::Hide)
            Say("event Hide " + name);
        return false;
    }
};

// Calls then() once condition() holds, looking every 10 ms.
void When(std::function<bool()> condition, std::function<void()> then)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, condition, then] {
        if (!condition())
            return;
        timer->stop();
        timer->deleteLater();
        then();
    });
    timer->start(10);
}

QDialog* OpenDialog()
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
}

// Once a modal dialog is open: report it, then act on it.
void OnDialog(std::function<void(QDialog&)> act)
{
    When([] { return OpenDialog() != nullptr; },
         [act] {
             QDialog& dialog = *OpenDialog();
             dialog.installEventFilter(g_probe);
             const auto* text = dialog.findChild<QWidget*>(QStringLiteral("Message"));
             Say(QStringLiteral("dialog %1|%2")
                     .arg(dialog.windowTitle(), text ? text->property("text").toString() : QString()));
             act(dialog);
         });
}

void PressOnDialog(QDialog& dialog, Qt::Key key)
{
    QWidget* target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

void CloseByFrame(QWidget* window)
{
    // What the close box sends: a close request through the platform window.
    window->windowHandle()->close();
}

void CloseCommand()
{
    Form1->SpeedButton1Click();
    Say("after SpeedButton1Click");
}

// Base 36 towards base 10, "ZZ" converted so that the result label holds
// "1295", then number in the field.
void EnterAfterAResult(const QString& number)
{
    auto* edit = Named<TEdit>(Form1, "Edit1");
    Named<QAbstractButton>(Form1, "RadioButton2")->click();
    Named<TComboBox>(Form1, "ComboBox1")->setText(QStringLiteral("36"));
    Form1->ComboBox1Change();
    edit->setText(QStringLiteral("ZZ"));
    Form1->BitBtn1Click();
    edit->setText(number);
}

void SayState()
{
    Say(QStringLiteral("state %1|%2")
            .arg(Named<TEdit>(Form1, "Edit1")->text().size())
            .arg(Named<QLabel>(Form1, "Label3")->text()));
}

// AddressSanitizer's allocator dies when the system refuses it memory, where
// the program's throws std::bad_alloc: under it a scenario with a cap ends at
// once, before any leak check (the windows are still up).
void EndIfSanitized()
{
#if ADDRESS_SANITIZER
    Say(QStringLiteral("no cap under AddressSanitizer"));
    std::_Exit(3);
#endif
}

// From now on the process has room for only `bytes` more of address space,
// as under `ulimit -v` or `prlimit --as`.
void CapMemory(qint64 bytes)
{
    qint64 used = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                used = line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    const rlimit cap{rlim_t(used + bytes), RLIM_INFINITY};
    if (used == 0 || ::setrlimit(RLIMIT_AS, &cap) != 0) {
        Say(QStringLiteral("no cap"));
        std::exit(3);
    }
}

// Each scenario starts once the main window is shown and active.
void RunScenario(const QString& scenario)
{
    if (scenario == "frame-close") {
        CloseByFrame(Form1);
    } else if (scenario == "frame-close-with-about") {
        Form1->About1Click();
        When([] { return AboutBox->isVisible(); }, [] { CloseByFrame(Form1); });
    } else if (scenario == "close-yes-enter") {
        OnDialog([](QDialog& d) { PressOnDialog(d, Qt::Key_Return); });
        CloseCommand();
    } else if (scenario == "close-no") {
        OnDialog([](QDialog& d) { PressOnDialog(d, Qt::Key_N); });
        CloseCommand();
        CloseByFrame(Form1);
    } else if (scenario == "sigterm-in-question" || scenario == "sighup-in-question") {
        const int signal = scenario == "sigterm-in-question" ? SIGTERM : SIGHUP;
        OnDialog([signal](QDialog&) { std::raise(signal); });
        CloseCommand();
    } else if (scenario == "sigterm-with-about") {
        Form1->About1Click();
        When([] { return AboutBox->isVisible(); }, [] { std::raise(SIGTERM); });
    } else if (scenario == "sigterm-with-menu-and-tooltip") {
        // Windows of Qt's own open too: the pop-up menu and a tooltip.
        Form1->showPopupMenu(Form1->mapToGlobal(QPoint(50, 50)));
        When([] { return Named<QMenu>(Form1, "PopupMenu1")->isVisible(); },
             [] {
                 QMenu* menu = Named<QMenu>(Form1, "PopupMenu1");
                 QToolTip::showText(menu->mapToGlobal(QPoint(10, 10)), QStringLiteral("Esegue il calcolo"), menu);
                 When([] { return QToolTip::isVisible(); },
                      [] {
                          Say("menu and tooltip open");
                          std::raise(SIGTERM);
                      });
             });
    } else if (scenario == "session-end-in-question") {
        // What the X session manager's "die" message becomes in Qt.
        OnDialog([](QDialog&) {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
            Say("after session end");
        });
        CloseCommand();
    } else if (scenario == "sigterm-in-long-conversion") {
        // Esegui on a million base-36 digits; the session ends while it works.
        EnterAfterAResult(QString(1'000'000, u'Z'));
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        Form1->BitBtn1Click();
        Say("after BitBtn1Click");
    } else if (scenario == "number-beyond-memory" || scenario == "conversion-beyond-memory" ||
               scenario == "gmp-beyond-memory") {
        // Too little memory for the number's bytes, for the engine's copy of
        // them, or (beside the bytes, the copy and a thread's stack) for
        // GMP's work on that copy.
        EndIfSanitized();
        const bool number = scenario == "number-beyond-memory";
        const qsizetype length = number ? 40'000'000 : 8'000'000;
        EnterAfterAResult(QString(length, u'Z'));
        OnDialog([](QDialog& d) { PressOnDialog(d, Qt::Key_Return); });
        CapMemory(number                                       ? 32'000'000
                      : scenario == "conversion-beyond-memory" ? length + 4'000'000
                                                               : 2 * length + 14'000'000);
        Form1->BitBtn1Click();
        SayState();
        CloseByFrame(Form1);
    } else if (scenario == "result-under-cap") {
        // A million base-36 digits converted with only `room` bytes more of
        // address space: the result shown whole, or the conversion's message
        // with the number and the last result kept; the window paints after.
        EndIfSanitized();
        const qint64 room = g_scenarioArgument.toLongLong();
        EnterAfterAResult(QString(1'000'000, u'Z'));
        OnDialog([](QDialog& d) { PressOnDialog(d, Qt::Key_Return); });
        CapMemory(room);
        Form1->BitBtn1Click();
        auto* label = Named<QLabel>(Form1, "Label3");
        Say(QStringLiteral("result %1|%2").arg(label->text().size()).arg(label->text().left(4)));
        QAccessibleInterface* status = QAccessible::queryAccessibleInterface(label);
        Say(QStringLiteral("status name %1").arg(status ? status->text(QAccessible::Name).left(4) : QString()));
        label->repaint();
        Say(QStringLiteral("repainted"));
        CloseByFrame(Form1);
    } else if (scenario == "paste-beyond-memory") {
        EndIfSanitized();
        EnterAfterAResult(QStringLiteral("12"));
        QGuiApplication::clipboard()->setText(QString(40'000'000, u'7'));
        auto* edit = Named<TEdit>(Form1, "Edit1");
        edit->setFocus();
        OnDialog([](QDialog& d) { PressOnDialog(d, Qt::Key_Return); });
        CapMemory(32'000'000);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        SayState();
        CloseByFrame(Form1);
    } else if (scenario == "loop-exit") {
        // The loop ends by itself; main() goes on to ExitProgram.
        QCoreApplication::exit(0);
    } else if (scenario == "args") {
        Say(QStringLiteral("args %1 rtl=%2 icon=%3 style=%4")
                .arg(QCoreApplication::arguments().size())
                .arg(QGuiApplication::isRightToLeft() ? 1 : 0)
                .arg(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)) ? 1 : 0)
                .arg(QApplication::style()->name()));
        CloseByFrame(Form1);
    } else {
        Say("unknown scenario " + scenario);
        std::exit(2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const QString scenario = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    g_scenarioArgument = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    qAddPostRoutine([] { Say("qt finalised"); });

    RegisterPictures();
    TApplication& app = StartApplication(argc, argv);
    EventProbe probe;
    g_probe = &probe;
    CreateWindows(app);
    Form1->installEventFilter(&probe);
    AboutBox->installEventFilter(&probe);
    ShowMainWindow();
    When([] { return QApplication::activeWindow() == Form1; },
         [scenario] {
             Say("shown");
             RunScenario(scenario);
         });
    app.exec();
    ExitProgram();
    Say("after ExitProgram");
}
