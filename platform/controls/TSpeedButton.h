// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A speed button: a push button with a glyph left of its caption that never
// takes the keyboard focus. It runs its click when the left mouse button,
// pressed over it, is released over it, and is drawn pressed while held over
// it. Its access letter still presses it (TForm), focus or not.

#include <QPushButton>

class TSpeedButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString glyph READ glyph WRITE setGlyph)

public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    QString glyph() const { return glyph_; }
    void setGlyph(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString glyph_;
};
