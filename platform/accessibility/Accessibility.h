// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader needs beyond Qt's stock accessibility interfaces.
//
// Qt's widgets already give assistive technology most of what it needs: a
// label's name is its text and it reports each change of it, a button's name
// is its caption
// without the access-letter mark, a widget's description falls back to its
// tooltip, and check, focus and default states are reported as they change.
// The forms add the rest in their .ui files (accessibleName and
// accessibleDescription of the controls whose prompt is a separate label).
//
// What Qt cannot know about a control is the control's own business: the
// number field (TEdit), the bitmap button (TBitBtn, which button Enter
// presses) and the base list (TComboBox, a name of its own) each carry their
// interface. What Qt cannot know about a window or a result is here:
//  - that our message dialog, a plain QDialog to Qt, is an alert: QMessageBox
//    is announced as one, with its text, and a screen reader reads it at
//    once; a QDialog is just a window with a title;
//  - that a window which is not a QDialog (the about box) is a dialog, read
//    out when it opens;
//  - that a label shows a result which has to be heard although the focus
//    is elsewhere.
//
// A result is spoken through a notification inside a status bar. Of what Qt
// 6.4 can send over AT-SPI, that is the one thing Orca (43) speaks of an
// object away from the focus that is neither a window nor a tooltip: it
// ignores name and text changes of anything but the focused object, Qt 6.4
// has no announcement event, and Orca 43 would not speak one; an alert is
// read only as a window that takes the focus.
// A notification that becomes showing is spoken at once, and inside a
// status bar without the word "notification". So the result label is a
// status bar to assistive technology (which is also what a screen reader's
// "read the status bar" command finds) and each new result shows its
// notification. Orca speaks it at once, cutting short what it was saying
// (the echo of Enter, as a rule): Orca 43 has no polite queue for it.

class QAccessibleInterface;
class QLabel;
class QObject;
class QString;
class QWidget;

// What makes a control's accessible interface, given the control's class
// name (QAccessible::InterfaceFactory).
using AccessibleFactory = QAccessibleInterface* (*)(const QString& className, QObject* object);

void InstallAccessibleFactoryNow(AccessibleFactory factory);

// Installs Factory with Qt once, however many controls of its kind are made:
// each control that carries its own interface calls it from its constructor,
// so a program that never makes one never installs it.
template <AccessibleFactory Factory>
void InstallAccessibleFactory()
{
    static const bool installed = (InstallAccessibleFactoryNow(Factory), true);
    (void)installed;
}

// Installs the interfaces of the alerts, dialogs and statuses below;
// idempotent. The functions that make one call it.
void InstallAccessibility();

// Tells assistive technology that a bitmap button became, or stopped being,
// the one Enter presses.
void AnnounceDefaultButtonChange(QWidget& button);

// Makes `dialog` an alert to assistive technology: role AlertMessage, its
// title as name, the text of its child label "Message" as description, and
// an Alert event each time it is shown. Call it in the constructor of a
// class that has Q_OBJECT, once its "Message" label exists or before.
void AnnounceAsAlert(QWidget& dialog);

// Makes `window`, a form that Qt would present as a plain frame, a dialog to
// assistive technology, described by the texts of its labels in the order
// they were created, so that a screen reader reads them when it opens. Call
// it in the constructor of a class that has Q_OBJECT, before it is shown.
void AnnounceAsDialog(QWidget& window);

// Makes `label` the place where a window shows its result, to assistive
// technology: a status bar, labelled by the label whose buddy it is, named
// by its text, or by `nameWhileEmpty` while it shows none.
void ExposeAsStatus(QLabel& label, const QString& nameWhileEmpty);

// Has a screen reader speak the text of `label` (see ExposeAsStatus) once,
// after the text of the label that labels it: "Risultato: FF". Nothing is
// said while the label is empty. The focus stays where it is.
void AnnounceStatus(QLabel& label);

void AnnounceValueChange(QWidget& widget);

// Tells assistive technology that the description of `widget` changed; Qt
// sends nothing when a tooltip, which stands for the description, changes.
void AnnounceDescriptionChange(QWidget& widget);
