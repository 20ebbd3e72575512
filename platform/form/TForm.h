// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// TForm: the form base class. A window of the program is a TForm whose
// controls come from its form description (a Designer .ui file, applied by the
// subclass's constructor), followed by a call to Loaded(). From then on the
// form gives its controls the classic dialog keys and mouse rules that Qt
// does not have, or has differently:
//
//   - The dialog keys (DialogKeys, which the message dialog answers alike):
//     Enter presses the active push button, the focused one, else the form's
//     default button (an open drop-down list takes its own Enter); Esc the
//     cancel button, if the description marks one; access letters; arrow keys
//     on a button move the focus through the client area's tab order. The
//     active bitmap button carries the dark frame. Buttons that never take
//     the focus answer their letters all the same.
//   - Releasing the right mouse button anywhere in the client area opens the
//     form's pop-up menu at the pointer; the context-menu key opens it at the
//     top-left corner of the focused control's client area. The controls have
//     no menus of their own.
//   - Tooltips come up half a second after the pointer rests on a control
//     that has tooltip text, just below the control; a label too long for
//     the window shows its whole text in one (FormToolTips).
//   - A press of the left or middle mouse button anywhere but on a label
//     ends the selection a label holds.
//   - Loaded() scales the layout by the form font's measured text height / 13
//     (FormScaling) and fixes the client area at the size the description
//     gives it.
//   - At its first showing the form is centred on the primary screen
//     by its outer size (CentreAtFirstShowing); later showings keep its
//     place.
//   - A disabled form (setEnabled(false) on the form itself) takes no input,
//     as Qt's disabled widgets do, but keeps its look: its controls are drawn
//     as enabled ones (unless disabled on their own), a text keeps its
//     selection, and the control that had the focus last gets it back when
//     the form is enabled again, so that the next activation finds it there
//     (FormStyle, EnabledColours).
//   - Any key pressed in the form takes a showing tooltip away at once.
//
// Key and mouse events reach the form through its one event filter, on the
// form and every widget in it (DialogKeys installs it), so that they are seen
// before the focused control (a line edit, a radio button) acts on them by
// Qt's rules; a right press is seen on the form's window, before Qt moves
// the focus.

#include "platform/form/DialogKeys.h"
#include "platform/form/EnabledColours.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

class TForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // The client area: the form's central widget, parent of every control.
    QWidget* client() const;

    // The button Enter presses when the focus is not on a push button: the
    // one the form description marks as default.
    QPushButton* defaultButton() const { return keys_.defaultButton(); }
    // The button Enter presses now.
    QPushButton* activeButton() const;

    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    // Opens the pop-up menu with its top-left corner at globalPosition. The
    // menu runs its own loop-free popup: a chosen item runs after it closes.
    void showPopupMenu(const QPoint& globalPosition);

    // The top-left corner of the client area of control, in global coordinates.
    static QPoint ClientOrigin(const QWidget* control);

protected:
    // Called by the subclass once its form description has been applied.
    void Loaded();

    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateActiveButton();
    void clearLabelSelections(const QWidget* clicked);

    DialogKeys keys_;
    QPointer<QMenu> popupMenu_;
    // The focus as a right mouse button press found it.
    QPointer<QWidget> focusBeforeRightPress_;
    // The control of this form that had the focus last. Qt takes the focus
    // out of a form that is disabled; this is where it goes back.
    QPointer<QWidget> lastFocus_;
    EnabledColours enabledColours_;
};
