// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/FormStyle.h"

#include "platform/form/FormToolTips.h"

#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Relative luminance and contrast ratio as the accessibility guidelines
// define them (sRGB, 1:1 to 21:1).
double Luminance(const QColor& colour)
{
    const auto linear = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double Contrast(const QColor& one, const QColor& other)
{
    const double a = Luminance(one);
    const double b = Luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A control or its outline must stand out from what is around it by 3:1.
constexpr double kOutlineContrast = 3.0;

// A radio button's circle, a field's frame or a button's edge, outlined
// again in the window's text colour, which any readable theme sets apart
// from the window; the shapes are Fusion's.
void Outline(QStyle::PrimitiveElement element, const QStyleOption& option, QPainter& painter)
{
    const QRect area = option.rect;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(option.palette.color(QPalette::WindowText), 1));
    if (element == QStyle::PE_IndicatorRadioButton) {
        const QPointF centre = QPointF(area.center()) + QPointF(1, 1);
        const double radius = (area.width() + (area.width() + 1) % 2) / 2.0 - 1;
        painter.drawEllipse(centre, radius, radius);
    } else if (element == QStyle::PE_PanelButtonCommand) {
        painter.drawRoundedRect(QRectF(area).adjusted(0.5, 1.5, -1.5, -0.5), 2, 2);
    } else {
        painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
    painter.restore();
}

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

// Set on a window whose controls keep their look while it is disabled.
constexpr char kKeepsEnabledLook[] = "keepsEnabledLook";

// A control that is disabled only because its window is, where the window
// keeps its look (KeepEnabledLook), is drawn as an enabled one: the option it
// is drawn with, marked enabled. Null when the control is to be drawn as it is.
std::shared_ptr<QStyleOption> EnabledLook(const QStyleOption* option, const QWidget* widget)
{
    if (!option || !widget || widget->isEnabled() || (option->state & QStyle::State_Enabled))
        return nullptr;
    const QWidget* form = widget->window();
    if (form->isEnabled() || !widget->isEnabledTo(form) || !form->property(kKeepsEnabledLook).toBool())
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
        const QStyleOption* drawn = enabled ? enabled.get() : option;
        QProxyStyle::drawPrimitive(element, drawn, painter, widget);
        const bool outlined =
            element == PE_IndicatorRadioButton || element == PE_FrameLineEdit || element == PE_PanelButtonCommand;
        if (outlined && drawn && painter && NeedsOutline(element, *drawn))
            Outline(element, *drawn, *painter);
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

private:
    // Fusion, the desktop style here, outlines a radio button's circle, a
    // field and a button in the window's colour a fixed step darker. Made
    // for light palettes, that is dark on dark under a dark palette (the
    // window darker than its text), and on a high-contrast palette's pure
    // white or black window it fades or is gone: there the outline is drawn
    // again. On any other light palette, the default look among them, the
    // style's drawing is kept; so it is where the outline shows the focus in
    // the highlight colour, and wherever the style's outline stands out
    // anyway. (A field's or a button's text tells it apart as well; an
    // unchecked radio button's circle has nothing else.)
    bool NeedsOutline(PrimitiveElement element, const QStyleOption& option) const
    {
        if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
            return false;
        // A field shows its focus from any source in its outline.
        const bool focusShown = (option.state & State_HasFocus) &&
            (element == PE_FrameLineEdit || (option.state & State_KeyboardFocusChange));
        if (focusShown)
            return false;
        const QColor window = option.palette.color(QPalette::Window).toRgb();
        const QColor text = option.palette.color(QPalette::WindowText);
        const bool dark = Luminance(window) < Luminance(text);
        const bool whiteOrBlack = window == QColor(Qt::white) || window == QColor(Qt::black);
        if (!dark && !whiteOrBlack)
            return false;
        return Contrast(window.darker(150), window) < kOutlineContrast;
    }

public:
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

void KeepEnabledLook(QWidget& window)
{
    window.setProperty(kKeepsEnabledLook, true);
}
