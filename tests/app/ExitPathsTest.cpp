// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Every way the program ends, through a child process that runs the
// program's own start-up (LifecycleDriver): each ends with exit code 0, runs
// no close or hide handling of our windows on the ExitProgram paths, lets Qt
// finalise, and runs nothing placed after ExitProgram.

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <csignal>

#include <unistd.h>

namespace {

struct Run {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QStringList lines;
    QByteArray errors;
};

Run RunDriver(const QStringList& arguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QStringLiteral(LIFECYCLE_DRIVER), arguments);
    Run run;
    run.finished = child.waitForFinished(30000);
    if (!run.finished) {
        child.kill();
        child.waitForFinished();
    }
    run.status = child.exitStatus();
    run.code = child.exitCode();
    run.lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = child.readAllStandardError();
    if (run.code != 0 || run.status != QProcess::NormalExit)
        qWarning("driver stderr:\n%s", run.errors.constData());
    return run;
}

// True once the process catches signal: its handler is in place.
bool Catches(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (mask & (1ULL << (signal - 1))) != 0;
        }
    }
    return false;
}

// Once the started program has its SIGTERM handler in place, SIGTERM ends it
// at once with 0.
void ExpectZeroOnSigterm(QProcess& program)
{
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(Catches(program.processId(), SIGTERM) || program.state() == QProcess::NotRunning, 20000);
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    if (!program.waitForFinished(20000)) {
        program.kill();
        QFAIL("the program did not end on SIGTERM");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

} // namespace

class ExitPathsTest : public QObject {
    Q_OBJECT

private slots:
    void endsWithZeroAndRunsNothingOfOurs_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QStringList>("expected");  // lines that must appear, in this order
        QTest::addColumn<QStringList>("forbidden"); // line prefixes that must not appear

        const QStringList question{"shown", "dialog Confirm|Vuoi veramente uscire?", "qt finalised"};
        // On the ExitProgram paths no window of ours sees a close or a hide.
        const QStringList nothingOfOurs{"event ", "after "};

        // clang-format off
        QTest::newRow("frame close") << "frame-close" << QStringList{"shown", "event Close Form1", "qt finalised"}
                                     << QStringList{"event Close AboutBox", "event Hide AboutBox", "after "};
        QTest::newRow("frame close while the about box is shown")
            << "frame-close-with-about" << QStringList{"shown", "event Close Form1", "qt finalised"}
            << QStringList{"event Close AboutBox", "event Hide AboutBox", "after "};
        // The answered question closes as a dialog does; then nothing more.
        QTest::newRow("Close answered Yes by Enter")
            << "close-yes-enter" << question
            << QStringList{"event Close", "event Hide Form1", "event Hide AboutBox", "after "};
        QTest::newRow("SIGTERM while the Close question is open") << "sigterm-in-question" << question << nothingOfOurs;
        QTest::newRow("SIGHUP while the Close question is open") << "sighup-in-question" << question << nothingOfOurs;
        QTest::newRow("SIGTERM while the about box is shown")
            << "sigterm-with-about" << QStringList{"shown", "qt finalised"}
            << QStringList{"event Close", "event Hide Form1", "event Hide AboutBox", "after "};
        QTest::newRow("SIGTERM with the pop-up menu and a tooltip open")
            << "sigterm-with-menu-and-tooltip" << QStringList{"shown", "menu and tooltip open", "qt finalised"} << nothingOfOurs;
        // Ends while the conversion still works, before the command returns.
        QTest::newRow("SIGTERM during a long conversion")
            << "sigterm-in-long-conversion" << QStringList{"shown", "qt finalised"} << nothingOfOurs;
        QTest::newRow("session end while the Close question is open")
            << "session-end-in-question" << question << nothingOfOurs;
        QTest::newRow("event loop ends, main goes on to ExitProgram")
            << "loop-exit" << QStringList{"shown", "qt finalised"} << nothingOfOurs;
        // The control case: a command that does return says so.
        QTest::newRow("Close answered No, then frame close")
            << "close-no"
            << QStringList{"shown", "dialog Confirm|Vuoi veramente uscire?", "after SpeedButton1Click", "qt finalised"}
            << QStringList{"after ExitProgram"};
        // clang-format on
    }
    void endsWithZeroAndRunsNothingOfOurs()
    {
        QFETCH(QString, scenario);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, forbidden);

        const Run run = RunDriver({scenario});
        QVERIFY2(run.finished, "the program did not end");
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.code, 0);
        qsizetype from = 0;
        for (const QString& line : expected) {
            const qsizetype at = run.lines.indexOf(line, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(line, run.lines.join('\n'))));
            from = at + 1;
        }
        for (const QString& line : run.lines) {
            for (const QString& prefix : forbidden)
                QVERIFY2(!line.startsWith(prefix), qPrintable(QStringLiteral("unexpected \"%1\"").arg(line)));
        }
    }

    // Memory runs out for Esegui or a paste: an Italian message, the number
    // field and the result as they were, and the program goes on (to be
    // closed by its frame).
    void memoryRunsOutAndNothingIsLost_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("state");
        // clang-format off
        QTest::newRow("the number's bytes") << "number-beyond-memory"
                                            << "Memoria insufficiente per convertire il numero" << "state 40000000|1295";
        QTest::newRow("the engine's copy") << "conversion-beyond-memory"
                                           << "Memoria insufficiente per convertire il numero" << "state 8000000|1295";
        QTest::newRow("GMP's work") << "gmp-beyond-memory" << "Memoria insufficiente per convertire il numero"
                                    << "state 8000000|1295";
        QTest::newRow("a paste") << "paste-beyond-memory" << "Memoria insufficiente per completare l'operazione"
                                 << "state 2|1295";
        // clang-format on
    }
    void memoryRunsOutAndNothingIsLost()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, message);
        QFETCH(QString, state);
        const Run run = RunDriver({scenario});
        QVERIFY2(run.finished, "the program did not end");
        if (run.lines.contains(QStringLiteral("no cap under AddressSanitizer")))
            QSKIP("AddressSanitizer's allocator does not run out of memory as the program's does");
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.code, 0);
        const auto dialog = std::find_if(run.lines.cbegin(), run.lines.cend(),
                                         [](const QString& line) { return line.startsWith("dialog "); });
        QVERIFY2(dialog != run.lines.cend(), qPrintable(run.lines.join('\n')));
        QVERIFY2(dialog->endsWith(u'|' + message), qPrintable(*dialog));
        QVERIFY2(run.lines.contains(state), qPrintable(run.lines.join('\n')));
    }

    // A million base-36 digits under a sweep of caps, from too little room
    // for the conversion to enough for it and its result: at each the result
    // is shown whole with its accessible name, or the conversion's own
    // message says so and the number, the last result and its name stay;
    // the window paints after, the program goes on.
    void memoryRunsOutAtAnyCapAndNothingIsLost()
    {
        const QString converted = QStringLiteral("result 1556303|3167");
        QSet<bool> shown;
        for (const qint64 room : {8'000'000, 16'000'000, 17'000'000, 17'500'000, 18'000'000, 20'000'000, 32'000'000}) {
            const Run run = RunDriver({QStringLiteral("result-under-cap"), QString::number(room)});
            const QString where = QStringLiteral("room %1:\n%2").arg(room).arg(run.lines.join('\n'));
            QVERIFY2(run.finished, qPrintable(where));
            if (run.lines.contains(QStringLiteral("no cap under AddressSanitizer")))
                QSKIP("AddressSanitizer's allocator does not run out of memory as the program's does");
            QCOMPARE(run.status, QProcess::NormalExit);
            QCOMPARE(run.code, 0);
            QVERIFY2(run.lines.contains(QStringLiteral("repainted")), qPrintable(where));
            const bool result = run.lines.contains(converted);
            shown.insert(result);
            if (result) {
                QVERIFY2(run.lines.contains(QStringLiteral("status name 3167")), qPrintable(where));
                QVERIFY2(run.lines.filter(QStringLiteral("dialog ")).isEmpty(), qPrintable(where));
            } else {
                QVERIFY2(
                    run.lines.contains(QStringLiteral("dialog Error|Memoria insufficiente per convertire il numero")),
                    qPrintable(where));
                QVERIFY2(run.lines.contains(QStringLiteral("result 4|1295")), qPrintable(where));
                QVERIFY2(run.lines.contains(QStringLiteral("status name 1295")), qPrintable(where));
            }
        }
        // The sweep reaches both sides of the line.
        QCOMPARE(shown.size(), 2);
    }

    // The shipping program itself, started with arguments Qt would take as
    // its own options, ends with 0 on the session's SIGTERM.
    void programEndsWithZeroOnSigterm()
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(
            QStringLiteral(CAMBIABASI_PROGRAM),
            {QStringLiteral("-reverse"), QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("foo")});
        ExpectZeroOnSigterm(program);
    }

    // With its standard error a pipe nobody reads (`cambiabasi 2>&1 | true`)
    // the program lives on through Qt's start-up messages and still ends with
    // 0 on SIGTERM.
    void programOutlivesAClosedStandardError()
    {
        int pipeFds[2];
        QVERIFY(::pipe(pipeFds) == 0);
        ::close(pipeFds[0]);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt writes where it looks for plugins while the application object
        // is made, before the program's own code runs.
        env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
        program.setProcessEnvironment(env);
        const int writeEnd = pipeFds[1];
        program.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDERR_FILENO); });
        program.start(QStringLiteral(CAMBIABASI_PROGRAM), QStringList());
        ::close(writeEnd);
        ExpectZeroOnSigterm(program);
    }

    // Qt's own options among the arguments change nothing: Qt sees only the
    // program's name.
    void argumentsChangeNothing()
    {
        const Run plain = RunDriver({QStringLiteral("args")});
        const Run withArguments =
            RunDriver({QStringLiteral("args"), QStringLiteral("-reverse"), QStringLiteral("-style"),
                       QStringLiteral("fusion"), QStringLiteral("foo")});
        QCOMPARE(plain.code, 0);
        QCOMPARE(withArguments.code, 0);
        const auto argsLine = [](const Run& run) {
            for (const QString& line : run.lines) {
                if (line.startsWith("args "))
                    return line;
            }
            return QString();
        };
        // One argument, left to right, the 32 x 32 application icon loaded.
        QVERIFY2(argsLine(plain).startsWith("args 1 rtl=0 icon=1 "), qPrintable(argsLine(plain)));
        QCOMPARE(argsLine(withArguments), argsLine(plain));
    }
};

QTEST_GUILESS_MAIN(ExitPathsTest)
#include "ExitPathsTest.moc"
