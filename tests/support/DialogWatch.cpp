// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/DialogWatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

// A modal dialog gets a moment to become the active window before it is
// answered, so that keys reach it as they would reach it from a user. Some
// platforms never activate it (a bare X server without a window manager);
// then it is answered anyway.
constexpr qint64 ActivationGraceMs = 500;

qint64 Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Records a failure of the running test function; outside of one (a watch
// left alive between functions) there is nothing to fail, so it only warns.
void Fail(const QString& message)
{
    const QByteArray text = message.toUtf8();
    if (QTest::currentTestFunction() != nullptr)
        QTest::qFail(text.constData(), __FILE__, __LINE__);
    else
        qWarning("%s", text.constData());
}

// Ends a dialog's modal loop whatever the dialog does with a reject.
void ForceClose(QDialog& dialog)
{
    dialog.reject();
    if (dialog.isVisible())
        dialog.hide();
}

QString Describe(const DialogSeen& seen)
{
    return QStringLiteral("\"%1\": \"%2\"").arg(seen.caption, seen.text);
}

} // namespace

DialogAnswer DialogAnswer::key(int key, Qt::KeyboardModifiers modifiers)
{
    return DialogAnswer([key, modifiers](QDialog& dialog) {
        QWidget* target = dialog.focusWidget();
        if (target == nullptr)
            target = &dialog;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    });
}

DialogAnswer DialogAnswer::button(const QString& objectName)
{
    return DialogAnswer([objectName](QDialog& dialog) {
        auto* button = dialog.findChild<QAbstractButton*>(objectName);
        if (button == nullptr || !button->isVisible()) {
            Fail(QStringLiteral("the dialog has no visible button \"%1\"").arg(objectName));
            ForceClose(dialog);
            return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

DialogAnswer DialogAnswer::closeBox()
{
    return DialogAnswer([](QDialog& dialog) {
        // The platform window's close is what the frame's close box sends:
        // a close event the widget may handle, not a direct reject().
        if (QWindow* window = dialog.windowHandle())
            window->close();
        else
            dialog.close();
    });
}

DialogAnswer DialogAnswer::custom(Action action)
{
    return DialogAnswer(std::move(action));
}

DialogWatch::DialogWatch(int pollMs, int stuckMs)
    : stuckMs_(stuckMs)
{
    timer_.setInterval(pollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

DialogWatch::~DialogWatch()
{
    timer_.stop();
    if (!pending_.empty() && !QTest::currentTestFailed())
        finish();
}

std::shared_ptr<DialogSeen> DialogWatch::expect(DialogAnswer answer)
{
    auto seen = std::make_shared<DialogSeen>();
    pending_.push_back(Pending{std::move(answer), seen});
    return seen;
}

bool DialogWatch::waitAnswered(const std::shared_ptr<DialogSeen>& seen, int timeoutMs)
{
    const qint64 end = Now() + timeoutMs;
    while (!seen->answered && Now() < end)
        QTest::qWait(10);
    return seen->answered;
}

void DialogWatch::finish()
{
    for (const Pending& p : pending_) {
        (void)p;
        Fail(QStringLiteral("a modal dialog was expected but none opened"));
    }
    pending_.clear();
}

DialogSeen DialogWatch::describe(const QDialog& dialog)
{
    DialogSeen seen;
    seen.caption = dialog.windowTitle();
    if (const auto* label = dialog.findChild<const QLabel*>(QStringLiteral("Message")))
        seen.text = label->text();
    for (DialogKind kind : {DialogKind::Warning, DialogKind::Error, DialogKind::Confirmation}) {
        if (seen.caption == QLatin1String(DialogCaption(kind)))
            seen.kind = kind;
    }

    QList<QAbstractButton*> buttons;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) {
        if (b->isVisible())
            buttons.append(b);
    }
    std::sort(buttons.begin(), buttons.end(), [&dialog](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(&dialog, QPoint(0, 0)).x() < b->mapTo(&dialog, QPoint(0, 0)).x();
    });
    for (QAbstractButton* b : buttons) {
        seen.buttons.append(b->objectName());
        if (b->hasFocus() || dialog.focusWidget() == b)
            seen.focusedButton = b->objectName();
        if (auto* push = qobject_cast<QPushButton*>(b); push != nullptr && push->isDefault())
            seen.defaultButton = b->objectName();
    }

    for (const QLabel* label : dialog.findChildren<const QLabel*>()) {
        if (label->objectName() != QLatin1String("Message") && !label->pixmap().isNull())
            seen.iconShown = true;
    }
    return seen;
}

void DialogWatch::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
        return;
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (dialog == nullptr) {
        ++unexpected_;
        Fail(QStringLiteral("a modal window that is not a dialog opened: \"%1\"").arg(modal->windowTitle()));
        modal->close();
        return;
    }

    const qint64 now = Now();
    std::erase_if(answered_, [](const Answered& a) { return a.dialog.isNull() || !a.dialog->isVisible(); });
    if (auto it = std::find_if(answered_.begin(), answered_.end(),
                               [dialog](const Answered& a) { return a.dialog == dialog; });
        it != answered_.end()) {
        if (now - it->at > stuckMs_) {
            Fail(QStringLiteral("modal dialog %1 still open after its answer").arg(Describe(describe(*dialog))));
            answered_.erase(it);
            ForceClose(*dialog);
        }
        return;
    }

    if (QApplication::activeWindow() != dialog) {
        if (waitingDialog_ != dialog) {
            waitingDialog_ = dialog;
            waitingSince_ = now;
        }
        if (now - waitingSince_ < ActivationGraceMs)
            return;
    }
    waitingDialog_ = nullptr;

    if (pending_.empty()) {
        ++unexpected_;
        Fail(QStringLiteral("unexpected modal dialog %1").arg(Describe(describe(*dialog))));
        ForceClose(*dialog);
        return;
    }

    Pending next = std::move(pending_.front());
    pending_.pop_front();
    *next.seen = describe(*dialog);
    next.seen->answered = true;
    answered_.push_back(Answered{dialog, now});
    // Answered from a timer of its own: Qt does not fire a timer again while
    // its slot runs, and the answer may open another dialog (a nested loop)
    // that this watch must still see.
    QTimer::singleShot(0, dialog, [dialog, action = next.answer.action()] { action(*dialog); });
}
