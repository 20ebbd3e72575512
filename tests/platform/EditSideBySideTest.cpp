// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The number field and a plain QLineEdit given the same random scripts: keys
// drawn from every binding a line edit knows on this platform, typing, the
// clipboard and the primary selection, an input method, clicks, double- and
// triple-clicks, drags and drops, the focus going and coming back. After
// every step both must show the same text, caret and selection, hold the
// same clipboard and primary selection, and agree on whether undo and redo
// are there. Texts run from empty to a hundred thousand characters, on both
// sides of the length where the field stops laying out its whole text.
//
// The field's choices of its own are applied to the plain field as the
// field makes them, and the script goes on: Ctrl+Backspace or Ctrl+Delete on
// a selection takes only the selection (a plain Delete there); at the start
// of the text Ctrl+Shift+Backspace takes nothing (QLineEdit takes the
// character after the caret); and after a redo the caret stands where the
// field puts it. A redo that leaves no selection shown leaves none behind
// either, and the primary selection as it was: QLineEdit's redo of typing
// over a selection can keep a selection it does not show, over text that
// was never selected, put that text in the primary selection, and copy or
// delete it at the next key.
//
// Every run takes the fixed seeds and a new seed of its own, which it
// prints; CAMBIABASI_EDIT_SEED=n runs seed n alone. A script on which the
// two part is cut down to the fewest steps that still part them, and
// printed with its seed.

#include "platform/controls/TEdit.h"
#include "platform/text/Fonts.h"
#include "tests/platform/EditSteps.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QKeySequence>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include <limits>
#include <memory>
#include <type_traits>

namespace {

// How many scripts one seed runs.
constexpr int kScripts = 400;

// What both fields are compared on after each step.
struct State {
    Shown shown;
    QString clipboard;
    QString selection;
    bool undo = false;
    bool redo = false;
    bool operator==(const State&) const = default;

    QString written() const
    {
        return QStringLiteral("%1, clipboard \"%2\", selection \"%3\", undo %4, redo %5")
            .arg(shown.notation(), clipboard.left(40), selection.left(40))
            .arg(undo ? "yes" : "no", redo ? "yes" : "no");
    }
};

struct Script {
    QString text;
    int caret = 0;
    int anchor = 0;
    QString clipboard;
    QString selection;
    QList<Step> steps;
};

bool HasSelection()
{
    return QGuiApplication::clipboard()->supportsSelection();
}

// The keys a line edit has on this platform: every binding of the standard
// keys it answers, and the plain keys around them.
QList<Step> Keys()
{
    QList<Step> keys;
    const QKeySequence::StandardKey standard[] = {
        QKeySequence::MoveToPreviousChar,
        QKeySequence::MoveToNextChar,
        QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextChar,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectNextWord,
        QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine,
        QKeySequence::MoveToStartOfBlock,
        QKeySequence::MoveToEndOfBlock,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::MoveToPreviousLine,
        QKeySequence::MoveToNextLine,
        QKeySequence::Backspace,
        QKeySequence::Delete,
        QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord,
        QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine,
        QKeySequence::SelectAll,
        QKeySequence::Deselect,
        QKeySequence::Undo,
        QKeySequence::Redo,
        QKeySequence::Copy,
        QKeySequence::Cut,
        QKeySequence::Paste,
    };
    for (const QKeySequence::StandardKey k : standard) {
        for (const QKeySequence& sequence : QKeySequence::keyBindings(k)) {
            if (sequence.count() == 1)
                keys.append(K(sequence[0].key(), sequence[0].keyboardModifiers()));
        }
    }
    for (const Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Home, Qt::Key_End,
                              Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        for (const Qt::KeyboardModifiers mods :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier})
            keys.append(K(key, mods));
    }
    return keys;
}

// A character of the texts: mostly what a number holds, now and then a
// sign, a blank, an accented letter, and in a short text a letter with a
// combining mark or a character outside the basic plane, which the
// program's face lacks (Qt lays out a long line in such a mix of faces
// wrongly: QLineEdit finds no position past its 4,096th character).
QString Piece(QRandomGenerator& random, bool anyFace = true)
{
    static const QString common = QStringLiteral("0123456789abcdefXYZ -+.,");
    const int roll = random.bounded(100);
    if (roll < 94 || (!anyFace && roll >= 96))
        return QString(common.at(random.bounded(int(common.size()))));
    if (roll < 96)
        return QStringLiteral("é");
    if (roll < 98)
        return QStringLiteral("e\u0301");
    return QString::fromUcs4(U"\U0001D7D9");
}

QString Text(QRandomGenerator& random, int length, bool anyFace = true)
{
    QString text;
    text.reserve(length + 2);
    while (text.size() < length)
        text += Piece(random, anyFace && length < 1000);
    return text;
}

// What a few key presses type (QTest types ASCII; the rest comes by Ch()).
QString Typed(QRandomGenerator& random)
{
    static const QString keys = QStringLiteral("0123456789abcdefXYZ -+.,");
    QString typed;
    for (int i = random.bounded(1, 4); i > 0; --i)
        typed += keys.at(random.bounded(int(keys.size())));
    return typed;
}

int Length(QRandomGenerator& random)
{
    const int roll = random.bounded(100);
    if (roll < 45)
        return random.bounded(0, 30);
    if (roll < 70)
        return random.bounded(30, 300);
    if (roll < 85)
        return random.bounded(3800, 4096 + 1);
    if (roll < 98)
        return random.bounded(4097, 4500);
    return 100'000;
}

Script Draw(QRandomGenerator& random, const QList<Step>& keys, int width)
{
    Script script;
    const int length = Length(random);
    script.text = Text(random, length);
    const int n = int(script.text.size());
    script.caret = int(random.bounded(n + 1));
    script.anchor = random.bounded(3) == 0 ? int(random.bounded(n + 1)) : script.caret;
    const bool rich = n < 1000;
    script.clipboard = Text(random, random.bounded(0, 6), rich);
    script.selection = Text(random, random.bounded(0, 6), rich);
    // Long texts take a line edit a while a key, so they get short scripts.
    const int steps = 1 + random.bounded(n > 50'000 ? 6 : 30);
    const auto x = [&] { return random.bounded(-8, width + 8); };
    for (int i = 0; i < steps; ++i) {
        const int roll = random.bounded(100);
        if (roll < 50)
            script.steps.append(keys[random.bounded(int(keys.size()))]);
        else if (roll < 62)
            script.steps.append(T(Typed(random)));
        else if (roll < 64)
            script.steps.append(Ch(Piece(random, rich)));
        else if (roll < 68)
            script.steps.append(P(Text(random, random.bounded(0, 8), rich)));
        else if (roll < 70)
            script.steps.append(HasSelection() ? Sel(Text(random, random.bounded(0, 5), rich))
                                               : K(Qt::Key_V, Qt::ControlModifier));
        else if (roll < 75)
            script.steps.append(M(Step::Click, x()));
        else if (roll < 77)
            script.steps.append(M(Step::ShiftClick, x()));
        else if (roll < 81)
            script.steps.append(M(Step::DoubleClick, x()));
        else if (roll < 83)
            script.steps.append(M(Step::TripleClick, x()));
        else if (roll < 85)
            script.steps.append(M(Step::MiddleClick, x()));
        else if (roll < 88)
            script.steps.append(M(Step::Drag, x(), x()));
        else if (roll < 89)
            script.steps.append(D(x(), Text(random, random.bounded(1, 5), rich)));
        else if (roll < 91)
            script.steps.append(M(Step::Tab, 0));
        else if (roll < 92)
            script.steps.append(M(Step::FocusAway, 0));
        else if (roll < 96)
            script.steps.append(Com(Text(random, random.bounded(1, 4), rich)));
        else {
            script.steps.append(Pre(Text(random, random.bounded(1, 4), rich), 1));
            script.steps.append(Com(Text(random, random.bounded(0, 4), rich)));
        }
    }
    return script;
}

QString Written(const Step& step)
{
    const auto x = [&](const char* what) { return QStringLiteral("%1 at %2").arg(QLatin1String(what)).arg(step.x); };
    switch (step.kind) {
    case Step::Key:
        return QKeySequence(QKeyCombination(step.modifiers, Qt::Key(step.key))).toString();
    case Step::Type:
        return QStringLiteral("type \"%1\"").arg(step.text);
    case Step::Chars:
        return QStringLiteral("key typing \"%1\"").arg(step.text);
    case Step::Paste:
        return QStringLiteral("paste \"%1\"").arg(step.text);
    case Step::Selection:
        return QStringLiteral("primary selection \"%1\"").arg(step.text);
    case Step::Click:
        return x("click");
    case Step::ShiftClick:
        return x("shift+click");
    case Step::DoubleClick:
        return x("double-click");
    case Step::TripleClick:
        return x("triple-click");
    case Step::MiddleClick:
        return x("middle-click");
    case Step::Drag:
        return QStringLiteral("drag from %1 to %2").arg(step.x).arg(step.toX);
    case Step::Drop:
        return QStringLiteral("drop \"%1\" at %2").arg(step.text).arg(step.x);
    case Step::Tab:
        return QStringLiteral("focus away and back by Tab");
    case Step::FocusAway:
        return QStringLiteral("focus away and back by a click");
    case Step::Preedit:
        return QStringLiteral("composing \"%1\"").arg(step.text);
    case Step::Commit:
        return QStringLiteral("committed \"%1\"").arg(step.text);
    }
    return {};
}

bool IsRedo(const Step& step)
{
    if (step.kind != Step::Key)
        return false;
    QKeyEvent event(QEvent::KeyPress, step.key, step.modifiers);
    return event.matches(QKeySequence::Redo);
}

bool ErasesAWord(const Step& step)
{
    if (step.kind != Step::Key)
        return false;
    QKeyEvent event(QEvent::KeyPress, step.key, step.modifiers);
    return event.matches(QKeySequence::DeleteStartOfWord) || event.matches(QKeySequence::DeleteEndOfWord) ||
        (step.key == Qt::Key_Backspace && (step.modifiers & Qt::ControlModifier));
}

bool ErasesAWordBack(const Step& step)
{
    return step.kind == Step::Key && step.key == Qt::Key_Backspace && (step.modifiers & Qt::ControlModifier);
}

// The window both fields are driven in, one after the other, each made
// afresh for a script (so that nothing, a double-click's timer say, is left
// over from the last one), a button before it in tab order.
class Bench {
public:
    Bench()
    {
        // The program's face, which has no kerning, so that its advances
        // add up to what a laid-out line gives (the field places a long text
        // by adding them up); shaped, as a plain line edit shapes text.
        font_ = FormFont();
        font_.setStyleStrategy(QFont::PreferDefault);
        window_.resize(220, 60);
        button_ = new QPushButton(QStringLiteral("b"), &window_);
        button_->setGeometry(120, 10, 60, 25);
        window_.show();
        window_.activateWindow();
    }
    bool active() { return QTest::qWaitForWindowActive(&window_); }
    int width() const { return kWidth; }

    // The states after each step, up to `upTo` steps; `ours` given, the
    // plain field takes the field's own choices from it.
    template <typename Field>
    QList<State> run(const Script& script, int upTo, const QList<State>* ours)
    {
        auto field = std::make_unique<Field>(&window_);
        if constexpr (std::is_same_v<Field, QLineEdit>)
            field->setMaxLength(std::numeric_limits<int>::max());
        field->setFont(font_);
        field->setGeometry(10, 10, kWidth, 21);
        QWidget::setTabOrder(button_, field.get());
        field->show();
        field->setText(script.text);
        QGuiApplication::clipboard()->setText(script.clipboard);
        if (HasSelection())
            QGuiApplication::clipboard()->setText(script.selection, QClipboard::Selection);
        field->setFocus(Qt::MouseFocusReason);
        field->setSelection(script.anchor, script.caret - script.anchor);
        field->repaint();
        const auto read = [&] {
            State s;
            s.shown = Read(field.get());
            s.clipboard = QGuiApplication::clipboard()->text();
            if (HasSelection())
                s.selection = QGuiApplication::clipboard()->text(QClipboard::Selection);
            s.undo = field->isUndoAvailable();
            s.redo = field->isRedoAvailable();
            return s;
        };
        QList<State> states;
        for (int i = 0; i < upTo; ++i) {
            const Step& step = script.steps[i];
            if (ours && ErasesAWord(step) && field->hasSelectedText()) {
                QTest::keyClick(field.get(), Qt::Key_Delete);
            } else if (ours && ErasesAWordBack(step) && field->cursorPosition() == 0) {
                // Nothing before the caret to take (a plain line edit takes
                // the character after it on Ctrl+Shift+Backspace).
            } else {
                const bool redo = ours && IsRedo(step) && field->isRedoAvailable();
                const QString selectionBefore =
                    redo && HasSelection() ? QGuiApplication::clipboard()->text(QClipboard::Selection) : QString();
                Apply(field.get(), step);
                if (redo) {
                    const Shown& theirs = (*ours)[i].shown;
                    if (theirs.text == field->text() && theirs.caret == theirs.anchor) {
                        field->deselect();
                        field->setCursorPosition(theirs.caret);
                        if (HasSelection())
                            QGuiApplication::clipboard()->setText(selectionBefore, QClipboard::Selection);
                    }
                }
            }
            // Painted between steps as a user's events are: the scroll a
            // click lands by is the one the last paint left.
            field->repaint();
            states.append(read());
        }
        return states;
    }

    // The first step after which the two part, or -1.
    int parting(const Script& script, int upTo, QString* how = nullptr)
    {
        const QList<State> ours = run<TEdit>(script, upTo, nullptr);
        const QList<State> theirs = run<QLineEdit>(script, upTo, &ours);
        for (int i = 0; i < upTo; ++i) {
            if (!(ours[i] == theirs[i])) {
                if (how)
                    *how = QStringLiteral("after step %1:\n  the field %2\n  QLineEdit %3")
                               .arg(i + 1)
                               .arg(ours[i].written(), theirs[i].written());
                return i;
            }
        }
        return -1;
    }

private:
    static constexpr int kWidth = 100;
    QWidget window_;
    QFont font_;
    QPushButton* button_ = nullptr;
};

// The script cut down to the fewest steps that still part the two fields:
// every step after the parting dropped, then each earlier step tried away.
Script Shrink(Bench& bench, Script script, int parting)
{
    script.steps.resize(parting + 1);
    for (int i = int(script.steps.size()) - 2; i >= 0; --i) {
        Script fewer = script;
        fewer.steps.removeAt(i);
        const int at = bench.parting(fewer, int(fewer.steps.size()));
        if (at >= 0) {
            fewer.steps.resize(at + 1);
            script = fewer;
            i = std::min(i, int(script.steps.size()) - 1);
        }
    }
    return script;
}

} // namespace

class EditSideBySideTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setCursorFlashTime(0);
        const QByteArray chosen = qgetenv("CAMBIABASI_EDIT_SEED");
        if (!chosen.isEmpty()) {
            seeds_ = {chosen.toUInt()};
            return;
        }
        const quint32 fresh = quint32(QDateTime::currentMSecsSinceEpoch() % 1'000'000'007);
        qInfo("This run's own seed: %u (CAMBIABASI_EDIT_SEED=%u runs it again)", fresh, fresh);
        seeds_ = {1, 2, 3, 4, fresh};
    }

    void scriptsAsQtsLineEdit_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : seeds_)
            QTest::newRow(QByteArray::number(seed).constData()) << seed;
    }

    void scriptsAsQtsLineEdit()
    {
        QFETCH(quint32, seed);
        Bench bench;
        QVERIFY(bench.active());
        const QList<Step> keys = Keys();
        QRandomGenerator random(seed);
        for (int i = 0; i < kScripts; ++i) {
            const Script script = Draw(random, keys, bench.width());
            const int at = bench.parting(script, int(script.steps.size()));
            if (at < 0)
                continue;
            const Script shortest = Shrink(bench, script, at);
            QString how;
            bench.parting(shortest, int(shortest.steps.size()), &how);
            QStringList steps;
            for (const Step& step : shortest.steps)
                steps.append(Written(step));
            const Shown start{shortest.text, shortest.caret, shortest.anchor};
            QFAIL(qPrintable(QStringLiteral("seed %1, script %2: from %3, clipboard \"%4\", selection \"%5\"\n"
                                            "  steps: %6\n  %7")
                                 .arg(seed)
                                 .arg(i + 1)
                                 .arg(start.notation(), shortest.clipboard, shortest.selection,
                                      steps.join(QStringLiteral(", ")), how)));
        }
    }

private:
    QList<quint32> seeds_;
};

QTEST_MAIN(EditSideBySideTest)
#include "EditSideBySideTest.moc"
