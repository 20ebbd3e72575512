// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/ThemeColours.h"

#include "platform/form/GtkThemeSetting.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace {

QPalette TwoColourPalette(const QColor& ink, const QColor& paper)
{
    // Every fill in the paper's colour and every line and text in the ink's:
    // Qt's 3D roles are frames and shadows.
    QPalette colours(ink, paper, paper, ink, ink, ink, paper, paper, paper);
    const bool dark = paper.lightness() < ink.lightness();
    // Still 4.5:1 or more against the paper.
    const QColor muted = dark ? QColor(0xa6, 0xa6, 0xa6) : QColor(0x59, 0x59, 0x59);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Midlight, paper);
        colours.setColor(group, QPalette::Shadow, ink);
        colours.setColor(group, QPalette::AlternateBase, paper);
        colours.setColor(group, QPalette::Highlight, ink);
        colours.setColor(group, QPalette::HighlightedText, paper);
        colours.setColor(group, QPalette::ToolTipBase, paper);
        colours.setColor(group, QPalette::ToolTipText, ink);
        colours.setColor(group, QPalette::PlaceholderText, muted);
        colours.setColor(group, QPalette::Link, dark ? QColor(Qt::yellow) : QColor(Qt::blue));
        colours.setColor(group, QPalette::LinkVisited, dark ? QColor(Qt::cyan) : QColor(Qt::darkMagenta));
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, muted);
    return colours;
}

// Whether the application palette is one of ours, to be given back to the
// platform theme when the desktop leaves the high-contrast theme.
bool g_followed = false;

// The desktop's theme changed: Qt has taken the platform theme's new palette
// by then.
class ThemeChangeWatch : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ThemeChange)
            FollowHighContrastTheme();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

std::optional<QPalette> HighContrastPalette(QStringView gtkTheme)
{
    const qsizetype colon = gtkTheme.indexOf(u':');
    const QStringView name = colon < 0 ? gtkTheme : gtkTheme.left(colon);
    const QStringView variant = colon < 0 ? QStringView() : gtkTheme.mid(colon + 1);
    if (name.compare(u"HighContrastInverse", Qt::CaseInsensitive) == 0 ||
        (name.compare(u"HighContrast", Qt::CaseInsensitive) == 0 && variant.compare(u"dark", Qt::CaseInsensitive) == 0))
        return TwoColourPalette(Qt::white, Qt::black);
    if (name.compare(u"HighContrast", Qt::CaseInsensitive) == 0)
        return TwoColourPalette(Qt::black, Qt::white);
    return std::nullopt;
}

void FollowHighContrastTheme()
{
    // One watch for each application object, gone with it.
    static QPointer<ThemeChangeWatch> watch;
    if (!watch && qApp) {
        watch = new ThemeChangeWatch;
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
    }
    QString theme = qEnvironmentVariable("GTK_THEME");
    if (theme.isEmpty())
        theme = GtkSettingThemeName();
    const std::optional<QPalette> colours = HighContrastPalette(theme);
    if (colours) {
        if (!g_followed && QCoreApplication::testAttribute(Qt::AA_SetPalette))
            return;
        QApplication::setPalette(*colours);
        g_followed = true;
    } else if (g_followed) {
        QApplication::setPalette(QPalette());
        g_followed = false;
    }
}
