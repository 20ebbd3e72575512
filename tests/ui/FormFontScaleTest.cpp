// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The form font on a high-density screen: the main window as the program
// makes it, at the scale QT_SCALE_FACTOR gives the run (ctest runs this test
// once for each of 100 % to 300 %, and once on two screens at 100 % and
// 200 %, tests/ui/two-screens.json and QT_SCREEN_SCALE_FACTORS). Its text is the design's size times the
// scale, to within a device pixel, and as sharp as at 100 %: every pixel of it
// ink or background.

#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"

#include "platform/text/Fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

// Pixels darker than this are ink of black text; the window's greys are all
// lighter.
constexpr int kInk = 96;

bool IsInk(QRgb pixel)
{
    return qGray(pixel) < kInk;
}

// The bounding box of the ink within area of image.
QRect InkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (IsInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The widget as the screen shows it, in device pixels.
QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The rectangle of a widget's own pixels, in the device pixels of its grab.
QRect DeviceRect(const QRect& logical, double ratio)
{
    return QRect(QPoint(int(std::ceil(logical.left() * ratio)), int(std::ceil(logical.top() * ratio))),
                 QPoint(int(std::floor((logical.right() + 1) * ratio)) - 1,
                        int(std::floor((logical.bottom() + 1) * ratio)) - 1));
}

// The ink of a button's caption within its frame, in the pixels of image.
QRect CaptionInk(const QImage& image, double ratio)
{
    const int frame = int(std::ceil(3 * ratio));
    return InkBox(image, image.rect().adjusted(frame, frame, -frame, -frame));
}

// The model's caption (cap to descender, and the access letter's underline
// if it has one) on a button like it in the designed face at 100 %.
QRect DesignCaptionInk(const QPushButton& model)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kMsSansSerifFile));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return {};
    QFont font(families.first());
    font.setPointSize(8);
    font.setStyleStrategy(QFont::PreferNoShaping);
    QPushButton button(model.text());
    button.setStyle(model.style());
    button.setFont(font);
    button.resize(model.size());
    QImage image(model.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    button.render(&image);
    return CaptionInk(image, 1.0);
}

// The thickness of the underline under a caption's first letter: the
// lowest rows in which the ink's first few columns are all ink.
int UnderlineThickness(const QImage& image, const QRect& ink, double ratio)
{
    const auto full = [&](int y) {
        for (int x = ink.left(); x < ink.left() + int(4 * ratio); ++x)
            if (!IsInk(image.pixel(x, y)))
                return false;
        return true;
    };
    int y = ink.bottom();
    while (y >= ink.top() && !full(y))
        --y;
    int rows = 0;
    for (; y >= ink.top() && full(y); --y)
        ++rows;
    return rows;
}

} // namespace

class FormFontScaleTest : public WindowTest {
    Q_OBJECT

private:
    double ratio = 1.0;

    void afterShowing() override
    {
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // The scale the run asked for (another source, a Wayland output's
        // scale say, is taken as it comes).
        ratio = form->devicePixelRatio();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(ratio, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }

private slots:
    void layoutKeepsItsDesign()
    {
        // The layout is in logical pixels at every scale: the form font keeps
        // the design's line height, so nothing is scaled twice.
        QCOMPARE(TextHeight(form->font()), kDesignTextHeight);
        QCOMPARE(form->findChild<QWidget*>(QStringLiteral("BitBtn1"))->geometry(), QRect(200, 248, 75, 25));
    }

    // A button's caption, cap to descender, is the design's times the scale,
    // and so is the access letter's underline.
    void captionHeightFollowsTheScale() { checkCaption(true); }

    // Where the screens differ in scale, a window moved from one to another
    // shows its text at the scale of the screen it is on.
    void textFollowsTheWindowToAnotherScreen()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
            QSKIP("one scale for every screen in this run");
        for (QScreen* screen : screens) {
            form->move(screen->geometry().topLeft() + QPoint(50, 50));
            QTRY_COMPARE(form->devicePixelRatio(), screen->devicePixelRatio());
            ratio = screen->devicePixelRatio();
            // The underline a platform's own scale gives is Qt's business:
            // under the offscreen platform's screens it stays one logical
            // pixel thick where QT_SCALE_FACTOR makes it two.
            checkCaption(false);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    void checkCaption(bool underline)
    {
        // Only the caption: its picture set aside, and another button active,
        // so that no focus rectangle surrounds it.
        auto* button = form->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        form->findChild<QWidget*>(QStringLiteral("BitBtn2"))->setFocus();
        button->setIcon(QIcon());
        const QImage underlined = Grab(button);
        const QRect underlinedInk = CaptionInk(underlined, ratio);
        const int thickness = UnderlineThickness(underlined, underlinedInk, ratio);
        QVERIFY2(!underline || std::abs(thickness - 2 * ratio) <= 1.0,
                 qPrintable(QStringLiteral("underline %1 device pixels thick").arg(thickness)));
        // The glyphs alone: cap to descender.
        button->setText(QStringLiteral("Esegui"));
        const QRect design = DesignCaptionInk(*button);
        QVERIFY(!design.isEmpty());
        const QRect ink = CaptionInk(Grab(button), ratio);
        QVERIFY(!ink.isEmpty());
        const double wanted = design.height() * ratio;
        QVERIFY2(std::abs(ink.height() - wanted) <= 1.0,
                 qPrintable(QStringLiteral("caption %1 device pixels high, %2 wanted (%3 at 100 %)")
                                .arg(ink.height())
                                .arg(wanted)
                                .arg(design.height())));
        // As wide as the design's too, within a device pixel a letter.
        QVERIFY2(std::abs(ink.width() - design.width() * ratio) <= 6,
                 qPrintable(QStringLiteral("caption %1 device pixels wide, %2 wanted")
                                .arg(ink.width())
                                .arg(design.width() * ratio)));
    }

private slots:
    // The active button's dark frame is a logical pixel wide: as many device
    // pixels as the scale, not a hairline.
    void activeButtonFrameFollowsTheScale()
    {
        auto* button = form->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        button->setFocus();
        QTRY_VERIFY(button->hasFocus());
        const QImage image = Grab(button);
        const int y = image.height() / 2;
        int width = 0;
        while (width < image.width() && IsInk(image.pixel(width, y)))
            ++width;
        QVERIFY2(width >= std::floor(ratio) && width <= std::ceil(ratio),
                 qPrintable(QStringLiteral("frame %1 device pixels wide at %2").arg(width).arg(ratio)));
    }

    // A radio button's caption on the window's plain background: every pixel
    // of it the text's black or the background, none of a shade between.
    void textIsSharp()
    {
        auto* radio = form->findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect contents =
            DeviceRect(radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio), ratio);
        const QImage image = Grab(radio);
        const QRect ink = InkBox(image, contents);
        QVERIFY(!ink.isEmpty());
        const QRgb background = radio->palette().color(QPalette::Window).rgb();
        const QRgb text = radio->palette().color(QPalette::WindowText).rgb();
        int between = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                between += image.pixel(x, y) != background && image.pixel(x, y) != text;
        QCOMPARE(between, 0);
    }
};

CAMBIABASI_WINDOW_TEST_MAIN(FormFontScaleTest)
#include "FormFontScaleTest.moc"
