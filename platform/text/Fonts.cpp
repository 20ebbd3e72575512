// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/text/Fonts.h"

#include "platform/text/AnsiText.h"
#include "platform/text/PixelFace.h"
#include "platform/text/SystemFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QStringList>

#include <cmath>
#include <string>

namespace {

const QString kFormFamily = QStringLiteral("MS Sans Serif");

// The families asked for in place of a missing designed face; asking the font
// database what a font resolves to would load its face.
QStringList& StandInFamilies()
{
    static QStringList families;
    return families;
}

// The bitmap face redrawn in squares (PixelFace) for a screen that is not
// at 100 %; named apart so that no look-up mistakes one face for the other.
const QString kScaledFamily = QStringLiteral("MS Sans Serif Scaled");

// The face has no kerning or ligatures: shaping its text with HarfBuzz
// changes nothing drawn and costs every layout, the number field's above all,
// which Qt measures and lays out whole for every paint, the caret's blink
// included (for a field holding a million digits, shaping would be two thirds
// of every repaint). Qt still shapes the scripts that need it. Set before the face
// is first asked for, so that one font engine serves every use.
constexpr QFont::StyleStrategy kFormFontStrategy = QFont::PreferNoShaping;

// The file of the bitmap "MS Sans Serif" with the design's 13-pixel strike,
// and its bytes; both empty when there is none.
std::pair<QString, QByteArray> FindBitmapFace()
{
    for (const QString& path : FormFaceFiles(kFormFamily)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = file.readAll();
        if (StrikeHeights(bytes).contains(kDesignTextHeight))
            return {path, bytes};
    }
    return {};
}

// The device pixels per logical pixel the form font is made for: the
// screens' one ratio, or 1 where they differ (the 13-pixel strike a pixel a
// logical pixel: exact at 100 %, doubled at 200 %, never drawn below its
// pixels); 0 when every screen is at 100 %.
double ScreensRatio()
{
    double ratio = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (ratio != 0 && screen->devicePixelRatio() != ratio)
            return 1.0;
        ratio = screen->devicePixelRatio();
    }
    return ratio == 1.0 ? 0 : ratio;
}

struct StrikeChoice {
    int height = 0; // none
    int factor = 1;
};

// The strike drawn as it is, or with its pixels doubled or tripled, whose
// text is the 13-pixel design's times ratio to within a device pixel, both
// its line and its letters (capital to descender): the nearest, and the
// smallest factor among equals.
StrikeChoice ChooseStrike(const QByteArray& bytes, double ratio)
{
    QMap<int, int> letterHeights;
    for (int height : StrikeHeights(bytes))
        letterHeights.insert(height, StrikeCapToDescender(bytes, height));
    const double letters = letterHeights.value(kDesignTextHeight) * ratio;
    StrikeChoice best;
    double bestMiss = 1.0 + 1e-6;
    for (int factor = 1; factor <= 3; ++factor) {
        for (auto strike = letterHeights.cbegin(); strike != letterHeights.cend(); ++strike) {
            const int height = strike.key();
            const double miss = std::abs(height * factor - kDesignTextHeight * ratio);
            const double letterMiss = std::abs(strike.value() * factor - letters);
            if (miss < bestMiss - 1e-6 && letterMiss <= 1.0 + 1e-6) {
                best = {height, factor};
                bestMiss = miss;
            }
        }
    }
    return best;
}

// The form font on a screen at ratio device pixels to the logical one, from
// the bitmap face's bytes, or an empty family when it cannot be made.
//
// A strike is only ever drawn pixel for pixel: where one of the design's
// strikes (13, 16 and 20 pixels, the 96, 120 and 144 dpi designs) fits
// 13 pixels times the ratio as it is or with its pixels doubled or tripled,
// the text is that strike, as sharp as at 100 %. Between those sizes the
// 13-pixel strike is scaled nearest-neighbour to the size: stems a pixel
// apart in thickness, but ink or background in every pixel like the rest of
// the window's bitmap look, where an outline face would draw grey edges.
QFont ScaledFormFont(const QByteArray& bytes, double ratio)
{
    StrikeChoice choice = ChooseStrike(bytes, ratio);
    double pixelsPerPixel = choice.factor; // device pixels per pixel of the strike
    if (choice.height == 0) {
        choice.height = kDesignTextHeight;
        pixelsPerPixel = ratio;
    }
    // The font's size in logical pixels, and the em in units that makes one
    // pixel of the strike pixelsPerPixel device pixels, 64 units a pixel.
    constexpr int kPixelSize = 16;
    constexpr int kUnitsPerPixel = 64;
    PixelFaceMetrics metrics;
    metrics.unitsPerPixel = kUnitsPerPixel;
    metrics.unitsPerEm = int(std::lround(kUnitsPerPixel * kPixelSize * ratio / pixelsPerPixel));
    // The line is the design's 13 logical pixels, the baseline where the
    // strike has it, so that the layouts stay as designed.
    const double unitsPerLogical = double(metrics.unitsPerEm) / kPixelSize;
    const int ascent = int(std::lround(StrikeAscent(bytes, choice.height) * pixelsPerPixel / ratio));
    metrics.ascent = int(std::lround(ascent * unitsPerLogical));
    metrics.descent = int(std::lround((kDesignTextHeight - ascent) * unitsPerLogical));
    // The access letter's underline as Qt draws the 13-pixel strike's: two
    // pixels thick, a pixel below the baseline, at every scale.
    metrics.underlineTop = int(std::lround(unitsPerLogical));
    metrics.underlineThickness = int(std::lround(2 * unitsPerLogical));
    // Every text of the program is Windows-1252 (AnsiText): its characters
    // are all the face needs, and building fewer glyphs costs start-up less.
    // Any other character falls back to another face, as it would anyway.
    std::string codePage;
    for (int byte = 0x20; byte <= 0xff; ++byte)
        codePage.push_back(char(byte));
    const QByteArray face = PixelFace(bytes, choice.height, metrics, kScaledFamily, FromAnsi(codePage));
    const int id = face.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(face);
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(kScaledFamily))
        return QFont(QString());
    QFont font(kScaledFamily);
    font.setPixelSize(kPixelSize);
    // Ink or background in every pixel: the squares are never smoothed, and
    // no hinting moves their edges.
    font.setStyleStrategy(QFont::StyleStrategy(kFormFontStrategy | QFont::NoAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont LoadFormFont()
{
    const auto [path, bytes] = FindBitmapFace();
    if (!path.isEmpty()) {
        // The bitmap face as it is where every screen is at 100 %. Redrawn
        // in squares, the face keeps its size on every screen, and a window
        // moved to a screen of another scale shows its text at that scale.
        // Where the system cannot load a face of strikes alone, the squares
        // stand for its pixels at 100 % too.
        if (double ratio = ScreensRatio(); ratio != 0 || !LoadsBitmapFaces()) {
            QFont font = ScaledFormFont(bytes, ratio != 0 ? ratio : 1.0);
            if (!font.family().isEmpty())
                return font;
        }
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
        if (!families.isEmpty()) {
            QFont font(families.first());
            font.setPointSize(8);
            font.setStyleStrategy(kFormFontStrategy);
            // Only the real face has the design's metrics; anything else the font
            // database offers under that name is treated as missing.
            if (QFontInfo(font).family() == families.first() && TextHeight(font) == kDesignTextHeight)
                return font;
        }
    }
    // The face as the system draws it, where the system has it.
    if (QFont font = SystemFormFont(kFormFamily); !font.family().isEmpty()) {
        font.setStyleStrategy(kFormFontStrategy);
        return font;
    }
    // The stand-in: the largest pixel size whose text is still 13 pixels high,
    // so that the layout keeps its proportions and nothing is scaled.
    StandInFamilies().append(StandInSansFamily());
    QFont font(StandInSansFamily());
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(kFormFontStrategy);
    for (int pixels = kDesignTextHeight; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (TextHeight(font) <= kDesignTextHeight)
            break;
    }
    return font;
}

} // namespace

int TextHeight(const QFont& font)
{
    return QFontMetrics(font).height();
}

bool IsStandIn(const QFont& font)
{
    return StandInFamilies().contains(font.family());
}

QFont FormFont()
{
    // Loaded once: the font file is read on the first call only.
    static const QFont font = LoadFormFont();
    return font;
}

QFont GaramondFont(int pixelHeight, bool bold, bool italic)
{
    // The family is chosen once, by name. A list of families whose first is
    // missing, or a probe of which face a request would get, sends the look-up
    // through fontconfig's sorted fallbacks or loads a face nothing draws with;
    // either costs start-up more than drawing all of the window's text.
    static const QString family = [] {
        QStringList names = {QStringLiteral("Garamond"), QStringLiteral("EB Garamond")};
        names += AddCarriedFaces();
        for (const QString& name : names)
            if (QFontDatabase::hasFamily(name))
                return name;
        // Missing: the serif the style hint finds.
        StandInFamilies().append(QStringLiteral("Garamond"));
        return QStringLiteral("Garamond");
    }();
    QFont font(family);
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    // EB Garamond comes in two optical sizes; the "12" cut is drawn for text
    // sizes, the "08" cut for small print, which looks coarse in a heading.
    if (!bold && family == QLatin1String("EB Garamond"))
        font.setStyleName(italic ? QStringLiteral("12 Italic") : QStringLiteral("12 Regular"));
    return font;
}
