// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/TForm.h"

#include "platform/Fonts.h"
#include "platform/TBitBtn.h"
#include "platform/TComboBox.h"
#include "platform/TEdit.h"
#include "platform/TLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>
#include <QToolTip>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#if CAMBIABASI_HAVE_XCB && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#define CAMBIABASI_X11_FRAME 1
#endif

namespace {

// The frame the window manager has put around window, as it announces it in
// the window's _NET_FRAME_EXTENTS property, read from the X server itself.
// Qt keeps its own copy of the frame, which it may have measured before the
// frame was finished and does not always measure again.
std::optional<QMargins> WindowManagerFrame(const QWidget& window)
{
#ifdef CAMBIABASI_X11_FRAME
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window.windowHandle())
        return std::nullopt;
    static const xcb_atom_t extents = [connection] {
        constexpr char kName[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }();
    if (extents == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, xcb_window_t(window.windowHandle()->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> frame;
    if (reply && reply->type == XCB_ATOM_CARDINAL && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* sides = static_cast<const quint32*>(xcb_get_property_value(reply));
        // Left, right, top, bottom.
        frame = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(reply);
    return frame;
#else
    (void)window;
    return std::nullopt;
#endif
}

constexpr int kToolTipDelay = 500; // milliseconds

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

// The platform style with the tooltip delay of the forms. It is set on the
// forms' widgets only; Qt asks the style of the widget under the pointer.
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

QStyle* TheFormStyle()
{
    // One for the program's lifetime; widgets never own the style they are given.
    static QStyle* const style = new FormStyle;
    return style;
}

constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The letter after the first single "&" of a caption, upper case; 0 if none.
int AccessLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper().unicode();
    }
    return 0;
}

// Takes a showing tooltip away now. QToolTip::hideText() leaves it on
// screen a moment longer; a key press must not.
void HideToolTipNow()
{
    if (!QToolTip::isVisible())
        return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowType() == Qt::ToolTip && window->isVisible())
            window->hide();
    }
}

bool IsLetterKey(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

} // namespace

TForm::TForm(QWidget* parent)
    : QMainWindow(parent)
{
    setFont(FormFont());
    // The controls have no context menus of their own, and neither has the
    // frame (QMainWindow would offer its tool bar menu).
    setContextMenuPolicy(Qt::NoContextMenu);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this)
            lastFocus_ = now;
        updateActiveButton();
    });
}

TForm::~TForm()
{
    // Destroying the form moves the focus out of it and sends it events, and
    // the application reports them while the form is only a QWidget any more:
    // neither the filter nor the slot above may run then.
    qApp->removeEventFilter(this);
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QWidget* TForm::client() const
{
    return centralWidget();
}

void TForm::setDefaultButton(QPushButton* button)
{
    defaultButton_ = button;
    updateActiveButton();
}

QPushButton* TForm::activeButton() const
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == this) {
        if (auto* button = qobject_cast<QPushButton*>(focus))
            return button;
    } else if (focus == nullptr || focus->window() != this) {
        // The form is not active: Enter would press what it pressed when the
        // form last had the focus, which focusWidget() of the form tells (or,
        // while the form is disabled and Qt has taken its focus away, the
        // control that had the focus last).
        QWidget* last = this->focusWidget() ? this->focusWidget() : lastFocus_.data();
        if (auto* button = qobject_cast<QPushButton*>(last))
            return button;
    }
    return defaultButton_;
}

void TForm::updateActiveButton()
{
    QPushButton* active = activeButton();
    for (auto* button : findChildren<QPushButton*>()) {
        if (auto* bitmapButton = qobject_cast<TBitBtn*>(button))
            bitmapButton->setActive(button == active);
        else if (button->focusPolicy() != Qt::NoFocus)
            button->setDefault(button == active);
    }
}

void TForm::showPopupMenu(const QPoint& globalPosition)
{
    if (popupMenu_ && isEnabled())
        popupMenu_->popup(globalPosition);
}

QPoint TForm::CentredPosition(QSize frame, const QRect& screen)
{
    // Integer division truncates toward zero, as the rule asks.
    const int left = std::max(0, (screen.width() - frame.width()) / 2);
    const int top = std::max(0, (screen.height() - frame.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

QPoint TForm::ClientOrigin(const QWidget* control)
{
    QPoint origin(0, 0);
    // An edit box's client area lies inside its sunken border; the base
    // list's is the text area of its edit part.
    if (auto* combo = qobject_cast<const QComboBox*>(control); combo && combo->lineEdit())
        return combo->lineEdit()->mapToGlobal(QPoint(0, 0));
    const auto* edit = qobject_cast<const QLineEdit*>(control);
    if ((edit && edit->hasFrame()) || qobject_cast<const TEdit*>(control)) {
        const int border = control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
        origin = QPoint(border, border);
    }
    return control->mapToGlobal(origin);
}

void TForm::Loaded()
{
    for (auto* widget : findChildren<QWidget*>())
        widget->setStyle(TheFormStyle());

    if (defaultButton_.isNull()) {
        for (auto* button : findChildren<QPushButton*>()) {
            if (button->isDefault()) {
                defaultButton_ = button;
                break;
            }
        }
    }
    // Pressing a bitmap button hands its modal result to the form before its
    // click handlers run: this connection is made before theirs.
    for (auto* button : findChildren<TBitBtn*>()) {
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            if (button->modalResult() != 0)
                modalResult_ = button->modalResult();
        });
    }

    scaleFactor_ = double(TextHeight(font())) / kDesignTextHeight;
    if (scaleFactor_ != 1.0)
        scaleLayout(scaleFactor_);

    // The client area keeps the size the description gives it (its minimum
    // size there); the frame follows it and cannot be resized.
    if (QWidget* area = client()) {
        QSize size = area->minimumSize();
        if (size.isEmpty())
            size = area->size();
        area->setFixedSize(size);
    }
    // The window's own size: the client area plus the menu bar, fixed.
    if (QWidget* area = client()) {
        const QWidget* bar = menuWidget();
        const int barHeight = bar ? bar->heightForWidth(area->width()) : 0;
        setFixedSize(area->width(), area->height() + std::max(barHeight, bar ? bar->sizeHint().height() : 0));
    }

    for (auto* label : findChildren<TLabel*>())
        label->endLoading();
    for (auto* combo : findChildren<TComboBox*>())
        combo->endLoading();
    updateActiveButton();
}

void TForm::scaleLayout(double factor)
{
    const auto scaled = [factor](int value) { return int(std::lround(value * factor)); };
    if (QWidget* area = client()) {
        const QSize size = area->minimumSize();
        area->setMinimumSize(scaled(size.width()), scaled(size.height()));
        for (auto* control : area->findChildren<QWidget*>()) {
            // Parts of compound controls (the base list's edit part) follow
            // their control.
            if (qobject_cast<QComboBox*>(control->parentWidget()))
                continue;
            const QRect r = control->geometry();
            control->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
        }
    }
    // Labels in fonts of their own are scaled with the layout; the controls in
    // the form font already have it at its measured size.
    for (auto* label : findChildren<TLabel*>()) {
        if (label->font() == font())
            continue;
        QFont labelFont = label->font();
        if (labelFont.pixelSize() > 0)
            labelFont.setPixelSize(scaled(labelFont.pixelSize()));
        else
            labelFont.setPointSizeF(labelFont.pointSizeF() * factor);
        label->setFont(labelFont);
    }
}

void TForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownBefore_ && isWindow()) {
        shownBefore_ = true;
        centre();
        // A window manager frames the window only when it maps it, so the
        // outer size used above may be the bare window's; the centring is
        // done again once the frame is known (see centreOnceFramed).
        awaitingFrame_ = frameGeometry().size() == size();
    }
}

void TForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || !isWindow())
        return;
    if (!isEnabled()) {
        keepEnabledColours();
        return;
    }
    restoreColours();
    // Qt took the focus out of the disabled controls. Given back now, it is
    // in place when the form is next activated (or at once if it is active).
    if (focusWidget() == nullptr && lastFocus_ && lastFocus_->window() == this)
        lastFocus_->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm::keepEnabledColours()
{
    // Qt draws a disabled widget in its palette's Disabled colours, and every
    // control of a disabled form is disabled. A control that is disabled only
    // because its form is gets its Inactive colours there (the form is not
    // the active window while another window has disabled it); one disabled
    // on its own keeps its Disabled colours, pinned, so that the form's
    // change does not reach it. The style draws the former as enabled
    // (FormStyle).
    restoreColours();
    QList<QWidget*> widgets{this};
    for (QWidget* child : findChildren<QWidget*>()) {
        if (!child->isWindow())
            widgets << child;
    }
    // All read before any is changed: a parent's change reaches the children
    // that inherit its colours.
    for (QWidget* widget : widgets)
        savedPalettes_.push_back({widget, widget->palette(), widget->testAttribute(Qt::WA_SetPalette)});
    for (const SavedPalette& saved : savedPalettes_) {
        QWidget* widget = saved.widget;
        QPalette colours = saved.palette;
        const QPalette::ColorGroup from =
            widget == this || widget->isEnabledTo(this) ? QPalette::Inactive : QPalette::Disabled;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            const auto colourRole = QPalette::ColorRole(role);
            colours.setBrush(QPalette::Disabled, colourRole, colours.brush(from, colourRole));
        }
        widget->setPalette(colours);
    }
}

void TForm::restoreColours()
{
    // Children first, so that a parent's palette reaches the children that
    // inherit it again.
    for (auto saved = savedPalettes_.rbegin(); saved != savedPalettes_.rend(); ++saved) {
        if (saved->widget)
            saved->widget->setPalette(saved->own ? saved->palette : QPalette());
    }
    savedPalettes_.clear();
}

void TForm::centreOnceFramed()
{
    if (!awaitingFrame_ || !isVisible())
        return;
    if (const std::optional<QMargins> frame = WindowManagerFrame(*this)) {
        awaitingFrame_ = false;
        const QSize outer = size().grownBy(*frame);
        if (outer == centredFrame_)
            return;
        centredFrame_ = outer;
        // The client's own position, which the window manager keeps as it
        // is, with the frame around it.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            windowHandle()->setPosition(CentredPosition(outer, screen->geometry()) + QPoint(frame->left(), frame->top()));
        return;
    }
    // While the window manager is still building the frame, Qt may measure
    // it from a frame window that is not yet in place around the client (1 x 1,
    // or with the client still in its corner). Only a frame with a border or
    // title above the client and equal sides counts as the finished one.
    const QRect frame = frameGeometry(), client = geometry();
    const int left = client.left() - frame.left(), top = client.top() - frame.top();
    const int right = frame.right() - client.right(), bottom = frame.bottom() - client.bottom();
    if (top <= 0 || left < 0 || bottom < 0 || left != right)
        return;
    awaitingFrame_ = false;
    if (frame.size() != centredFrame_)
        centre();
}

bool TForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // Under X11 the window manager announces the frame in the window's
    // _NET_FRAME_EXTENTS property, which it may set only after the window has
    // been exposed, and nothing tells the window. Any property change of the
    // window is a moment to look again. (An X event starts with its type;
    // PropertyNotify is 28.)
    constexpr quint8 kPropertyNotify = 28;
    if (awaitingFrame_ && eventType == "xcb_generic_event_t"
        && (*static_cast<const quint8*>(message) & 0x7f) == kPropertyNotify)
        QMetaObject::invokeMethod(this, &TForm::centreOnceFramed, Qt::QueuedConnection);
    return QMainWindow::nativeEvent(eventType, message, result);
}

void TForm::centre()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        centredFrame_ = frameGeometry().size();
        move(CentredPosition(centredFrame_, screen->geometry()));
    }
}

bool TForm::takesPartInTabOrder(const QWidget* widget) const
{
    const QWidget* area = client();
    // A selectable label takes the focus when clicked but is never reached
    // from the keyboard.
    return widget && area && area->isAncestorOf(widget) && widget->focusPolicy() != Qt::NoFocus
           && !qobject_cast<const TLabel*>(widget)
           && widget->isVisible() && widget->isEnabled() && widget->focusProxy() == nullptr
           && !qobject_cast<QComboBox*>(widget->parentWidget());
}

void TForm::moveFocus(QWidget* from, bool forward)
{
    QWidget* candidate = from;
    do {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (takesPartInTabOrder(candidate)) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (candidate && candidate != from);
}

QAbstractButton* TForm::accessButton(int key) const
{
    for (auto* button : findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && AccessLetter(button->text()) == key)
            return button;
    }
    return nullptr;
}

QAbstractButton* TForm::accessButtonFor(QWidget* target, const QKeyEvent* event) const
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!IsLetterKey(event->key()))
        return nullptr;
    if (modifiers == Qt::AltModifier)
        return accessButton(event->key());
    // A bare letter (either case) while a button or a label holds the focus:
    // neither takes typing, so the letter can only mean a button.
    if (modifiers == Qt::NoModifier && (qobject_cast<QAbstractButton*>(target) || qobject_cast<TLabel*>(target)))
        return accessButton(event->key());
    return nullptr;
}

bool TForm::handleShortcutOverride(QWidget* target, QKeyEvent* event)
{
    // Our letters come before the menu bar's and before Qt's own button
    // mnemonics (which would also move the focus to the button).
    if (accessButtonFor(target, event)) {
        event->accept();
        return true;
    }
    return false;
}

bool TForm::handleKeyPress(QWidget* target, QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();

    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if ((modifiers & kShiftCtrlAlt) == 0) {
            if (QPushButton* button = activeButton(); button && button->isEnabled() && button->isVisible())
                button->click();
        }
        return true;
    }
    if (key == Qt::Key_Menu) {
        if ((modifiers & kShiftCtrlAlt) != 0)
            return false;
        showPopupMenu(ClientOrigin(target));
        return true;
    }
    if (QAbstractButton* button = accessButtonFor(target, event)) {
        button->click();
        return true;
    }
    if (qobject_cast<QAbstractButton*>(target) && (modifiers & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            moveFocus(target, false);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            moveFocus(target, true);
            return true;
        default:
            break;
        }
    }
    return false;
}

void TForm::clearLabelSelections(const QWidget* clicked)
{
    // A click anywhere but on a label ends the selection a label holds; the
    // right button only asks for the pop-up menu.
    for (auto* label : findChildren<TLabel*>()) {
        if (label != clicked)
            label->clearSelection();
    }
}

void TForm::showToolTipOf(QWidget* target, const QPoint& globalPosition)
{
    // A label too long for the window shows its whole text.
    if (auto* label = qobject_cast<TLabel*>(target); label && label->elided()) {
        showToolTipBelow(label, globalPosition, label->wholeTextTip());
        return;
    }
    // The control is the target or the compound control it is part of.
    QWidget* control = target;
    while (control && control->toolTip().isEmpty() && control != client() && !control->isWindow())
        control = control->parentWidget();
    if (!control || control->toolTip().isEmpty() || control == client()) {
        QToolTip::hideText();
        return;
    }
    showToolTipBelow(control, globalPosition, control->toolTip());
}

void TForm::showToolTipBelow(QWidget* control, const QPoint& globalPosition, const QString& text)
{
    // Qt puts a tooltip one cursor height below the point it is given; the
    // point is chosen so that the tip starts at the control's lower edge.
    constexpr int kCursorHeight = 16;
    const QPoint below(globalPosition.x() - 2, control->mapToGlobal(QPoint(0, control->height())).y() - kCursorHeight);
    QToolTip::showText(below, text, control);
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && awaitingFrame_ && watched == static_cast<QObject*>(windowHandle())) {
        if (windowHandle()->isExposed())
            centreOnceFramed();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == static_cast<QObject*>(windowHandle())
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Seen before Qt hands the focus to the widget under the pointer.
        focusBeforeRightPress_ = QApplication::focusWidget();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && static_cast<QMouseEvent*>(event)->button() != Qt::RightButton
        && static_cast<QWidget*>(watched)->window() == this) {
        clearLabelSelections(static_cast<QWidget*>(watched));
        return false;
    }
    // Disabling the form takes the focus out of it at once, while the form
    // may still be the active window. To the control this is the form losing
    // its activation, not the user moving on: a text keeps its selection.
    if (event->type() == QEvent::FocusOut && !isEnabled() && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this
        && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(watched, &deactivated);
        return true;
    }
    // Qt's own mnemonic for a button's caption answers an access letter the
    // form did not see (a menu has the keys while it is open) with a click
    // a tenth of a second later, which can land while a message dialog is
    // open or the window is disabled and so start a command inside another.
    // The form presses its buttons itself, at once; Qt's mnemonics stay unused.
    if (event->type() == QEvent::Shortcut && watched->isWidgetType() && qobject_cast<QAbstractButton*>(watched)
        && static_cast<QWidget*>(watched)->window() == this)
        return true;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
    case QEvent::MouseButtonRelease:
    case QEvent::ToolTip:
        break;
    default:
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != this)
        return false;

    // Every key press passes here, as a shortcut override first; those that a
    // shortcut takes (a menu's letter) reach no control afterwards.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        HideToolTipNow();

    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return handleShortcutOverride(target, static_cast<QKeyEvent*>(event));
    case QEvent::KeyPress:
        return handleKeyPress(target, static_cast<QKeyEvent*>(event));
    case QEvent::ContextMenu:
        // The menu opens on the right button's release and on the key, never
        // from the platform's own context menu request.
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* area = client();
        if (mouse->button() != Qt::RightButton || !area || (target != area && !area->isAncestorOf(target)))
            return false;
        // Qt focuses a button on a press of any mouse button; a right click
        // only asks for the pop-up menu and leaves the focus (and so the
        // active button) where it was. Text controls do take the focus.
        if (qobject_cast<QAbstractButton*>(target) && focusBeforeRightPress_ && focusBeforeRightPress_->window() == this
            && QApplication::focusWidget() != focusBeforeRightPress_)
            focusBeforeRightPress_->setFocus(Qt::PopupFocusReason);
        focusBeforeRightPress_ = nullptr;
        showPopupMenu(mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::ToolTip:
        showToolTipOf(target, static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}
