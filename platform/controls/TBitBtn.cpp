// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TBitBtn.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/controls/ButtonAccessible.h"
#include "platform/controls/GlyphButton.h"
#include "platform/pictures/Glyph.h"

#include <QAccessible>
#include <QStyleOptionButton>

namespace {

// A bitmap button as Qt's own push button interface presents it, except
// that "default" means the button Enter presses now.
class BitBtnAccessible : public ButtonAccessible {
public:
    explicit BitBtnAccessible(TBitBtn* button)
        : ButtonAccessible(button, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = ButtonAccessible::state();
        state.defaultButton = static_cast<TBitBtn*>(button())->isActive();
        return state;
    }
};

QAccessibleInterface* BitBtnFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TBitBtn") && object && object->isWidgetType())
        return new BitBtnAccessible(static_cast<TBitBtn*>(object));
    return nullptr;
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent)
    : QPushButton(parent)
{
    // A screen reader must hear "default" on the active button, not on Qt's.
    InstallAccessibleFactory<BitBtnFactory>();

    SetUpGlyphButton(*this);
}

void TBitBtn::setGlyph(const QString& name)
{
    glyph_ = name;
    ShowGlyph(*this, name);
}

void TBitBtn::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    update();
    AnnounceDefaultButtonChange(*this);
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The focus rectangle belongs to the active button, which need not be
    // the focused one (Enter in the number field presses the default button).
    if (active_) {
        option.state |= QStyle::State_HasFocus;
        option.features |= QStyleOptionButton::DefaultButton;
    } else {
        option.state &= ~QStyle::State_HasFocus;
        option.features &= ~QStyleOptionButton::DefaultButton;
    }
    PaintGlyphButton(*this, option, active_);
}
