// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The watch itself: it answers expected dialogs as told and reports what they
// showed, and turns an unexpected or stuck dialog into a failure, not a hang.
// The failing cases run in a child process of this test, since a failure
// recorded in this process would fail this test.

#include "tests/support/DialogWatch.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A stand-in for a message dialog, shaped as the watch expects one: a
// "Message" label, an icon label, buttons named after their answer.
class SampleDialog : public QDialog {
public:
    explicit SampleDialog(const QString& caption, const QStringList& buttons)
    {
        setWindowTitle(caption);
        auto* layout = new QVBoxLayout(this);
        auto* icon = new QLabel(this);
        icon->setPixmap(style()->standardPixmap(QStyle::SP_MessageBoxWarning));
        layout->addWidget(icon);
        auto* text = new QLabel(QStringLiteral("Testo"), this);
        text->setObjectName(QStringLiteral("Message"));
        layout->addWidget(text);
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        for (const QString& name : buttons) {
            auto* b = new QPushButton(name, this);
            b->setObjectName(name);
            row->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, name] {
                chosen = name;
                accept();
            });
        }
    }
    QString chosen;
};

// Runs one child-only function of this test in a child process and returns
// its exit code (QtTest's: the number of failed functions) and output.
std::pair<int, QString> RunChild(const char* function)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DIALOGWATCH_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(function)});
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return {-1, QStringLiteral("child hung")};
    }
    return {child.exitCode(), QString::fromLocal8Bit(child.readAll())};
}

bool IsChild()
{
    return qEnvironmentVariableIsSet("DIALOGWATCH_CHILD");
}

} // namespace

class DialogWatchTest : public QObject {
    Q_OBJECT

private slots:
    void answersEachWayAndRecordsTheDialog_data()
    {
        QTest::addColumn<int>("way"); // 0 key, 1 button, 2 close box
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("result");
        // clang-format off
        QTest::newRow("Enter on the focused button") << 0 << "Yes" << int(QDialog::Accepted);
        QTest::newRow("click on No") << 1 << "No" << int(QDialog::Accepted);
        QTest::newRow("close box") << 2 << "" << int(QDialog::Rejected);
        // clang-format on
    }
    void answersEachWayAndRecordsTheDialog()
    {
        QFETCH(int, way);
        QFETCH(QString, chosen);
        QFETCH(int, result);
        if (IsChild())
            QSKIP("parent only");

        SampleDialog dialog(QStringLiteral("Confirm"), {"Yes", "No", "Cancel"});
        dialog.findChild<QPushButton*>(QStringLiteral("Yes"))->setDefault(true);
        dialog.findChild<QPushButton*>(QStringLiteral("Yes"))->setFocus();

        DialogWatch watch;
        const DialogAnswer answer = way == 0 ? DialogAnswer::key(Qt::Key_Return)
            : way == 1                       ? DialogAnswer::button(QStringLiteral("No"))
                                             : DialogAnswer::closeBox();
        auto seen = watch.expect(answer);
        QCOMPARE(dialog.exec(), result);
        QVERIFY(watch.waitAnswered(seen));
        QCOMPARE(dialog.chosen, chosen);
        QCOMPARE(seen->caption, "Confirm");
        QCOMPARE(seen->kind, DialogKind::Confirmation);
        QCOMPARE(seen->text, "Testo");
        QCOMPARE(seen->buttons, QStringList({"Yes", "No", "Cancel"}));
        QCOMPARE(seen->focusedButton, "Yes");
        QCOMPARE(seen->defaultButton, "Yes");
        QVERIFY(seen->iconShown);
        QVERIFY(watch.allAnswered());
        QCOMPARE(watch.unexpectedCount(), 0);
    }

    // A dialog opened from inside another one's answer is answered too.
    void answersNestedDialogsInOrder()
    {
        if (IsChild())
            QSKIP("parent only");
        SampleDialog outer(QStringLiteral("Warning"), {"OK"});
        SampleDialog inner(QStringLiteral("Error"), {"OK"});
        DialogWatch watch;
        int innerResult = -1;
        auto first = watch.expect(DialogAnswer::custom([&](QDialog& d) {
            innerResult = inner.exec();
            d.accept();
        }));
        auto second = watch.expect(DialogAnswer::button(QStringLiteral("OK")));
        QCOMPARE(outer.exec(), int(QDialog::Accepted));
        QCOMPARE(innerResult, int(QDialog::Accepted));
        QCOMPARE(first->kind, DialogKind::Warning);
        QCOMPARE(second->kind, DialogKind::Error);
    }

    void failuresEndTheTestInsteadOfHanging_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("unexpected dialog") << "childUnexpectedDialog" << "unexpected modal dialog \"Warning\"";
        QTest::newRow("dialog ignores its answer") << "childStuckDialog" << "still open after its answer";
        QTest::newRow("expected dialog never opens") << "childMissingDialog" << "none opened";
        // clang-format on
    }
    void failuresEndTheTestInsteadOfHanging()
    {
        QFETCH(QString, function);
        QFETCH(QString, message);
        if (IsChild())
            QSKIP("parent only");
        const auto [code, output] = RunChild(function.toLatin1().constData());
        QCOMPARE(code, 1);
        QVERIFY2(output.contains(message), qPrintable(output));
    }

    // Child-only functions: each must fail, through the watch.
    void childUnexpectedDialog()
    {
        if (!IsChild())
            QSKIP("run by failuresEndTheTestInsteadOfHanging");
        DialogWatch watch;
        SampleDialog dialog(QStringLiteral("Warning"), {"OK"});
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }
    void childStuckDialog()
    {
        if (!IsChild())
            QSKIP("run by failuresEndTheTestInsteadOfHanging");
        DialogWatch watch(10, 300);
        SampleDialog dialog(QStringLiteral("Warning"), {"OK"});
        watch.expect(DialogAnswer::custom([](QDialog&) {}));
        dialog.exec();
    }
    void childMissingDialog()
    {
        if (!IsChild())
            QSKIP("run by failuresEndTheTestInsteadOfHanging");
        DialogWatch watch;
        watch.expect(DialogAnswer::key(Qt::Key_Return));
    }
};

QTEST_MAIN(DialogWatchTest)
#include "DialogWatchTest.moc"
