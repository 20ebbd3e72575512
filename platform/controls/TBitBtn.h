// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A push button with a glyph left of its caption (the first image of a
// two-image bitmap, its bottom-left colour transparent). The form marks one
// bitmap button at a time as active, the one Enter would press: it is drawn
// with a dark frame and a dotted focus rectangle, whether or not it holds the
// keyboard focus itself.

#include <QPushButton>

class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    // The name of the two-image glyph (see platform/pictures/Glyph.h); no picture when
    // there is no such glyph.
    QString glyph() const { return glyph_; }
    void setGlyph(const QString& name);

    bool isActive() const { return active_; }
    void setActive(bool active);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
    bool active_ = false;
};
