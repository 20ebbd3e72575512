// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/FormStyle.h"

#include "platform/FormToolTips.h"
#include "platform/TForm.h"

#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>

#include <memory>

namespace {

// A copy of option of its own kind, for the kinds a form's controls draw with.
// Shared, not unique: QStyleOption's destructor is not virtual, and a
// shared_ptr destroys the copy as the kind it was made as.
template <typename Kind>
std::shared_ptr<QStyleOption> CopyOf(const QStyleOption* option)
{
    if (const auto* kind = qstyleoption_cast<const Kind*>(option))
        return std::make_shared<Kind>(*kind);
    return nullptr;
}

std::shared_ptr<QStyleOption> CopyOf(const QStyleOption* option)
{
    switch (option->type) {
    case QStyleOption::SO_Default:
        return std::make_shared<QStyleOption>(*option);
    case QStyleOption::SO_Button:
        return CopyOf<QStyleOptionButton>(option);
    case QStyleOption::SO_ComboBox:
        return CopyOf<QStyleOptionComboBox>(option);
    case QStyleOption::SO_Frame:
        return CopyOf<QStyleOptionFrame>(option);
    case QStyleOption::SO_FocusRect:
        return CopyOf<QStyleOptionFocusRect>(option);
    case QStyleOption::SO_MenuItem:
        return CopyOf<QStyleOptionMenuItem>(option);
    case QStyleOption::SO_ToolButton:
        return CopyOf<QStyleOptionToolButton>(option);
    default:
        return nullptr;
    }
}

// A control that is disabled only because its form is (the form's Enabled,
// see TForm) is drawn as an enabled one: the option it is drawn with, marked
// enabled. Null when the control is to be drawn as it is.
std::shared_ptr<QStyleOption> EnabledLook(const QStyleOption* option, const QWidget* widget)
{
    if (!option || !widget || widget->isEnabled() || (option->state & QStyle::State_Enabled))
        return nullptr;
    const QWidget* form = widget->window();
    if (form->isEnabled() || !widget->isEnabledTo(form) || !qobject_cast<const TForm*>(form))
        return nullptr;
    std::shared_ptr<QStyleOption> copy = CopyOf(option);
    if (copy)
        copy->state |= QStyle::State_Enabled;
    return copy;
}

class FormStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const std::shared_ptr<QStyleOption> enabled = EnabledLook(option, widget);
        QProxyStyle::drawPrimitive(element, enabled ? enabled.get() : option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const std::shared_ptr<QStyleOption> enabled = EnabledLook(option, widget);
        QProxyStyle::drawControl(element, enabled ? enabled.get() : option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const std::shared_ptr<QStyleOption> enabled = EnabledLook(option, widget);
        const auto* drawn = enabled ? static_cast<const QStyleOptionComplex*>(enabled.get()) : option;
        QProxyStyle::drawComplexControl(control, drawn, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kToolTipDelay;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

QStyle* TheFormStyle()
{
    static QStyle* const style = new FormStyle;
    return style;
}
