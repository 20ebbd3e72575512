// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/windows/DialogTitleBar.h"

#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
#include <QWidget>
#include <QWindow>

#include <numbers>

namespace {

// Qt's own title bar's measures, in device-independent pixels.
constexpr int kHeight = 30;
constexpr int kBoxSize = 18;
constexpr int kBoxRightMargin = 8;
constexpr int kTitlePixelSize = 14;

// The close box's mark: an X as one closed outline, filled, its arms a
// ninth of the box thick and reaching to a quarter of the box from its
// centre. Walked round from the top arm's notch, each arm adds the two
// corners at its tip.
QPolygonF CrossOutline(const QRectF& box)
{
    const QPointF c = box.center();
    const qreal reach = box.width() / 4; // from the centre to an arm's tip
    const qreal half = box.width() / 18; // half an arm's thickness, across it
    // Along a diagonal an arm's edge is offset by half its thickness times
    // the square root of two on each axis; the notch between two arms lies
    // that far from the centre.
    const qreal notch = half * std::numbers::sqrt2;
    const qreal side = half / std::numbers::sqrt2;
    QPolygonF outline;
    for (const QPointF& d : {QPointF(1, -1), QPointF(1, 1), QPointF(-1, 1), QPointF(-1, -1)}) {
        // The notch before this arm, on the axis between it and the last.
        const QPointF notchDirection(d.x() == d.y() ? d.x() : 0, d.x() == d.y() ? 0 : d.y());
        outline << c + notchDirection * notch;
        const QPointF tip = c + d * reach;
        const QPointF across(-d.y() * side, d.x() * side);
        outline << tip - across << tip + across;
    }
    return outline;
}

class TitleBar : public QWidget {
public:
    explicit TitleBar(QWidget& dialog)
        : QWidget(&dialog)
    {
        setObjectName(QStringLiteral("TitleBar"));
        setFocusPolicy(Qt::NoFocus);
        setFixedHeight(kHeight);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Window);
    }

    QSize sizeHint() const override { return {kHeight, kHeight}; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool active = window()->isActiveWindow();
        const QColor ink = palette().color(active ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        QFont font = p.font();
        font.setPixelSize(kTitlePixelSize);
        p.setFont(font);
        p.setPen(ink);
        const QRect box = closeBox();
        p.save();
        p.setClipRect(QRect(0, 0, box.left(), height()));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, window()->windowTitle());
        p.restore();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(CrossOutline(QRectF(box)));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        pressedOnClose_ = closeBox().contains(event->position().toPoint());
        if (!pressedOnClose_ && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // As a close box does: released where it was pressed.
        if (event->button() == Qt::LeftButton && pressedOnClose_ && closeBox().contains(event->position().toPoint()))
            window()->close();
        pressedOnClose_ = false;
    }

private:
    QRect closeBox() const
    {
        return {width() - kBoxSize - kBoxRightMargin, (kHeight - kBoxSize) / 2, kBoxSize, kBoxSize};
    }

    bool pressedOnClose_ = false;
};

// Puts the bar in at the dialog's first showing, once its contents are laid
// out and before the window system shows it.
class TitleBarAtFirstShowing : public QObject {
public:
    explicit TitleBarAtFirstShowing(QWidget& dialog)
        : QObject(&dialog)
        , dialog_(&dialog)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog_ && event->type() == QEvent::Show && !added_) {
            added_ = true;
            add();
        } else if (watched == dialog_ && bar_ &&
                   (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)) {
            bar_->update();
        }
        return false;
    }

private:
    void add()
    {
        const QSize size = dialog_->size();
        const QList<QWidget*> contents = dialog_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        bar_ = new TitleBar(*dialog_);
        if (auto* form = qobject_cast<QMainWindow*>(dialog_.data())) {
            form->setMenuWidget(bar_);
        } else {
            for (QWidget* child : contents) {
                if (!child->isWindow())
                    child->move(child->x(), child->y() + kHeight);
            }
            bar_->setGeometry(0, 0, size.width(), kHeight);
            bar_->show();
        }
        dialog_->setFixedSize(size.width(), size.height() + kHeight);
    }

    QPointer<QWidget> dialog_;
    QPointer<QWidget> bar_;
    bool added_ = false;
};

} // namespace

void AddDialogTitleBar(QWidget& dialog)
{
    new TitleBarAtFirstShowing(dialog);
}
