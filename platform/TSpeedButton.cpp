#include "platform/TSpeedButton.h"

#include "platform/Glyph.h"

TSpeedButton::TSpeedButton(QWidget* parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setIconSize(QSize(18, 18));
}

void TSpeedButton::setGlyph(const QString& name)
{
    glyph_ = name;
    ShowGlyph(*this, name);
}
