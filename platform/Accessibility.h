// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader needs beyond Qt's stock accessibility interfaces.
//
// Qt's widgets already give assistive technology most of what it needs: a
// label's name is its text and it reports each change of it (so the result
// label is read anew after every conversion), a button's name is its caption
// without the access-letter mark, a widget's description falls back to its
// tooltip, and check, focus and default states are reported as they change.
// The forms add the rest in their .ui files (accessibleName and
// accessibleDescription of the controls whose prompt is a separate label).
//
// What Qt cannot know:
//  - that our message dialog, a plain QDialog to Qt, is an alert: QMessageBox
//    is announced as one, with its text, and a screen reader reads it at
//    once; a QDialog is just a window with a title;
//  - which bitmap button Enter presses: the form marks it active (TBitBtn)
//    instead of using Qt's default-button logic, so Qt would report the
//    design-time default button as the default one forever.

class QWidget;

// Installs the accessibility interfaces of our own controls; idempotent.
// Call it before the first such control can be queried (their constructors do).
void InstallAccessibility();

// Tells assistive technology that a bitmap button became, or stopped being,
// the one Enter presses.
void AnnounceDefaultButtonChange(QWidget& button);

// Makes `dialog` an alert to assistive technology: role AlertMessage, its
// title as name, the text of its child label "Message" as description, and
// an Alert event each time it is shown. Call it in the constructor of a
// class that has Q_OBJECT, once its "Message" label exists or before.
void AnnounceAsAlert(QWidget& dialog);
