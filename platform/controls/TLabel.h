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
// A label that sizes itself never reaches past its parent's right edge: a line
// longer than the room from the label's left edge to there takes just that
// room and ends in an ellipsis after its last whole character that fits, and
// it is elided(). The
// whole line is still its text (and so what a screen reader reads), and
// wholeTextTip() gives it for a tooltip. A label without a parent is limited
// only by Qt's cap on a widget's width, 16,777,215 pixels (QWIDGETSIZE_MAX),
// about a million digits in the result font: it stops there, and the rest of
// the line, far beyond any screen, is not drawn. textSize() always gives the
// whole line's width.
//
// A selectable label lets the mouse select its text as a text field would: a
// press and drag selects part of what it shows (a drag onto the ellipsis
// reaches the end of the line), a double-click selects all of it, a number
// being one word. It takes the focus on a click but is never a tab stop; with
// the focus it copies its selection on the copy key and selects everything on
// the select-all key. Under X11 a selection made with the mouse is also the
// primary selection. A new text, and clearSelection(), end the selection.
//
// QLabel itself never gets a text control for the label, nor sees its focus,
// mouse, key or context-menu events: for a label that takes the focus it
// would lay the whole line out in a text document of its own, which for a
// result of millions of digits takes seconds and hundreds of megabytes, only
// to repeat the selection and drawing done here.

#include "platform/text/LiningFigures.h"

#include <QHash>
#include <QLabel>
#include <QRawFont>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

class QFontMetrics;

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool liningFigures MEMBER liningFigures_ WRITE setLiningFigures)
    Q_PROPERTY(bool selectable READ selectable WRITE setSelectable)

public:
    explicit TLabel(QWidget* parent = nullptr);

    // Hides QLabel::setText so that the label can size itself; setting the
    // text it already shows changes nothing.
    void setText(const QString& text);

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on);

    // Draws the digits as lining figures where the face has them but defaults
    // to old-style ones (see LiningFigures).
    void setLiningFigures(bool on);

    // The form has been built: from now on the label sizes itself.
    void endLoading() { loading_ = false; }

    // The size the label takes for text in its current font.
    QSize textSize(const QString& text) const;

    // The line is longer than the room it has and ends in an ellipsis.
    bool elided() const { return elided_; }

    bool selectable() const { return selectable_; }
    void setSelectable(bool on);
    bool hasSelection() const { return anchor_ != cursor_; }
    QString selectedText() const;
    // The selection as the characters from start, length long.
    qsizetype selectionStart() const { return std::min(anchor_, cursor_); }
    qsizetype selectionLength() const { return std::abs(anchor_ - cursor_); }
    void setSelection(qsizetype start, qsizetype length);
    void clearSelection() { setSelection(0, 0); }

    // The tooltip of an elided label: its whole text (see WholeTextTip) for
    // the tooltip font on the label's screen; empty when the line fits.
    QString wholeTextTip() const;
    // How the tooltip says a count of digits, in the window's words; the
    // bare number when none is given.
    using DigitCountWords = std::function<QString(qsizetype digits)>;
    void setDigitCountWords(DigitCountWords words);
    // A number too long for its label, to be read in a tooltip: broken into
    // lines that fit within room in metrics' font, then its count of digits
    // in words (a leading "-" not counted). A text of more than about ten
    // thousand characters, or of more lines than room has, shows its first
    // and last few hundred characters with the count between them.
    static QString WholeTextTip(const QString& text, const DigitCountWords& words, const QFontMetrics& metrics,
                                QSize room);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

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
    void elide(int room);
    // The characters shown before the ellipsis, or the whole text.
    qsizetype shownLength() const { return elided_ ? shownEnd_ : text().size(); }
    void updateLining();
    void readLining() const;
    const LiningGlyph& liningGlyph(char32_t character) const;
    LiningGlyph makeLiningGlyph(char32_t character) const;
    // Calls visit(glyph, x, index) for each character of text in turn, x being
    // where its glyph starts and index where the character starts in text,
    // until visit returns false; gives the width of the line up to there, or
    // nothing when the line cannot be drawn from lining glyphs.
    template <typename Visit>
    std::optional<qreal> forEachLiningGlyph(const QString& text, Visit visit) const;
    std::optional<qreal> liningWidth(const QString& text) const;
    // liningWidth() of the label's own text, kept until the text or the font
    // changes.
    std::optional<qreal> ownLiningWidth() const;
    // textSize() of text whose liningWidth() is known.
    QSize sizeOf(const QString& text, std::optional<qreal> liningWidth) const;
    bool paintLining(QPainter& painter, const QRect& area) const;
    void paintLine(QPainter& painter, const QRect& area, const QColor& colour) const;
    // Where the character boundary index lies on the line as drawn, and the
    // boundary nearest to x.
    qreal boundaryX(qsizetype index) const;
    qsizetype boundaryAt(qreal x) const;
    QRect selectionRect() const;
    void setCursorAt(qsizetype index);
    void offerSelection() const;

    bool autoSize_ = true;
    bool loading_ = true;
    bool liningFigures_ = false;
    bool selectable_ = false;
    bool elided_ = false;
    qsizetype shownEnd_ = 0;
    qreal ellipsisX_ = 0;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
    bool selecting_ = false;
    mutable std::optional<std::optional<qreal>> ownLiningWidth_;
    mutable QString tip_;
    DigitCountWords digitCountWords_;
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
