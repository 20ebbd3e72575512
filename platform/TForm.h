#pragma once

// TForm: the form base class. A window of the program is a TForm whose
// controls come from its form description (a Designer .ui file, applied by the
// subclass's constructor), followed by a call to Loaded(). From then on the
// form gives its controls the classic dialog keys and mouse rules that Qt
// does not have, or has differently:
//
//   - Enter presses the active push button: the focused one, else the form's
//     default button (none with Shift, Ctrl or Alt; an open drop-down list
//     takes its own Enter). The active bitmap button carries the dark frame.
//     Esc presses nothing.
//   - Access letters: Alt+letter presses the button with that letter from
//     anywhere in the form, before the menu bar's letters; the bare letter
//     presses it while a button has the focus (a button takes no typing).
//     Buttons that never take the focus answer their letters all the same.
//   - Arrow keys on a button move the focus to the next or previous control in
//     tab order, wrapping, tab stop or not.
//   - Releasing the right mouse button anywhere in the client area opens the
//     form's pop-up menu at the pointer; the context-menu key opens it at the
//     top-left corner of the focused control's client area. The controls have
//     no menus of their own.
//   - Tooltips come up half a second after the pointer rests on a control
//     that has tooltip text, just below the control; a label too long for
//     the window shows its whole text in one.
//   - A press of the left or middle mouse button anywhere but on a label
//     ends the selection a label holds.
//   - Loaded() scales the layout by the form font's measured text height / 13
//     and fixes the client area at the size the description gives it.
//   - At its first showing the form is centred on the primary screen
//     (CentredPosition); later showings keep its place.
//   - A disabled form (setEnabled(false) on the form itself) takes no input,
//     as Qt's disabled widgets do, but keeps its look: its controls are drawn
//     as enabled ones (unless disabled on their own), a text keeps its
//     selection, and the control that had the focus last gets it back when
//     the form is enabled again, so that the next activation finds it there.
//   - Any key pressed in the form takes a showing tooltip away at once.
//
// Key and mouse events reach the form through an application event filter,
// so that they are seen before the focused control (a line edit, a radio
// button) acts on them by Qt's rules; the filter acts only on events of
// widgets inside this form.

#include <QMainWindow>
#include <QPalette>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QKeyEvent;
#include <QMenu>
#include <QPushButton>

class TForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // The client area: the form's central widget, parent of every control.
    QWidget* client() const;

    // The button Enter presses when the focus is not on a push button.
    QPushButton* defaultButton() const { return defaultButton_; }
    void setDefaultButton(QPushButton* button);
    // The button Enter presses now.
    QPushButton* activeButton() const;

    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    // Opens the pop-up menu with its top-left corner at globalPosition. The
    // menu runs its own loop-free popup: a chosen item runs after it closes.
    void showPopupMenu(const QPoint& globalPosition);

    // The last pressed bitmap button's modal result (never read by a window
    // that is not modal, kept because pressing a button sets it).
    int modalResult() const { return modalResult_; }
    void setModalResult(int result) { modalResult_ = result; }

    // The top-left corner of a window of outer size frame centred on screen:
    // (screen - frame) / 2 in each direction, truncated toward zero, 0 where
    // negative, relative to the screen's own top-left corner.
    static QPoint CentredPosition(QSize frame, const QRect& screen);

    // The top-left corner of the client area of control, in global coordinates.
    static QPoint ClientOrigin(const QWidget* control);

protected:
    // Called by the subclass once its form description has been applied.
    void Loaded();

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool handleKeyPress(QWidget* target, QKeyEvent* event);
    bool handleShortcutOverride(QWidget* target, QKeyEvent* event);
    QAbstractButton* accessButton(int key) const;
    QAbstractButton* accessButtonFor(QWidget* target, const QKeyEvent* event) const;
    void moveFocus(QWidget* from, bool forward);
    bool takesPartInTabOrder(const QWidget* widget) const;
    void updateActiveButton();
    void scaleLayout(double factor);
    void showToolTipOf(QWidget* target, const QPoint& globalPosition);
    void showToolTipBelow(QWidget* control, const QPoint& globalPosition, const QString& text);
    void clearLabelSelections(const QWidget* clicked);
    void centre();
    void centreOnceFramed();
    void keepEnabledColours();
    void restoreColours();

    QPointer<QPushButton> defaultButton_;
    QPointer<QMenu> popupMenu_;
    int modalResult_ = 0;
    double scaleFactor_ = 1.0;
    bool shownBefore_ = false;
    // Centred before the window manager framed the window: centred again as
    // soon as the frame is known, by the outer size then.
    bool awaitingFrame_ = false;
    QSize centredFrame_;
    // The focus as a right mouse button press found it.
    QPointer<QWidget> focusBeforeRightPress_;
    // The control of this form that had the focus last. Qt takes the focus
    // out of a form that is disabled; this is where it goes back.
    QPointer<QWidget> lastFocus_;
    // The palettes of the form and its controls as they were before the form
    // was disabled, and whether each was a palette of the widget's own.
    struct SavedPalette {
        QPointer<QWidget> widget;
        QPalette palette;
        bool own;
    };
    std::vector<SavedPalette> savedPalettes_;
};
