// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The steps the number field's tests do to it and to a plain QLineEdit alike,
// and what a field shows, written as the tests write it.

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>

#include <algorithm>

// One step done to both fields alike: a key, typing, a mouse action at an x
// inside the field, a paste of a given text, an input method's event, or the
// focus going away and coming back.
struct Step {
    enum Kind {
        Key,
        Type,
        Click,
        ShiftClick,
        DoubleClick,
        TripleClick,
        MiddleClick,
        Drag,
        Tab,
        Paste,
        Preedit,
        Commit,
        FocusAway,
        Drop,
        Chars,
        Selection
    } kind;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
    int x = 0;
    int toX = 0;
};

inline Step K(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Step::Key, key, modifiers, {}, 0, 0};
}
inline Step T(const QString& text)
{
    return {Step::Type, 0, Qt::NoModifier, text, 0, 0};
}
inline Step M(Step::Kind kind, int x, int toX = 0)
{
    return {kind, 0, Qt::NoModifier, {}, x, toX};
}
// Text from elsewhere dropped at x.
inline Step D(int x, const QString& text)
{
    return {Step::Drop, 0, Qt::NoModifier, text, x, 0};
}
// Ctrl+V with `text` on the clipboard.
inline Step P(const QString& text)
{
    return {Step::Paste, 0, Qt::NoModifier, text, 0, 0};
}
// An input method's text being composed, its own caret at `caret`.
inline Step Pre(const QString& text, int caret)
{
    return {Step::Preedit, 0, Qt::NoModifier, text, caret, 0};
}
// An input method's composed text committed, replacing what was composed.
inline Step Com(const QString& text)
{
    return {Step::Commit, 0, Qt::NoModifier, text, 0, 0};
}
// One key press that types `text` (a pair of surrogates, a letter with its
// mark).
inline Step Ch(const QString& text)
{
    return {Step::Chars, 0, Qt::NoModifier, text, 0, 0};
}
// Another program's selection becomes the primary selection.
inline Step Sel(const QString& text)
{
    return {Step::Selection, 0, Qt::NoModifier, text, 0, 0};
}

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;

inline void Apply(QWidget* field, const Step& step)
{
    const int y = field->height() / 2;
    switch (step.kind) {
    case Step::Key:
        QTest::keyClick(field, Qt::Key(step.key), step.modifiers);
        break;
    case Step::Type:
        QTest::keyClicks(field, step.text);
        break;
    case Step::Click:
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(step.x, y));
        break;
    case Step::ShiftClick:
        QTest::mouseClick(field, Qt::LeftButton, Qt::ShiftModifier, QPoint(step.x, y));
        break;
    case Step::DoubleClick:
        QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(step.x, y));
        break;
    case Step::TripleClick:
        QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(step.x, y));
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(step.x + 1, y));
        break;
    case Step::MiddleClick:
        QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, QPoint(step.x, y));
        break;
    case Step::Tab:
        // Away to the button and back by the keyboard.
        QTest::keyClick(field, Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Step::FocusAway:
        // Away to the button and back by a click, which places the caret.
        QApplication::focusWidget()->nextInFocusChain()->setFocus(Qt::OtherFocusReason);
        field->setFocus(Qt::MouseFocusReason);
        break;
    case Step::Drag:
        QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, QPoint(step.x, y));
        QTest::mouseMove(field, QPoint((step.x + step.toX) / 2, y));
        QTest::mouseMove(field, QPoint(step.toX, y));
        QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, QPoint(step.toX, y));
        break;
    case Step::Drop: {
        QMimeData mime;
        mime.setText(step.text);
        const QPoint at(step.x, y);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(field, &move);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
        break;
    }
    case Step::Paste:
        QGuiApplication::clipboard()->setText(step.text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Step::Preedit: {
        // Underlined, as input methods show what they compose.
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        const QList<QInputMethodEvent::Attribute> attributes{
            {QInputMethodEvent::Cursor, step.x, 1, QVariant()},
            {QInputMethodEvent::TextFormat, 0, int(step.text.size()), QVariant(underlined)}};
        QInputMethodEvent event(step.text, attributes);
        QApplication::sendEvent(field, &event);
        break;
    }
    case Step::Commit: {
        QInputMethodEvent event;
        event.setCommitString(step.text);
        QApplication::sendEvent(field, &event);
        break;
    }
    case Step::Chars:
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, step.text, Qt::NoModifier);
        break;
    case Step::Selection:
        QGuiApplication::clipboard()->setText(step.text, QClipboard::Selection);
        break;
    }
}

// A field alone in a window of its own, a button before it in tab order.
struct Single {
    explicit Single(QWidget* field)
        : field(field)
    {
        window.resize(200, 60);
        auto* button = new QPushButton(QStringLiteral("b"), &window);
        button->setGeometry(100, 10, 60, 25);
        field->setParent(&window);
        field->setGeometry(10, 10, 80, 21);
        QWidget::setTabOrder(button, field);
        window.show();
    }
    void activate()
    {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QWidget* field;
};

inline QString Repeated(const QString& piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

// What a field shows of its text, caret and selection, written as the
// table writes it: the text with `|` at the caret and the selection in
// brackets ("12 [345|]-67": 345 selected, the caret at its end).
struct Shown {
    QString text;
    int caret = 0;
    int anchor = 0;

    static Shown parse(const QString& notation)
    {
        Shown s;
        int open = -1;
        int close = -1;
        for (const QChar c : notation) {
            if (c == u'|')
                s.caret = int(s.text.size());
            else if (c == u'[')
                open = int(s.text.size());
            else if (c == u']')
                close = int(s.text.size());
            else
                s.text += c;
        }
        s.anchor = open < 0 ? s.caret : (s.caret == open ? close : open);
        return s;
    }
    QString notation() const
    {
        if (text.size() > 200)
            return QStringLiteral("(%1 characters, caret at %2, anchor at %3)").arg(text.size()).arg(caret).arg(anchor);
        // A control character is written as its picture (U+2400 on).
        QString n = text;
        for (QChar& c : n) {
            if (c.unicode() < 0x20)
                c = QChar(0x2400 + c.unicode());
            else if (c.unicode() == 0x7f)
                c = QChar(0x2421);
        }
        const int from = std::min(caret, anchor);
        const int to = std::max(caret, anchor);
        if (from != to) {
            n.insert(to, caret == to ? QStringLiteral("|]") : QStringLiteral("]"));
            n.insert(from, caret == from ? QStringLiteral("[|") : QStringLiteral("["));
        } else {
            n.insert(caret, u'|');
        }
        return n;
    }
    bool operator==(const Shown&) const = default;
};

template <typename Field>
Shown Read(const Field* field)
{
    Shown s;
    s.text = field->text();
    s.caret = field->cursorPosition();
    s.anchor = s.caret;
    if (field->hasSelectedText())
        s.anchor =
            field->selectionStart() == s.caret ? s.caret + int(field->selectedText().size()) : field->selectionStart();
    return s;
}
