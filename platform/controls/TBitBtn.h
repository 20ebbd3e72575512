// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A bitmap button: a push button with a glyph left of its caption
// (GlyphButton). The form marks one bitmap button at a time as active, the
// one Enter would press: it is drawn with a dark frame and a dotted focus
// rectangle, whether or not it holds the keyboard focus itself.

#include "platform/controls/GlyphButton.h"

class TBitBtn : public GlyphButton {
    Q_OBJECT

public:
    explicit TBitBtn(QWidget* parent = nullptr);

    bool isActive() const { return active_; }
    void setActive(bool active);

protected:
    void adjustLook(QStyleOptionButton& option) const override;
    void paintOver(QPainter& painter) override;

private:
    bool active_ = false;
};
