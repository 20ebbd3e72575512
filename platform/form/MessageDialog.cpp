// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/form/MessageDialog.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/text/Fonts.h"
#include "platform/windows/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// The layout in pixels for form-font text 13 pixels high; scaled like the
// forms when the font measures otherwise.
constexpr int kMargin = 16;      // around the icon, the text and the buttons
constexpr int kIconTextGap = 16; // between the icon and the text
constexpr int kTextButtonsGap = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kIconSize = 32;

// The buttons always stand in this order, whatever order the caller gives.
constexpr DialogButton kOrder[] = {DialogButton::Yes, DialogButton::No, DialogButton::Ok, DialogButton::Cancel};

QString ObjectName(DialogButton button)
{
    switch (button) {
    case DialogButton::Yes:
        return QStringLiteral("Yes");
    case DialogButton::No:
        return QStringLiteral("No");
    case DialogButton::Ok:
        return QStringLiteral("OK");
    case DialogButton::Cancel:
        return QStringLiteral("Cancel");
    }
    return {};
}

QStyle::StandardPixmap IconOf(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case DialogKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case DialogKind::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

// The icon's name to a screen reader: the kind of message, which otherwise
// only the English caption tells.
QString IconName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Warning:
        return QStringLiteral("Avviso");
    case DialogKind::Error:
        return QStringLiteral("Errore");
    case DialogKind::Confirmation:
        return QStringLiteral("Domanda");
    }
    return QStringLiteral("Informazione");
}

QRect ScreenGeometry()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
}

} // namespace

QString DialogButtonCaption(DialogButton button)
{
    switch (button) {
    case DialogButton::Yes:
        return QStringLiteral("&Yes");
    case DialogButton::No:
        return QStringLiteral("&No");
    case DialogButton::Ok:
        return QStringLiteral("OK");
    case DialogButton::Cancel:
        return QStringLiteral("Cancel");
    }
    return {};
}

TMessageDialog::TMessageDialog(const QString& text, DialogKind kind, QList<DialogButton> buttons)
    : keys_(*this, *this)
{
    // Marked first, before its title and frame make Qt ask for its interface.
    AnnounceAsAlert(*this);
    SetDialogFrame(*this, DialogIcon::Application);
    setObjectName(QStringLiteral("MessageDialog"));
    setWindowTitle(QString::fromLatin1(DialogCaption(kind)));
    setFont(FormFont());
    setModal(true);

    const double scale = TextHeight(font()) / double(kDesignTextHeight);
    const auto px = [scale](int pixels) { return int(std::lround(pixels * scale)); };

    for (DialogButton b : kOrder) {
        if (buttons.contains(b))
            kinds_.append(b);
    }

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Icon"));
    icon->setAccessibleName(IconName(kind));
    const int iconSize = px(kIconSize);
    icon->setPixmap(style()->standardIcon(IconOf(kind), nullptr, this).pixmap(iconSize, iconSize));
    icon->setGeometry(px(kMargin), px(kMargin), iconSize, iconSize);

    auto* message = new QLabel(this);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setText(text);
    // The label paints with the same word wrap the metrics measure with, so
    // the measured rectangle is exactly what shows. A word longer than the
    // limit is not broken: the text grows wider.
    const int maxTextWidth = std::max(1, ScreenGeometry().width() / 2);
    const QRect textRect =
        QFontMetrics(font()).boundingRect(QRect(0, 0, maxTextWidth, 100000), Qt::AlignLeft | Qt::TextWordWrap, text);
    const int textLeft = px(kMargin) + iconSize + px(kIconTextGap);
    message->setGeometry(textLeft, px(kMargin), textRect.width(), textRect.height());

    const int buttonWidth = px(kButtonWidth);
    const int buttonGap = px(kButtonGap);
    const int rowWidth = kinds_.isEmpty() ? 0 : int(kinds_.size()) * buttonWidth + int(kinds_.size() - 1) * buttonGap;
    const int contentWidth = std::max(textLeft - px(kMargin) + textRect.width(), rowWidth);
    const int width = contentWidth + 2 * px(kMargin);
    const int rowTop = px(kMargin) + std::max(iconSize, textRect.height()) + px(kTextButtonsGap);
    int x = (width - rowWidth) / 2;
    for (DialogButton b : kinds_) {
        auto* button = new QPushButton(DialogButtonCaption(b), this);
        button->setObjectName(ObjectName(b));
        button->setAutoDefault(true);
        button->setGeometry(x, rowTop, buttonWidth, px(kButtonHeight));
        connect(button, &QPushButton::clicked, this, [this, b] { choose(b); });
        buttons_.append(button);
        x += buttonWidth + buttonGap;
    }
    setFixedSize(width, rowTop + (kinds_.isEmpty() ? 0 : px(kButtonHeight)) + px(kMargin));

    if (QPushButton* first = firstButton()) {
        first->setDefault(true);
        first->setFocus(Qt::OtherFocusReason);
    }
    if (std::optional<DialogButton> escape = escapeAnswer())
        buttonFor(*escape)->setProperty("cancel", true);
    keys_.windowMade(nullptr);

    CentreAtFirstShowing(*this);
}

QPushButton* TMessageDialog::buttonFor(DialogButton button) const
{
    const auto at = kinds_.indexOf(button);
    return at >= 0 ? buttons_[at] : nullptr;
}

QPushButton* TMessageDialog::firstButton() const
{
    if (QPushButton* ok = buttonFor(DialogButton::Ok))
        return ok;
    if (QPushButton* yes = buttonFor(DialogButton::Yes))
        return yes;
    return buttons_.isEmpty() ? nullptr : buttons_.first();
}

std::optional<DialogButton> TMessageDialog::escapeAnswer() const
{
    for (DialogButton b : {DialogButton::Cancel, DialogButton::No, DialogButton::Ok}) {
        if (kinds_.contains(b))
            return b;
    }
    return std::nullopt;
}

void TMessageDialog::choose(DialogButton button)
{
    answer_ = button;
    done(QDialog::Accepted);
}

bool TMessageDialog::eventFilter(QObject* watched, QEvent* event)
{
    return keys_.filter(watched, event) || QDialog::eventFilter(watched, event);
}

void TMessageDialog::keyPressEvent(QKeyEvent* event)
{
    // What the dialog keys leave (Esc without a button to answer it) goes no
    // further: QDialog's own Esc would reject.
    event->ignore();
}

void TMessageDialog::closeEvent(QCloseEvent* event)
{
    // The close box, Alt+F4 and Close in the system menu all answer Cancel,
    // whether or not there is a Cancel button.
    answer_ = DialogButton::Cancel;
    event->accept();
    done(QDialog::Rejected);
}

bool TMessageDialog::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab go round the buttons as the arrows do.
    if (QWidget* focus = focusWidget())
        keys_.moveFocus(focus, next);
    return true;
}

DialogButton ExecMessageDialog(TMessageDialog* dialog)
{
    // Qt's application modality blocks every other window of the program
    // while the dialog runs; afterwards the window that was active gets the
    // activation back and its focused control the focus.
    const QPointer<QWidget> previousWindow = QApplication::activeWindow();
    const QPointer<QWidget> previousFocus = QApplication::focusWidget();
    const QPointer<TMessageDialog> guard = dialog;
    if (QWidget* owner = DialogOwner())
        KeepAboveOwner(*dialog, *owner);
    dialog->show();
    dialog->activateWindow();
    dialog->exec();
    const DialogButton answer = guard ? dialog->answer() : DialogButton::Cancel;
    delete guard.data();
    if (previousWindow != nullptr && previousWindow->isVisible()) {
        previousWindow->activateWindow();
        if (previousFocus != nullptr && previousWindow->isAncestorOf(previousFocus))
            previousFocus->setFocus(Qt::ActiveWindowFocusReason);
        else if (previousFocus == previousWindow)
            previousWindow->setFocus(Qt::ActiveWindowFocusReason);
    }
    return answer;
}

DialogButton ShowMessageDialog(const QString& text, DialogKind kind, std::initializer_list<DialogButton> buttons)
{
    // On the heap: ExitProgram may destroy the dialog from inside its loop.
    return ExecMessageDialog(new TMessageDialog(text, kind, QList<DialogButton>(buttons)));
}
