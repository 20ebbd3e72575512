// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window under the inputs the random-use test throws at it, as
// fixed cases: million-character numbers pasted and converted both ways, base
// list texts of any bytes, and what the random run found.

#include "conversion/BaseConversion.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TRadioButton.h"
#include "platform/text/AnsiText.h"
#include "tests/support/Named.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <random>

namespace {

QString RandomDigits(int length, int base)
{
    std::mt19937 rng(1997 + base);
    std::uniform_int_distribution<int> digit(0, base - 1);
    QString text(length, QLatin1Char('0'));
    for (QChar& c : text)
        c = QLatin1Char("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[digit(rng)]);
    return text;
}

} // namespace

class WindowStressTest : public WindowTest {
    Q_OBJECT

private:
    // A paste through the clipboard with Ctrl+V, as the user does it.
    void pasteInto(QWidget* target, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        target->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }

    void esegui() { QTest::keyClick(Named<TEdit>(form, "Edit1"), Qt::Key_Return); }

private slots:

    // Million-character numbers pasted into the field (which takes all of
    // them) and converted: each command finishes with the conversion's
    // message, if any, and the label shows its outcome. A million base-36
    // digits read exactly give some 1.56 million decimal digits ("*": the
    // conversion's own result, which the label must show whole).
    void millionCharacterNumbers_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("fromDecimal");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");

        const QString digits = RandomDigits(1'000'000, 10);
        const QString base36 = RandomDigits(1'000'000, 36);
        const QString zeros(999'990, QLatin1Char('0'));

        QTest::newRow("random decimal digits, to base 36")
            << digits << true << QStringLiteral("Hai sbagliato ad inserire il numero") << QString();
        QTest::newRow("zeros then 2147483647, to base 36")
            << zeros + QStringLiteral("2147483647") << true << QString() << QStringLiteral("ZIK0ZJ");
        QTest::newRow("minus zeros then 2147483648, to base 36") << QLatin1Char('-') + zeros +
                QStringLiteral("2147483648") << true << QString() << QStringLiteral("-ZIK0ZK");
        QTest::newRow("random base-36 digits, to decimal") << base36 << false << QString() << QStringLiteral("*");
        QTest::newRow("zeros then 1, to decimal")
            << zeros + QStringLiteral("0000000001") << false << QString() << QStringLiteral("1");
        QTest::newRow("blank then zeros then Z, to decimal")
            << QLatin1Char(' ') + zeros + QStringLiteral("00000000Z") << false
            << QStringLiteral("Numero non conforme alla base!") << QStringLiteral("35");
    }
    void millionCharacterNumbers()
    {
        QFETCH(QString, number);
        QFETCH(bool, fromDecimal);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        (fromDecimal ? Named<TRadioButton>(form, "RadioButton1") : Named<TRadioButton>(form, "RadioButton2"))->click();
        pasteInto(Named<TComboBox>(form, "ComboBox1")->lineEdit(), QStringLiteral("36"));
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("36"));
        pasteInto(Named<TEdit>(form, "Edit1"), number);
        QCOMPARE(Named<TEdit>(form, "Edit1")->text().size(), number.size());

        std::shared_ptr<DialogSeen> seen;
        if (!message.isEmpty())
            seen = watch().expect(DialogAnswer::key(Qt::Key_Return));
        esegui();
        if (seen) {
            QVERIFY(watch().waitAnswered(seen));
            QCOMPARE(seen->text, message);
        }
        if (expected == QLatin1String("*")) {
            const std::optional<std::string> exact =
                ConvertNumber(ToAnsi(number), "36", ConversionMode::BaseToDecimal, [](DialogKind, std::string_view) {});
            QVERIFY(exact.has_value());
            expected = FromAnsi(*exact);
            // 10^6 log10(36) = 1,556,302.5
            QVERIFY(expected.size() >= 1'556'302 && expected.size() <= 1'556'303);
        }
        QVERIFY2(Named<TLabel>(form, "Label3")->text() == expected,
                 qPrintable(QStringLiteral("Label3 holds %1 characters, expected %2")
                                .arg(Named<TLabel>(form, "Label3")->text().size())
                                .arg(expected.size())));
        // The field keeps the number, and the window still paints.
        QCOMPARE(Named<TEdit>(form, "Edit1")->text().size(), number.size());
        form->repaint();
    }

    // Whatever 26 characters the base list holds, BaseText is exactly them
    // and Esegui shows what the conversion reports (one dialog at most) and
    // then its outcome.
    void baseListOfAnyBytes_data()
    {
        QTest::addColumn<QString>("pasted");
        QString controls;
        for (int c = 0; c < 32; ++c)
            controls += QChar(c);
        QString high;
        for (int c = 0x80; c < 0x80 + 40; ++c)
            high += QChar(c);
        QString beyond;
        for (int c = 0x100; c < 0x100 + 30; ++c)
            beyond += QChar(c);
        QTest::newRow("control characters, NUL first") << controls;
        QTest::newRow("code page's upper half") << high;
        QTest::newRow("characters the code page lacks") << beyond;
        QTest::newRow("a base then junk") << QStringLiteral("16\u00ff\u0001$\U0001F600 abcdefghijklmnopqrstuvwxyz");
        QTest::newRow("blanks around a base") << QStringLiteral("            16              ");
        QTest::newRow("26 digits") << QStringLiteral("12345678901234567890123456789");
    }
    void baseListOfAnyBytes()
    {
        QFETCH(QString, pasted);
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        pasteInto(Named<TComboBox>(form, "ComboBox1")->lineEdit(), pasted);
        const QString base = Named<TComboBox>(form, "ComboBox1")->currentText();
        QVERIFY(base.size() <= 26);
        QCOMPARE(form->property("BaseText").toString(), base);

        std::vector<std::pair<DialogKind, QString>> reported;
        const std::optional<std::string> outcome =
            ConvertNumber("255", ToAnsi(base), ConversionMode::DecimalToBase,
                          [&](DialogKind kind, std::string_view text) { reported.emplace_back(kind, FromAnsi(text)); });
        QVERIFY(reported.size() <= 1);
        std::shared_ptr<DialogSeen> seen;
        if (!reported.empty())
            seen = watch().expect(DialogAnswer::key(Qt::Key_Escape));
        Named<TLabel>(form, "Label3")->setText(QStringLiteral("before"));
        esegui();
        if (seen) {
            QVERIFY(watch().waitAnswered(seen));
            QCOMPARE(seen->text, reported.front().second);
            QCOMPARE(seen->kind, reported.front().first);
        }
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), outcome ? FromAnsi(*outcome) : QStringLiteral("before"));
        QCOMPARE(form->property("BaseText").toString(), base);
    }

    // With a menu open, an access letter of a button must not press it a
    // moment later (by then a message dialog may be open or the window
    // disabled, and a command would start inside another): whatever the
    // key does, it does at once.
    void accessLetterWithAMenuOpen_data()
    {
        QTest::addColumn<bool>("popupMenu");
        QTest::addColumn<int>("key");
        QTest::newRow("pop-up menu, Alt+R") << true << int(Qt::Key_R);
        QTest::newRow("pop-up menu, Alt+E") << true << int(Qt::Key_E);
        QTest::newRow("file menu, Alt+R") << false << int(Qt::Key_R);
        QTest::newRow("file menu, Alt+E") << false << int(Qt::Key_E);
    }
    void accessLetterWithAMenuOpen()
    {
        QFETCH(bool, popupMenu);
        QFETCH(int, key);
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        Named<TEdit>(form, "Edit1")->setFocus();
        QWindow* window = form->windowHandle();
        QTest::keyClick(window, popupMenu ? Qt::Key_Menu : Qt::Key_F, popupMenu ? Qt::NoModifier : Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);

        QSignalSpy esegui(Named<TBitBtn>(form, "BitBtn1"), &QAbstractButton::clicked);
        QSignalSpy refresh(Named<TBitBtn>(form, "BitBtn2"), &QAbstractButton::clicked);
        QTest::keyClick(QGuiApplication::focusWindow() ? QGuiApplication::focusWindow() : window, Qt::Key(key),
                        Qt::AltModifier);
        const qsizetype eseguiNow = esegui.size();
        const qsizetype refreshNow = refresh.size();
        QCOMPARE(esegui.size(), eseguiNow);
        QCOMPARE(refresh.size(), refreshNow);
        // Then, the menu closed, a letter the form does press, Alt+R: once
        // Refresh has run, whatever the first letter set going has come
        // before it, and Esegui was never pressed.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        Named<TEdit>(form, "Edit1")->setFocus();
        QTRY_VERIFY(Named<TEdit>(form, "Edit1")->hasFocus());
        QTest::keyClick(Named<TEdit>(form, "Edit1"), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(refresh.size(), refreshNow + 1);
        QCOMPARE(esegui.size(), eseguiNow);
    }

    // A press on the unchecked radio button released off it focuses the
    // button without checking it; the tab stop stays with the checked one,
    // so Tab still reaches the direction that is set.
    void radioPressReleasedElsewhereKeepsTabStop()
    {
        QTest::mousePress(Named<TRadioButton>(form, "RadioButton2"), Qt::LeftButton);
        QTest::mouseRelease(Named<TRadioButton>(form, "RadioButton2"), Qt::LeftButton, Qt::NoModifier,
                            QPoint(-50, -50));
        QVERIFY(Named<TRadioButton>(form, "RadioButton1")->isChecked());
        QVERIFY(!Named<TRadioButton>(form, "RadioButton2")->isChecked());
        QVERIFY(Named<TRadioButton>(form, "RadioButton1")->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(Named<TRadioButton>(form, "RadioButton2")->focusPolicy() & Qt::TabFocus));
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->toolTip(), QStringLiteral("Base alla quale convertire"));
    }
};

CAMBIABASI_WINDOW_TEST_MAIN(WindowStressTest)
#include "WindowStressTest.moc"
