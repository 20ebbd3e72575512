// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/application/ApplicationLook.h"

#include "platform/form/ThemeColours.h"
#include "platform/pictures/Glyph.h"
#include "platform/pictures/PixelArt.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>

namespace {

// An icon that asks the style for its picture only when it is first drawn or
// measured.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style)
        , which_(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Every standard picture exists; saying so must not read it.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon& icon()
    {
        if (!read_ && style_) {
            icon_ = style_->standardIcon(which_);
            read_ = true;
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool read_ = false;
};

// The platform style, but for the tool bar extension arrows, which it gives
// as icons read when drawn. Every menu bar asks for one when it is made and
// shows it only when its entries do not fit, which in the program's fixed-size
// forms never happens; Qt keeps the arrows as PNG files, and reading any
// picture file makes Qt load every image-format plugin (and libjpeg) to ask
// which of them reads it. The program's own pictures are compiled-in XPM,
// which Qt reads without a plugin, so with the arrows deferred nothing loads
// the plugins at start-up.
class DeferredArrowsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // With an option the picture may depend on it: read it now.
        if (option || (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton))
            return QProxyStyle::standardIcon(which, option, widget);
        return QIcon(new DeferredStandardIcon(baseStyle(), which));
    }
};

} // namespace

void SetApplicationLook(QApplication& app)
{
    // The icon is the picture registered as "mainicon" (see platform/pictures/Glyph.h),
    // also at twice and three times its size, by nearest-neighbour, for a
    // title bar or task bar on a denser screen.
    if (const QImage icon = NamedPicture(QStringLiteral("mainicon")); !icon.isNull())
        app.setWindowIcon(PixelArtIcon(QPixmap::fromImage(icon), 3));
    // The same platform style, a new instance of it.
    app.setStyle(new DeferredArrowsStyle(app.style()->name()));
    FollowHighContrastTheme();
}
