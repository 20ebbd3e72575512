#pragma once

// A label as the forms describe it: one line of plain text, drawn opaque in
// the window's background colour, left-aligned from its top-left corner with
// tabs expanded. With auto size on (the default) it takes the size of its text
// whenever the text or the font changes, keeping its top-left corner; an
// empty text is measured as one blank, so the label never collapses. While
// its form is being built the label keeps the size the form description gives
// it; sizing starts with the first change after that (TForm::Loaded).

#include "platform/LiningFigures.h"

#include <QLabel>
#include <QRawFont>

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
    struct GlyphLine {
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qreal width = 0;
    };

    void adjustToText();
    void updateLining();
    // The text as a line of substituted glyphs, when lining figures apply.
    std::optional<GlyphLine> liningLine(const QString& text) const;

    bool autoSize_ = true;
    bool loading_ = true;
    bool liningFigures_ = false;
    QRawFont rawFont_;
    LiningFigures lining_;
};
