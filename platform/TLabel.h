// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A label as the forms describe it: one line of plain text, drawn opaque in
// the window's background colour, left-aligned from its top-left corner with
// tabs expanded. With auto size on (the default) it takes the size of its text
// whenever the text or the font changes, keeping its top-left corner; an
// empty text is measured as one blank, so the label never collapses. While
// its form is being built the label keeps the size the form description gives
// it; sizing starts with the first change after that (TForm::Loaded).
//
// Qt caps a widget's width at 16,777,215 pixels (QWIDGETSIZE_MAX), about a
// million digits in the result font: a label for a longer line stops at that
// width and the rest of the line, far beyond any screen, is not drawn;
// textSize() still gives the whole line's width.

#include "platform/LiningFigures.h"

#include <QHash>
#include <QLabel>
#include <QRawFont>

#include <array>
#include <optional>

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool liningFigures READ liningFigures WRITE setLiningFigures)

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that the label can size itself; setting the
    // text it already shows changes nothing.
    void setText(const QString& text);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // Draws the digits as lining figures where the face has them but defaults
    // to old-style ones (see LiningFigures).
    bool liningFigures() const { return liningFigures_; }
    void setLiningFigures(bool on);

    // The form has been built: from now on the label sizes itself.
    void endLoading() { loading_ = false; }

    // The size the label takes for text in its current font.
    QSize textSize(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What one character becomes in a line of lining figures: its glyph after
    // substitution (0 where the line has to be left to Qt) and that glyph's
    // advance and ink reach beyond its advance on either side.
    struct LiningGlyph {
        quint32 glyph = 0;
        qreal advance = 0;
        qreal inkBefore = 0;
        qreal inkAfter = 0;
        bool known = false;
    };

    void adjustToText();
    void updateLining();
    void readLining() const;
    const LiningGlyph& liningGlyph(char32_t character) const;
    LiningGlyph makeLiningGlyph(char32_t character) const;
    // Calls visit(glyph, x) for each character of text in turn, x being where
    // its glyph starts, until visit returns false; gives the width of the line
    // up to there, or nothing when the line cannot be drawn from lining glyphs.
    template <typename Visit>
    std::optional<qreal> forEachLiningGlyph(const QString& text, Visit visit) const;
    std::optional<qreal> liningWidth(const QString& text) const;
    bool paintLining(QPainter& painter, const QRect& area) const;

    bool autoSize_ = true;
    bool loading_ = true;
    bool liningFigures_ = false;
    mutable bool liningRead_ = false;
    mutable QRawFont rawFont_;
    mutable LiningFigures lining_;
    // The line is measured for every change of text and drawn for every
    // paint; with results of a million digits and more, looking each
    // character up here (Latin-1 directly, the rest as they come) instead of
    // asking the font keeps both to one pass over the text, and a paint draws
    // only the glyphs that reach into the area it repaints.
    mutable std::array<LiningGlyph, 256> latin1_;
    mutable QHash<char32_t, LiningGlyph> others_;
    mutable qreal maxInkBefore_ = 0;
};
