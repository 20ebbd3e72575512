// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a machine without one or both designed faces. ctest runs
// this test through tests/ui/hide-fonts, which hides the faces from it
// (fontconfig's own configuration, Wine's folder made empty) and fails a run
// that prints anything on the terminal; HIDDEN_FACES says which are hidden
// ("MS Sans Serif", "EB Garamond", both, or "moved": the bitmap face found
// through fontconfig in a folder of its own instead of Wine's).

#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TLabel.h"
#include "platform/text/Fonts.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Ink in area (logical pixels) of the widget as the screen shows it.
int InkCount(QWidget* widget, const QRect& area)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double ratio = widget->devicePixelRatio();
    const QRect pixels(QPoint(int(area.left() * ratio), int(area.top() * ratio)),
                       QPoint(int((area.right() + 1) * ratio) - 1, int((area.bottom() + 1) * ratio) - 1));
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += qGray(image.pixel(x, y)) < 96;
    return count;
}

QString TextOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

bool Hidden(const char* face)
{
    const QByteArray hidden = qgetenv("HIDDEN_FACES");
    return hidden == face || hidden == "both";
}

} // namespace

class MissingFontsTest : public WindowTest {
    Q_OBJECT

private:
    void beforeWindows() override
    {
        // Whatever Qt or the program would say on the terminal fails the test;
        // the offscreen platform's own note on raising a window is no fault.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(?!This plugin does not support raise).*")));
    }
    void afterShowing() override { QVERIFY(QTest::qWaitForWindowExposed(Form1)); }

private slots:
    void theDesignedFacesThatAreThereAreUsed()
    {
        QCOMPARE(IsStandIn(Form1->font()), Hidden("MS Sans Serif"));
        QCOMPARE(IsStandIn(Form1->findChild<QWidget*>(QStringLiteral("Label1"))->font()), Hidden("EB Garamond"));
        // The layout is the design's, in logical pixels.
        QCOMPARE(Form1->findChild<QWidget*>(QStringLiteral("BitBtn1"))->geometry(), QRect(200, 248, 75, 25));
    }

    // Every caption and label shows its whole text: given more room than the
    // form gives it, none draws more ink.
    void noTextIsClipped_data()
    {
        QTest::addColumn<bool>("aboutBox");
        QTest::newRow("main window") << false;
        QTest::newRow("about box") << true;
    }
    void noTextIsClipped()
    {
        QFETCH(bool, aboutBox);
        QWidget* form = aboutBox ? static_cast<QWidget*>(AboutBox) : Form1;
        if (aboutBox) {
            Form1->findChild<QAction*>(QStringLiteral("about2"))->trigger();
            QVERIFY(QTest::qWaitForWindowExposed(AboutBox));
        }
        // No button framed as the active one: the frame would grow with it.
        for (auto* button : form->findChildren<TBitBtn*>())
            button->setActive(false);
        int checked = 0;
        for (auto* control : form->findChildren<QWidget*>()) {
            if (TextOf(control).isEmpty() || !control->isVisible())
                continue;
            if (auto* label = qobject_cast<TLabel*>(control))
                QVERIFY2(!label->elided(), qPrintable(control->objectName()));
            // A push button's caption is centred within its frame, which
            // grows with the button: only what lies inside the frame counts.
            // A label that wraps its lines gets more lines, not longer ones.
            const QSize size = control->size();
            const auto* label = qobject_cast<QLabel*>(control);
            const QSize more(label && label->wordWrap() ? 0 : 300, 100);
            const bool button = qobject_cast<QPushButton*>(control);
            const QRect inside = button ? control->rect().adjusted(4, 4, -4, -4) : control->rect();
            const int shown = InkCount(control, inside);
            control->resize(size + more);
            const int whole =
                InkCount(control, button ? inside.translated(more.width() / 2, more.height() / 2) : control->rect());
            control->resize(size);
            // A letter cut off takes at least a stem's pixels with it; a pixel
            // or two of the button's picture may differ where it is drawn.
            const double ratio = control->devicePixelRatio();
            QVERIFY2(whole - shown <= 2 * ratio * ratio,
                     qPrintable(QStringLiteral("%1 (\"%2\", %3): %4 ink pixels shown of %5")
                                    .arg(control->objectName(), TextOf(control), QFontInfo(control->font()).family())
                                    .arg(shown)
                                    .arg(whole)));
            ++checked;
        }
        QVERIFY(checked >= (aboutBox ? 5 : 8));
        if (aboutBox)
            AboutBox->close();
    }
};

CAMBIABASI_WINDOW_TEST_MAIN(MissingFontsTest)
#include "MissingFontsTest.moc"
