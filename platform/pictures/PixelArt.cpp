// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/pictures/PixelArt.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <vector>

QImage NearestNeighbourScaled(const QImage& image, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return {};
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage scaled(size, QImage::Format_ARGB32);
    // Each target pixel takes the source pixel under its centre; at a whole
    // factor that is exact repetition. The columns are the same for every
    // row (the window icon alone is some fifteen thousand pixels at start-up).
    const int width = size.width();
    const int height = size.height();
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[size_t(x)] = std::min(sourceWidth - 1, int((2 * x + 1) * qint64(sourceWidth) / (2 * width)));
    for (int y = 0; y < height; ++y) {
        const int sy = std::min(sourceHeight - 1, int((2 * y + 1) * qint64(sourceHeight) / (2 * height)));
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[columns[size_t(x)]];
    }
    return scaled;
}

namespace {

// Whether QIcon gives an engine's scaledPixmap the size in logical pixels,
// the scale beside it (Qt 6.8), rather than in device pixels (Qt 6.4). Asked
// once, of QIcon itself, with an engine that notes the size it is given.
bool ScaledPixmapSizeIsLogical()
{
    class Probe : public QIconEngine {
    public:
        explicit Probe(QSize* asked)
            : asked_(asked)
        {
        }
        void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
        QIconEngine* clone() const override { return new Probe(asked_); }
        QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal) override
        {
            *asked_ = size;
            return {};
        }

    private:
        QSize* asked_;
    };
    static const bool logical = [] {
        QSize asked;
        QIcon(new Probe(&asked)).pixmap(QSize(8, 8), 2.0);
        return asked == QSize(8, 8);
    }();
    return logical;
}

class PixelArtIconEngine : public QIconEngine {
public:
    PixelArtIconEngine(const QPixmap& art, int multiples)
        : art_(art)
        , plain_(art)
        , multiples_(std::max(1, multiples))
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatioF() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, devicePixmap(rect.size() * ratio, mode, state));
    }

    // As large as fits size with art's proportions, both ways: enlarged
    // below, reduced by Qt.
    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        return art_.size().scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return devicePixmap(size, mode, state);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return devicePixmap(ScaledPixmapSizeIsLogical() ? (QSizeF(size) * scale).toSize() : size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (int multiple = 1; multiple <= multiples_; ++multiple)
            sizes << art_.size() * multiple;
        return sizes;
    }

    QIconEngine* clone() const override { return new PixelArtIconEngine(art_, multiples_); }

    QString key() const override { return QStringLiteral("PixelArtIconEngine"); }

    bool isNull() override { return art_.isNull(); }

private:
    // size is in device pixels. Reducing art is left to Qt, which smooths it
    // as it always has (a reduced picture loses pixels either way); enlarging
    // it fills as much of size as keeps its proportions, by nearest-neighbour.
    QPixmap devicePixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
    {
        const QSize target = art_.size().scaled(size, Qt::KeepAspectRatio);
        if (!enlarges(target))
            return plain_.pixmap(size, 1.0, mode, state);
        QIcon& enlarged = enlarged_[target];
        if (enlarged.isNull())
            enlarged = QIcon(QPixmap::fromImage(NearestNeighbourScaled(art_.toImage(), target)));
        // Qt's own icon of the enlarged picture gives the disabled and other
        // looks, as it does for the picture itself.
        return enlarged.pixmap(target, 1.0, mode, state);
    }

    bool enlarges(QSize target) const { return target.width() > art_.width() && target.height() > art_.height(); }

    QPixmap art_;
    QIcon plain_;
    int multiples_;
    QHash<QSize, QIcon> enlarged_;
};

// Paints a scaledContents label at a ratio other than 1: Qt's picture for
// a ratio of 1 (the pixmap smoothed to the label's size in device-independent
// pixels, as QLabel makes it), drawn onto the device pixels with no
// smoothing, so the raster engine samples it by nearest-neighbour.
class CrispStretchedPicture : public QObject {
public:
    explicit CrispStretchedPicture(QLabel& label)
        : QObject(&label)
    {
        label.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* label = qobject_cast<QLabel*>(watched);
        if (event->type() != QEvent::Paint || !label || label->devicePixelRatioF() == 1.0 ||
            !label->hasScaledContents() || label->frameShape() != QFrame::NoFrame || label->pixmap().isNull())
            return false;
        const QRect area = label->contentsRect();
        const QPixmap picture = label->pixmap();
        if (picture.cacheKey() != pictureKey_ || oneToOne_.size() != area.size()) {
            pictureKey_ = picture.cacheKey();
            oneToOne_ = QPixmap::fromImage(
                picture.toImage().scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        QPixmap shown = oneToOne_;
        if (!label->isEnabled()) {
            QStyleOption option;
            option.initFrom(label);
            shown = label->style()->generatedIconPixmap(QIcon::Disabled, shown, &option);
        }
        QPainter painter(label);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(area, shown);
        return true;
    }

private:
    qint64 pictureKey_ = 0;
    QPixmap oneToOne_;
};

} // namespace

QIcon PixelArtIcon(const QPixmap& art, int multiples)
{
    if (art.isNull())
        return {};
    return QIcon(new PixelArtIconEngine(art, multiples));
}

void KeepStretchedPictureCrisp(QLabel& label)
{
    new CrispStretchedPicture(label);
}
