// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TSpeedButton.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/controls/ButtonAccessible.h"
#include "platform/controls/GlyphButton.h"
#include "platform/pictures/Glyph.h"

#include <QStyleOptionButton>

namespace {

// Makes a push button that shows a glyph: the constructor installs its accessibility factory and
// does the shared glyph setup, setGlyph keeps the name and passes it on, and paintEvent hands the
// drawing to PaintGlyphButton.
QAccessibleInterface* SpeedButtonFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TSpeedButton") && object && object->isWidgetType())
        return new ButtonAccessible(static_cast<TSpeedButton*>(object), QAccessible::Button);
    return nullptr;
}

} // namespace

TSpeedButton::TSpeedButton(QWidget* parent)
    : QPushButton(parent)
{
    // Its press waits while a long command works (ButtonAccessible).
    InstallAccessibleFactory<SpeedButtonFactory>();
    setFocusPolicy(Qt::NoFocus);
    SetUpGlyphButton(*this);
}

void TSpeedButton::setGlyph(const QString& name)
{
    glyph_ = name;
    ShowGlyph(*this, name);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    // Filled afresh at each paint, since the option carries the button's state of the moment, such
    // as pressed or disabled.
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintGlyphButton(*this, option, false);
}
