// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the bitmap button (TBitBtn) and the speed button (TSpeedButton) share:
// a push button with a glyph left of its caption (the first image of a
// two-image bitmap, its bottom-left colour transparent, see Glyph.h), 18
// pixels square, drawn as a push button draws itself but with the glyph
// never smoothed, and no part in Qt's auto-default logic (Enter is the
// form's business, TForm).

#include <QPushButton>

class QStyleOptionButton;

class GlyphButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)

public:
    explicit GlyphButton(QWidget* parent = nullptr);

    // The name of the two-image glyph; no picture when there is no such glyph.
    QString glyph() const { return glyph_; }
    void setGlyph(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The button's state as it is drawn, and what is drawn over it.
    virtual void adjustLook(QStyleOptionButton& /*option*/) const {}
    virtual void paintOver(QPainter& /*painter*/) {}

private:
    QString glyph_;
};
