// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window (and the about box over it) under the desktop's colours: a dark palette, high-contrast
// ones, and the default, each given to the running program as a theme
// change gives it. Every text is read on the window's own pixels against
// what lies under it (4.5:1 or more), every radio button's circle by its
// outline against the window (3:1 or more). On the default palette the
// window is drawn exactly as the platform style draws it.

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TRadioButton.h"
#include "platform/form/ThemeColours.h"
#include "tests/support/Named.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

double Luminance(const QColor& colour)
{
    const auto linear = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& one, const QColor& other)
{
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QPalette FromColours(const char* windowText, const char* button, const char* light, const char* dark, const char* mid,
                     const char* text, const char* base, const char* window, const char* highlight,
                     const char* disabledText)
{
    QPalette colours{QColor(windowText), QColor(button), QColor(light), QColor(dark),  QColor(mid),
                     QColor(text),       QColor(light),  QColor(base),  QColor(window)};
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Highlight, QColor(highlight));
        colours.setColor(group, QPalette::HighlightedText, QColor(windowText));
        colours.setColor(group, QPalette::ButtonText, QColor(windowText));
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, QColor(disabledText));
    return colours;
}

// What Qt's GTK platform theme hands over for GTK's "Adwaita:dark".
QPalette AdwaitaDark()
{
    return FromColours("#f0f0f0", "#323232", "#4b4b4b", "#212121", "#262626", "#f0f0f0", "#242424", "#323232",
                       "#308cc6", "#828282");
}

// The dark palette commonly given to Fusion by programs that offer one.
QPalette FusionDark()
{
    return FromColours("#ffffff", "#353535", "#505050", "#232323", "#2c2c2c", "#ffffff", "#191919", "#353535",
                       "#2a82da", "#7f7f7f");
}

// A control whose text is read, and the colour role its text is drawn on.
struct TextControl {
    const char* name;
    QPalette::ColorRole background;
};

constexpr TextControl kTextControls[] = {
    {"Label1", QPalette::Window},       {"Label2", QPalette::Window},       {"Label3", QPalette::Window},
    {"Label4", QPalette::Window},       {"Edit1", QPalette::Base},          {"ComboBox1", QPalette::Base},
    {"RadioButton1", QPalette::Window}, {"RadioButton2", QPalette::Window}, {"BitBtn1", QPalette::Button},
    {"BitBtn2", QPalette::Button},      {"SpeedButton1", QPalette::Button},
};

constexpr TextControl kAboutBoxTexts[] = {
    {"ProductName", QPalette::Window}, {"Version", QPalette::Window},  {"Copyright", QPalette::Window},
    {"Comments", QPalette::Window},    {"OKButton", QPalette::Button},
};

QImage Grab(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The contrast of a control's text on the window's pixels: the window drawn
// as it is, and again with the control's text colours made the colour of
// what the text stands on, which leaves everything but the text in place.
// Of the pixels that differ, the most contrasting one: the full ink of a
// stroke, against what lies beneath it.
double TextContrast(QWidget& window, QWidget& control, QPalette::ColorRole background)
{
    const QRect area(control.mapTo(&window, QPoint(0, 0)), control.size());
    const QImage drawn = Grab(window).copy(area);
    const QPalette own = control.palette();
    const bool hadOwn = control.testAttribute(Qt::WA_SetPalette);
    QPalette hidden = own;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            hidden.setColor(group, role, own.color(group, background));
    }
    control.setPalette(hidden);
    const QImage blank = Grab(window).copy(area);
    control.setPalette(hadOwn ? own : QPalette());
    double best = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != blank.pixel(x, y))
                best = std::max(best, Contrast(drawn.pixelColor(x, y), blank.pixelColor(x, y)));
        }
    }
    return best;
}

// The contrast of a radio button's circle with the window: along the
// circle's two axes, the most contrasting of the three outermost pixels on
// each side, and of the four sides the weakest.
double CircleContrast(QWidget& window, QRadioButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const QRect circle = button.style()
                             ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &button)
                             .translated(button.mapTo(&window, QPoint(0, 0)));
    const QImage image = Grab(window);
    // The indicator's corner lies outside the circle.
    const QColor around = image.pixelColor(circle.topLeft());
    const int middleX = circle.center().x() + 1;
    const int middleY = circle.center().y() + 1;
    const auto side = [&](QPoint from, QPoint step) {
        double best = 0;
        for (int i = 0; i < 3; ++i)
            best = std::max(best, Contrast(image.pixelColor(from + i * step), around));
        return best;
    };
    return std::min({side({circle.left(), middleY}, {1, 0}), side({circle.right(), middleY}, {-1, 0}),
                     side({middleX, circle.top()}, {0, 1}), side({middleX, circle.bottom()}, {0, -1})});
}

QString Describe(const QPalette& colours)
{
    return QStringLiteral("window %1, text %2, base %3")
        .arg(colours.color(QPalette::Window).name(), colours.color(QPalette::WindowText).name(),
             colours.color(QPalette::Base).name());
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QPalette>)

class ThemesTest : public WindowTest {
    Q_OBJECT

private:
    QPalette startPalette;

    void afterEnd() override { QApplication::setPalette(startPalette); }

    // Every text of the window and, unless the palette is the style's own
    // (drawn as the style draws it, see defaultLookUnchanged), every radio
    // circle, read on its pixels.
    void checkReadable(const char* where, bool circles = true)
    {
        QWidget& window = *Form1;
        for (const TextControl& control : kTextControls) {
            auto* widget = window.findChild<QWidget*>(QLatin1String(control.name));
            QVERIFY2(widget, control.name);
            const double contrast = TextContrast(window, *widget, control.background);
            QVERIFY2(contrast >= 4.5,
                     qPrintable(QStringLiteral("%1: the text of %2 stands out by %3:1 (%4)")
                                    .arg(QLatin1String(where), QLatin1String(control.name))
                                    .arg(contrast, 0, 'f', 2)
                                    .arg(Describe(QApplication::palette()))));
        }
        const double menu = TextContrast(window, *Form1->menuBar(), QPalette::Window);
        QVERIFY2(menu >= 4.5,
                 qPrintable(QStringLiteral("%1: the menu bar's text stands out by %2:1")
                                .arg(QLatin1String(where))
                                .arg(menu, 0, 'f', 2)));
        if (!circles)
            return;
        for (QRadioButton* button :
             {Named<TRadioButton>(Form1, "RadioButton1"), Named<TRadioButton>(Form1, "RadioButton2")}) {
            const double contrast = CircleContrast(window, *button);
            QVERIFY2(contrast >= 3.0,
                     qPrintable(QStringLiteral("%1: the circle of %2 stands out by %3:1 (%4)")
                                    .arg(QLatin1String(where), button->objectName())
                                    .arg(contrast, 0, 'f', 2)
                                    .arg(Describe(QApplication::palette()))));
        }
    }

    // A result in the result label, a number in the field.
    void fillIn()
    {
        QTest::keyClicks(Named<TEdit>(Form1, "Edit1"), QStringLiteral("255"));
        Named<TBitBtn>(Form1, "BitBtn1")->click();
        QTRY_VERIFY(!Named<TLabel>(Form1, "Label3")->text().isEmpty());
    }

private slots:
    void initTestCase() { startPalette = QApplication::palette(); }

    void readableUnderEveryPalette_data()
    {
        QTest::addColumn<QPalette>("colours");
        QTest::newRow("Fusion, dark palette") << FusionDark();
        QTest::newRow("GTK Adwaita:dark") << AdwaitaDark();
        QTest::newRow("high contrast") << *HighContrastPalette(u"HighContrast");
        QTest::newRow("high contrast inverse") << *HighContrastPalette(u"HighContrastInverse");
    }

    // The palette changes while the window is shown, as a theme change
    // while the program runs changes it.
    void readableUnderEveryPalette()
    {
        QFETCH(QPalette, colours);
        fillIn();
        QApplication::setPalette(colours);
        QTRY_COMPARE(Named<TRadioButton>(Form1, "RadioButton2")->palette().color(QPalette::Window),
                     colours.color(QPalette::Window));
        checkReadable("shown");
        // A selection in an inactive window is drawn as plain text, in the
        // new colours.
        const QPalette edit = Named<TEdit>(Form1, "Edit1")->palette();
        QCOMPARE(edit.color(QPalette::Inactive, QPalette::Highlight),
                 colours.color(QPalette::Inactive, QPalette::Base));
        QCOMPARE(edit.color(QPalette::Inactive, QPalette::HighlightedText),
                 colours.color(QPalette::Inactive, QPalette::Text));
        // Inactive, as behind another window.
        Form1->About1Click();
        QTRY_VERIFY(!Form1->isEnabled());
        checkReadable("behind the about box");
        for (const TextControl& control : kAboutBoxTexts) {
            auto* widget = AboutBox->findChild<QWidget*>(QLatin1String(control.name));
            QVERIFY2(widget, control.name);
            const double contrast = TextContrast(*AboutBox, *widget, control.background);
            QVERIFY2(contrast >= 4.5,
                     qPrintable(QStringLiteral("the about box's %1 stands out by %2:1")
                                    .arg(QLatin1String(control.name))
                                    .arg(contrast, 0, 'f', 2)));
        }
        Named<QPushButton>(AboutBox, "OKButton")->click();
        QTRY_VERIFY(Form1->isEnabled());
        checkReadable("after the about box");
    }

    // A theme change while the form is disabled reaches it then, and stays
    // when it is enabled again.
    void paletteChangeWhileDisabled()
    {
        fillIn();
        Form1->About1Click();
        QTRY_VERIFY(!Form1->isEnabled());
        const QPalette dark = AdwaitaDark();
        QApplication::setPalette(dark);
        QTRY_COMPARE(Named<TLabel>(Form1, "Label1")->palette().color(QPalette::Window), dark.color(QPalette::Window));
        checkReadable("changed behind the about box");
        Named<QPushButton>(AboutBox, "OKButton")->click();
        QTRY_VERIFY(Form1->isEnabled());
        for (auto* widget : Form1->findChildren<QWidget*>()) {
            if (widget->isWindow())
                continue;
            for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text}) {
                QVERIFY2(widget->palette().color(QPalette::Active, role) == dark.color(QPalette::Active, role),
                         qPrintable(widget->objectName()));
            }
        }
        checkReadable("after the about box");
    }

    // On the style's own palette the form style draws what the platform
    // style draws, pixel for pixel.
    void defaultLookUnchanged()
    {
        fillIn();
        checkReadable("default", false);
        const QImage formStyle = Grab(*Form1);
        for (auto* widget : Form1->findChildren<QWidget*>())
            widget->setStyle(QApplication::style());
        QCOMPARE(formStyle, Grab(*Form1));
    }

    void highContrastThemes_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::newRow("HighContrast") << "HighContrast" << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("HighContrastInverse") << "HighContrastInverse" << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("HighContrast:dark") << "HighContrast:dark" << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("highcontrast, any case") << "highcontrast" << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("Adwaita:dark") << "Adwaita:dark" << QColor() << QColor();
        QTest::newRow("Adwaita") << "Adwaita" << QColor() << QColor();
        QTest::newRow("HighContrastish") << "HighContrastish" << QColor() << QColor();
        QTest::newRow("none") << "" << QColor() << QColor();
    }

    // GTK's theme, named at start or changed while running, gives its
    // colours where the platform theme passes on none; another theme gives
    // the platform's palette back.
    void highContrastThemes()
    {
        QFETCH(QString, theme);
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        const std::optional<QPalette> colours = HighContrastPalette(theme);
        QCOMPARE(colours.has_value(), window.isValid());
        qputenv("GTK_THEME", theme.toUtf8());
        QWindowSystemInterface::handleThemeChange<QWindowSystemInterface::SynchronousDelivery>(nullptr);
        const QColor expected = window.isValid() ? window : startPalette.color(QPalette::Window);
        QTRY_COMPARE(Named<TRadioButton>(Form1, "RadioButton2")->palette().color(QPalette::Window), expected);
        if (colours)
            QCOMPARE(QApplication::palette().color(QPalette::WindowText), text);
        fillIn();
        checkReadable(qPrintable(theme), colours.has_value());
        // Back to an ordinary theme.
        qunsetenv("GTK_THEME");
        QWindowSystemInterface::handleThemeChange<QWindowSystemInterface::SynchronousDelivery>(nullptr);
        QTRY_COMPARE(QApplication::palette().color(QPalette::Window), startPalette.color(QPalette::Window));
    }
};

CAMBIABASI_WINDOW_TEST_MAIN(ThemesTest)
#include "ThemesTest.moc"
