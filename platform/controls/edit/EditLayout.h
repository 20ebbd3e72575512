// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The number field's text measured and laid out, never more of it than is
// asked for: up to a few thousand characters the whole text, beyond that a
// span of it around what is shown, placed by the characters' advances
// (the field's face has no kerning), a run of a character the face draws
// otherwise when repeated measured whole. What an input method
// is composing is laid out at the caret, and is not part of the text.

#include "platform/controls/edit/EditBuffer.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <memory>

class EditLayout {
public:
    // A laid-out stretch [start, end) of the text; x is where it starts.
    struct Span {
        int start = 0;
        int end = -1;
        qreal x = 0;
        quint64 version = ~quint64(0);
        QTextLayout layout;
    };

    explicit EditLayout(const EditBuffer& buffer)
        : buffer_(buffer)
    {
    }

    void setFont(const QFont& font);
    // Keeps the known widths true through a change to the text, measuring
    // only what changes; told before the buffer changes.
    void replacing(int at, int removed, const QString& inserted);

    const QString& preedit() const { return preedit_; }
    int preeditCaret() const { return preeditCaret_; }
    // The text being composed, its caret and its look; false if it is the
    // same as before.
    bool setPreedit(const QString& text, int caret, const QList<QTextLayout::FormatRange>& formats);
    bool clearPreedit() { return setPreedit(QString(), 0, {}); }

    // A laid-out span that holds at least the positions [from, to].
    const Span& spanFor(int from, int to) const;
    // The x of a character position from the start of the text, and the
    // position nearest to such an x, in the text's own coordinates.
    qreal cursorToX(int position) const;
    int xToCursor(qreal x, QTextLine::CursorPosition mode) const;
    // The position whose character holds x, found by adding up advances.
    int positionAtX(qreal x) const;
    qreal naturalTextWidth() const;
    // Up to this many characters the whole text is laid out.
    static constexpr int kWholeText = 4096;

private:
    void measureLatin() const;
    // Whether the face draws three of `c` in a row otherwise than one after
    // another (this one draws three dots narrower).
    bool joins(QChar c) const;
    bool splitsCluster(const QString& text, int position) const;
    // Whether a run of a joining character goes on across `position`.
    bool cutAt(const QString& text, int position) const;
    qreal advance(QChar c) const;
    // The width of [from, to) of `text`, whose first character stands at
    // `origin` in the line.
    qreal widthOf(const QString& text, int from, int to, int origin = 0) const;
    qreal textX(int position) const;
    void changed();

    const EditBuffer& buffer_;
    QFont font_;
    quint64 version_ = 0;

    QString preedit_;
    int preeditCaret_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;

    // The span last laid out, kept while the text and what it covers hold.
    mutable Span laidOut_;
    mutable std::unique_ptr<qreal[]> latinAdvances_;
    mutable std::unique_ptr<bool[]> latinJoins_;
    mutable QHash<char16_t, qreal> otherAdvances_;
    mutable qreal totalWidth_ = 0;
    mutable quint64 totalVersion_ = ~quint64(0);
    // One known x: text before memoIndex_ is memoX_ wide.
    mutable int memoIndex_ = 0;
    mutable qreal memoX_ = 0;
};
