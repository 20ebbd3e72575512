// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object: the title rule, what Qt makes of the command line,
// the name the desktop knows the program by, and the error box for an
// exception that escapes a handler. The program's end (ExitProgram, the
// signal bridge) is tested through a child process in tests/app.

#include "platform/application/Application.h"
#include "platform/application/ProgramTitle.h"
#include "tests/support/DialogWatch.h"

#include <QTest>
#include <QWindow>

#include <new>
#include <stdexcept>

namespace {

// Throws from its event handler, as a faulty handler of the program would.
class FaultyReceiver : public QObject {
public:
    static QEvent::Type Throw() { return QEvent::Type(QEvent::User + 1); }
    static QEvent::Type Count() { return QEvent::Type(QEvent::User + 2); }
    int counted = 0;
    // What the handler throws: "runtime_error", "bad_alloc" or anything else.
    QString throws;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == Throw()) {
            if (throws == "runtime_error")
                throw std::runtime_error("handler failed");
            if (throws == "bad_alloc")
                throw std::bad_alloc();
            throw 42;
        }
        if (event->type() == Count()) {
            ++counted;
            return true;
        }
        return QObject::event(event);
    }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void titleFollowsTheExecutableName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        // clang-format off
        QTest::newRow(R"(C:\UTIL\RUZERE.EXE)") << R"(C:\UTIL\RUZERE.EXE)" << "Ruzere";
        QTest::newRow(R"(C:\UTIL\ruzere.exe)") << R"(C:\UTIL\ruzere.exe)" << "ruzere";
        QTest::newRow(R"(C:\UTIL\Calc.Base.exe)") << R"(C:\UTIL\Calc.Base.exe)" << "Calc";
        QTest::newRow(R"(C:\UTIL\PROVA)") << R"(C:\UTIL\PROVA)" << "Prova";
        QTest::newRow("/usr/bin/cambiabasi") << "/usr/bin/cambiabasi" << "cambiabasi";
        QTest::newRow("./RUZERE") << "./RUZERE" << "Ruzere";
        QTest::newRow("bare name") << "cambiabasi" << "cambiabasi";
        QTest::newRow("dot in a folder only") << "/opt/cambia.basi/PROVA" << "Prova";
        QTest::newRow("both separators") << R"(C:\UTIL/bin\Calc.exe)" << "Calc";
        QTest::newRow("non-ASCII") << QString::fromUtf8("/usr/bin/ÉLAN.bin") << QString::fromUtf8("Élan");
        QTest::newRow("first character outside the BMP")
            << QString::fromUtf8("/bin/\U0001D400BC") << QString::fromUtf8("\U0001D400bc");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("folder only") << "/usr/bin/" << "";
        QTest::newRow("name starting with a dot") << "/home/x/.Hidden" << "";
        // clang-format on
    }
    void titleFollowsTheExecutableName()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }

    // main() below hands the application "-reverse -style fusion foo".
    void qtSeesOnlyTheProgramName()
    {
        auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
        QVERIFY(app != nullptr);
        QCOMPARE(QCoreApplication::arguments().size(), 1);
        QVERIFY(!QGuiApplication::isRightToLeft());
        QCOMPARE(app->title(), ApplicationTitle(QCoreApplication::arguments().first()));
        // The desktop's name for the program is the title; the display name
        // stays unset, or Qt would append it to every window caption.
        QCOMPARE(QCoreApplication::applicationName(), app->title());
        QCOMPARE(QGuiApplication::desktopFileName(), "it.cambiabasi.Cambiabasi");
        QWidget window;
        window.setWindowTitle(QStringLiteral("Cambiabasi"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowHandle()->title(), "Cambiabasi");
    }

    // The box speaks Italian: the library's words for an exception (English,
    // "std::bad_alloc") are never shown.
    void handlerExceptionShowsErrorBoxAndLoopGoesOn_data()
    {
        QTest::addColumn<QString>("throws");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("std::runtime_error") << "runtime_error" << "Errore imprevisto";
        QTest::newRow("std::bad_alloc") << "bad_alloc" << "Memoria insufficiente per completare l'operazione";
        QTest::newRow("anything else") << "int" << "Errore imprevisto";
        // clang-format on
    }
    void handlerExceptionShowsErrorBoxAndLoopGoesOn()
    {
        QFETCH(QString, throws);
        QFETCH(QString, text);
        auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
        FaultyReceiver receiver;
        receiver.throws = throws;
        if (throws == "runtime_error")
            QTest::ignoreMessage(QtWarningMsg, "handler failed");

        DialogWatch watch;
        auto seen = watch.expect(DialogAnswer::key(Qt::Key_Return));
        QCoreApplication::postEvent(&receiver, new QEvent(FaultyReceiver::Throw()));
        QCoreApplication::postEvent(&receiver, new QEvent(FaultyReceiver::Count()));
        QVERIFY(watch.waitAnswered(seen));
        QCOMPARE(seen->caption, app->title());
        QCOMPARE(seen->text, text);
        QCOMPARE(seen->buttons, QStringList{"OK"});
        QVERIFY(seen->iconShown);
        // The event posted after the faulty one is still delivered.
        QTRY_COMPARE(receiver.counted, 1);
    }
};

int main(int argc, char** argv)
{
    // The application gets Qt's own options and a stray argument; the test
    // framework gets the real command line.
    QByteArray reverse("-reverse"), style("-style"), fusion("fusion"), foo("foo");
    char* appArgv[] = {argv[0], reverse.data(), style.data(), fusion.data(), foo.data(), nullptr};
    int appArgc = 5;
    TApplication app(appArgc, appArgv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
