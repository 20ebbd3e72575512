// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The two faces the windows are designed for. The form font is "MS Sans
// Serif" at 8 points, whose text is 13 pixels high at 96 dots per inch; the
// layout of both windows is measured in it. The prompts and the result are in
// "Garamond".
//
// "MS Sans Serif" is a bitmap face (strikes of 13, 16 and 20 pixels, the
// 96, 120 and 144 dpi designs), found through fontconfig or where Debian's
// Wine keeps it, outside fontconfig's folders, and loaded into the
// application once, on first use; on a screen that is not at 100 % its
// strikes are redrawn to scale (PixelFace). Where it is missing a scalable
// sans serif sized to 13-pixel text stands in. "Garamond" is served by EB
// Garamond. A form shrinks a stand-in until its texts fit (FormScaling).

#include <QFont>

// The form font's text height the layouts were made for.
inline constexpr int kDesignTextHeight = 13;

// Where Wine keeps its bitmap "MS Sans Serif".
inline constexpr const char* kMsSansSerifFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// The form font: "MS Sans Serif" 8 pt, or the stand-in.
QFont FormFont();

// "Garamond" with the given character height in pixels.
QFont GaramondFont(int pixelHeight, bool bold, bool italic);

// The height of a line of text in font, as the layouts measure it.
int TextHeight(const QFont& font);

// Whether font asks for a stand-in for a missing designed face.
bool IsStandIn(const QFont& font);
