// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's modal message dialog. ShowMessageDialog shows a text with the
// caption and icon of its kind and a row of buttons, runs a modal loop until
// the user answers, and returns the button chosen.
//
// The dialog is our own rather than QMessageBox, whose button order follows
// the desktop and whose Esc and close-box rules differ: here the buttons are
// always in the order Yes, No, Ok, Cancel; the first is focused and default;
// Esc chooses Cancel, else No, else Ok; the close box always means Cancel.
// Its keys are the forms' (DialogKeys): Enter, Esc, the letters of "&Yes"
// and "&No", the arrows between the buttons.
// While it is open every other window of the program is disabled; afterwards
// the window that was active is active again, its focused control focused.

#include "common/DialogKind.h"
#include "platform/form/DialogKeys.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;

enum class DialogButton { Yes, No, Ok, Cancel };

// The caption of each button as the dialog shows it ("&Yes", "&No", "OK", "Cancel").
QString DialogButtonCaption(DialogButton button);

DialogButton ShowMessageDialog(const QString& text, DialogKind kind, std::initializer_list<DialogButton> buttons);

class TMessageDialog;
// Runs a dialog made with new (a caption of its own, say) as ShowMessageDialog
// runs its own, deletes it and returns the answer.
DialogButton ExecMessageDialog(TMessageDialog* dialog);

// The dialog window itself (object name "MessageDialog"; text label
// "Message"; buttons "Yes", "No", "OK", "Cancel"). Made and destroyed by
// ShowMessageDialog; tests find it as the active modal widget.
class TMessageDialog : public QDialog {
    Q_OBJECT

public:
    TMessageDialog(const QString& text, DialogKind kind, QList<DialogButton> buttons);

    // The answer, once the dialog has closed; Cancel until then.
    DialogButton answer() const { return answer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void choose(DialogButton button);
    QPushButton* buttonFor(DialogButton button) const;
    // The default button, focused at the start: Ok if present, else Yes,
    // else the first of the row.
    QPushButton* firstButton() const;
    std::optional<DialogButton> escapeAnswer() const;

    DialogKeys keys_;
    QList<DialogButton> kinds_;
    QList<QPushButton*> buttons_;
    DialogButton answer_ = DialogButton::Cancel;
};
