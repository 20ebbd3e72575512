// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

namespace {

// The face has no kerning or ligatures: shaping its text with HarfBuzz
// changes nothing drawn and costs every layout, the number field's above all,
// which Qt measures and lays out whole for every paint, the caret's blink
// included (for a field holding a million digits, shaping would be two thirds
// of every repaint). Qt still shapes the scripts that need it. Set before the face
// is first asked for, so that one font engine serves every use.
constexpr QFont::StyleStrategy kFormFontStrategy = QFont::PreferNoShaping;

QFont LoadFormFont()
{
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kMsSansSerifFile));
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
    // The stand-in: the largest pixel size whose text is still 13 pixels high,
    // so that the layout keeps its proportions and nothing is scaled.
    QFont font(QStringLiteral("Sans Serif"));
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
        for (const QString& name : {QStringLiteral("Garamond"), QStringLiteral("EB Garamond")})
            if (QFontDatabase::hasFamily(name))
                return name;
        return QStringLiteral("Garamond"); // missing: the serif the style hint finds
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
