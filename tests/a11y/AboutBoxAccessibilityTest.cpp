// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The about box as a screen reader meets it: a dialog described by its texts
// in order, so that it is read when it opens; every text readable, the
// picture named, the focus on OK, and the main window reported unavailable
// while the box is up.

#include "ScreenReader.h"

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TLabel.h"
#include "tests/support/Named.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class AboutBoxAccessibilityTest : public WindowTest {
    Q_OBJECT

private slots:
    void everyTextIsReadable();
    void theMainWindowIsUnavailableMeanwhile();

private:
    // The about box opened over the active main window, with a screen reader on.
    void afterShowing() override
    {
        reader_ = std::make_unique<ScreenReader>();
        Form1->About1Click();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(AboutBox));
    }
    void beforeEnd() override { reader_.reset(); }

    std::unique_ptr<ScreenReader> reader_;
};

void AboutBoxAccessibilityTest::everyTextIsReadable()
{
    QCOMPARE(ScreenReader::name(AboutBox), QString("About"));
    QCOMPARE(ScreenReader::role(AboutBox), QAccessible::Dialog);
    const QStringList texts{"Product Name: Cambiabasi", "Version 1.0   maggio 1997",
                            Named<QLabel>(AboutBox, "Copyright")->text(), Named<QLabel>(AboutBox, "Comments")->text()};
    QCOMPARE(ScreenReader::description(AboutBox), texts.join(u'\n'));
    QCOMPARE(ScreenReader::name(Named<TLabel>(AboutBox, "ProductName")), QString("Product Name: Cambiabasi"));
    QCOMPARE(ScreenReader::name(Named<QLabel>(AboutBox, "Version")), QString("Version 1.0   maggio 1997"));
    for (QLabel* label : {Named<QLabel>(AboutBox, "Copyright"), Named<QLabel>(AboutBox, "Comments")}) {
        QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
        QCOMPARE(ScreenReader::name(label), label->text());
    }
    QCOMPARE(ScreenReader::role(Named<QLabel>(AboutBox, "ProgramIcon")), QAccessible::Graphic);
    QCOMPARE(ScreenReader::name(Named<QLabel>(AboutBox, "ProgramIcon")), QString("La Terra vista dallo spazio"));

    QWidget* ok = Named<QPushButton>(AboutBox, "OKButton");
    QTRY_VERIFY(ScreenReader::state(ok).focused);
    QCOMPARE(ScreenReader::name(ok), QString("OK"));
    QVERIFY(ScreenReader::state(ok).defaultButton);
}

void AboutBoxAccessibilityTest::theMainWindowIsUnavailableMeanwhile()
{
    QWidget* esegui = Named<TBitBtn>(Form1, "BitBtn1");
    QVERIFY(ScreenReader::state(esegui).disabled);
    QTest::keyClick(Named<QPushButton>(AboutBox, "OKButton"), Qt::Key_Return);
    QTRY_VERIFY(!AboutBox->isVisible());
    QVERIFY(!ScreenReader::state(esegui).disabled);
}

CAMBIABASI_WINDOW_TEST_MAIN(AboutBoxAccessibilityTest)
#include "AboutBoxAccessibilityTest.moc"
