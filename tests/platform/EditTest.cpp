// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The number field: its behaviour, row by row, beside a plain QLineEdit, and
// the keys that are not its own.

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TEdit.h"
#include "platform/form/TForm.h"
#include "platform/text/Fonts.h"
#include "tests/platform/EditSteps.h"
#include "tests/support/PaintCounter.h"
#include "tests/support/SmallForm.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QTextCharFormat>

#include <functional>
#include <limits>

namespace {

// A row of the table: where it starts, what is done, where it ends and
// the states Ctrl+Z then steps back through, one by one, until it changes
// nothing (on the short text). A row that applies to long texts is run
// again in the middle of one, side by side only, since the mouse lands
// elsewhere there. Where the field departs from QLineEdit on purpose it is
// held to the row alone. A row of keys that only one desktop's habits bind
// (Ctrl+K cuts to the end under the X11 desktops' and does nothing under
// Windows') is run where they hold.
enum RowKind { ShortAndLong, ShortOnly, Departs };
enum Habits { AnyHabits, WindowsHabits, UnixHabits };
struct Row {
    const char* name;
    const char* start;
    QList<Step> steps;
    const char* expected;
    const char* undone;
    RowKind kind = ShortAndLong;
    Habits habits = AnyHabits;
};

const QString kShort = QStringLiteral("12 345-67 ab.cd  EF");

} // namespace

Q_DECLARE_METATYPE(Step)

class EditTest : public QObject {
    Q_OBJECT

private slots:

    // The field's behaviour, row by row, against Qt's own line edit: the same
    // steps from the same start give the same text, caret, selection,
    // clipboard and pixels (the scrolling and the selection drawn), and undo
    // then steps back through the same states. Each row says where it ends
    // on the short text, as a plain QLineEdit was seen to end; rows that
    // apply are run again on a text longer than the whole-text layout, so
    // that both ways of laying out are compared.
    void behavesAsQtsLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("undone");
        QTest::addColumn<bool>("departs");

        const Row rows[] = {
            // Caret and selection by the keys.
            {"right, left",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Home), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Left)},
             "12| 345-67 ab.cd  EF",
             "12| 345-67 ab.cd  EF"},
            {"end, home, end",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_End), K(Qt::Key_Home), K(Qt::Key_End)},
             "12 345-67 ab.cd  EF|",
             "12 345-67 ab.cd  EF|"},
            {"words forward",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Home), K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl),
              K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl)},
             "12 345-67 ab|.cd  EF",
             "12 345-67 ab|.cd  EF"},
            {"words back",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl)},
             "12 |345-67 ab.cd  EF",
             "12 |345-67 ab.cd  EF"},
            {"select words",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Right, Ctrl | Shift), K(Qt::Key_Right, Ctrl | Shift), K(Qt::Key_Left, Ctrl | Shift)},
             "12 345-67[ |]ab.cd  EF",
             "12 345-67[ |]ab.cd  EF"},
            {"select chars, collapse right",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Left, Shift), K(Qt::Key_Left, Shift), K(Qt::Key_Right)},
             "12 345-6|7 ab.cd  EF",
             "12 345-6|7 ab.cd  EF"},
            {"select chars, collapse left",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Right, Shift), K(Qt::Key_Right, Shift), K(Qt::Key_Left)},
             "12 345-67 |ab.cd  EF",
             "12 345-67 |ab.cd  EF"},
            {"select to end and home",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_End, Shift), K(Qt::Key_Home, Shift), K(Qt::Key_End, Shift)},
             "12 345-67[ ab.cd  EF|]",
             "12 345-67[ ab.cd  EF|]"},
            {"select all, type",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_A, Ctrl), T(QStringLiteral("5"))},
             "5|",
             "[12 345-67 ab.cd  EF|]"},
            // Word steps over digits, signs, letters and blanks, and a
            // selection carried across them.
            {"word steps over signs",
             "|-12 +3F  $a.b,c",
             {K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl),
              K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl)},
             "-12 +3F  $a.|b,c",
             "-12 +3F  $a.|b,c",
             ShortOnly},
            {"word steps back over signs",
             "-12 +3F  $a.b,c|",
             {K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl),
              K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl)},
             "-12 +|3F  $a.b,c",
             "-12 +|3F  $a.b,c",
             ShortOnly},
            {"shift across word steps",
             "-12 +3|F  $a.b",
             {K(Qt::Key_Right, Ctrl | Shift), K(Qt::Key_Right, Ctrl | Shift), K(Qt::Key_Left, Ctrl | Shift),
              K(Qt::Key_Left, Ctrl | Shift), K(Qt::Key_Left, Ctrl | Shift)},
             "-12 [|+3]F  $a.b",
             "-12 [|+3]F  $a.b",
             ShortOnly},
            {"word step from a selection",
             "-12 [+3F|]  $a.b",
             {K(Qt::Key_Right, Ctrl)},
             "-12 +3F  |$a.b",
             "-12 +3F  |$a.b",
             ShortOnly},
            {"shift+home from a selection",
             "-12 [|+3F]  $a.b",
             {K(Qt::Key_Home, Shift)},
             "[|-12 +3F]  $a.b",
             "[|-12 +3F]  $a.b",
             ShortOnly},
            // Deleting.
            {"backspace, delete",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Backspace), K(Qt::Key_Backspace), K(Qt::Key_Delete), K(Qt::Key_Delete)},
             "12 345-|b.cd  EF",
             "12 345-| ab.cd  EF / 12 345-67| ab.cd  EF"},
            {"word deletes",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Backspace, Ctrl), K(Qt::Key_Delete, Ctrl), K(Qt::Key_Backspace, Ctrl)},
             "12 345|ab.cd  EF",
             "12 345[|-]ab.cd  EF / 12 345-[ |]ab.cd  EF / 12 345-[|67] ab.cd  EF"},
            {"ctrl+backspace at the start", "|123", {K(Qt::Key_Backspace, Ctrl)}, "|123", "|123", ShortOnly},
            {"ctrl+delete at the end", "123|", {K(Qt::Key_Delete, Ctrl)}, "123|", "123|", ShortOnly},
            {"ctrl+k binds nothing",
             "12 345-|67 ab",
             {K(Qt::Key_K, Ctrl)},
             "12 345-|67 ab",
             "12 345-|67 ab",
             ShortAndLong,
             WindowsHabits},
            {"ctrl+k cuts to the end",
             "12 345-|67 ab",
             {K(Qt::Key_K, Ctrl)},
             "12 345-|",
             "12 345-[67 ab|]",
             ShortAndLong,
             UnixHabits},
            {"ctrl+k over a selection", "1[|2]3", {K(Qt::Key_K, Ctrl)}, "1|", "1[23|]", ShortAndLong, UnixHabits},
            {"ctrl+k, the caret after a selection",
             "1[2|]3",
             {K(Qt::Key_K, Ctrl)},
             "12|",
             "12[3|]",
             ShortAndLong,
             UnixHabits},
            {"ctrl+k, a selection to the end",
             "1[|23]",
             {K(Qt::Key_K, Ctrl), K(Qt::Key_V, Ctrl)},
             "123|",
             "1| / 1[23|]",
             ShortAndLong,
             UnixHabits},
            {"ctrl+k at the end of a selection",
             "1[23|]",
             {K(Qt::Key_K, Ctrl)},
             "123|",
             "123|",
             ShortAndLong,
             UnixHabits},
            {"shift+delete cuts",
             "12 [345|]-67",
             {K(Qt::Key_Delete, Shift), K(Qt::Key_End), K(Qt::Key_Insert, Shift)},
             "12 -67345|",
             "12 -67| / 12 [345|]-67"},
            {"ctrl+insert copies",
             "12 [345|]-67",
             {K(Qt::Key_Insert, Ctrl), K(Qt::Key_End), K(Qt::Key_V, Ctrl)},
             "12 345-67345|",
             "12 345-67|"},
            // Undo and redo, and how the steps group.
            {"type, undo, redo",
             "12 345-67| ab.cd  EF",
             {T(QStringLiteral("98")), K(Qt::Key_Left), T(QStringLiteral("7")), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl),
              K(Qt::Key_Z, Ctrl | Shift), K(Qt::Key_Z, Ctrl | Shift)},
             "12 345-6797|8 ab.cd  EF",
             "12 345-679|8 ab.cd  EF / 12 345-67| ab.cd  EF"},
            {"backspaces undone",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Backspace), K(Qt::Key_Backspace), K(Qt::Key_Backspace), K(Qt::Key_Delete), K(Qt::Key_Z, Ctrl),
              K(Qt::Key_Z, Ctrl), K(Qt::Key_Y, Ctrl)},
             "12 345| ab.cd  EF",
             "12 345-67| ab.cd  EF"},
            {"selection replaced, undone",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Left, Shift), K(Qt::Key_Left, Shift), T(QStringLiteral("x")), K(Qt::Key_Z, Ctrl),
              K(Qt::Key_Z, Ctrl)},
             "12 345-[|67] ab.cd  EF",
             "12 345-[|67] ab.cd  EF"},
            {"cut, paste, undo",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Left, Ctrl | Shift), K(Qt::Key_X, Ctrl), K(Qt::Key_Home), K(Qt::Key_V, Ctrl),
              K(Qt::Key_V, Ctrl), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl)},
             "|12 345- ab.cd  EF",
             "12 345-[|67] ab.cd  EF"},
            {"typing run, then backspaces",
             "12 |345",
             {T(QStringLiteral("abc")), K(Qt::Key_Backspace), K(Qt::Key_Backspace)},
             "12 a|345",
             "12 abc|345 / 12 |345"},
            {"typing after backspaces",
             "12 |345",
             {K(Qt::Key_Backspace), K(Qt::Key_Backspace), T(QStringLiteral("xy"))},
             "1xy|345",
             "1|345 / 12 |345"},
            {"deletes after backspaces",
             "12 |345",
             {K(Qt::Key_Backspace), K(Qt::Key_Delete), K(Qt::Key_Delete)},
             "12|5",
             "12|345 / 12 |345"},
            {"typing after a click",
             "12 345|",
             {T(QStringLiteral("ab")), M(Step::Click, 4), T(QStringLiteral("cd"))},
             "cd|12 345ab",
             "|12 345ab / 12 345|",
             ShortOnly},
            {"backspace over a selection, then more",
             "12 [345|]-67",
             {K(Qt::Key_Backspace), K(Qt::Key_Backspace), T(QStringLiteral("z"))},
             "12z|-67",
             "12|-67 / 12 [345|]-67"},
            {"typing over a selection, then more",
             "12 [|345]-67",
             {T(QStringLiteral("ab")), K(Qt::Key_Backspace)},
             "12 a|-67",
             "12 ab|-67 / 12 [|345]-67"},
            {"paste between typing",
             "12 345|",
             {T(QStringLiteral("a")), P(QStringLiteral("xyz")), T(QStringLiteral("b"))},
             "12 345axyzb|",
             "12 345axyz| / 12 345a| / 12 345|"},
            {"paste over a selection",
             "12 [345|]-67",
             {P(QStringLiteral("xyz")), P(QStringLiteral("w"))},
             "12 xyzw|-67",
             "12 xyz|-67 / 12 [345|]-67"},
            {"cut, then typing",
             "12 [345|]-67",
             {K(Qt::Key_X, Ctrl), T(QStringLiteral("ab"))},
             "12 ab|-67",
             "12 [345|]-67"},
            {"cut twice",
             "12 [345|]-67 ab",
             {K(Qt::Key_X, Ctrl), K(Qt::Key_Right, Shift), K(Qt::Key_X, Ctrl)},
             "12 |67 ab",
             "12 [-|]67 ab / 12 [345|]-67 ab"},
            {"undo, then typing",
             "12 345|",
             {T(QStringLiteral("ab")), K(Qt::Key_Z, Ctrl), T(QStringLiteral("c")), K(Qt::Key_Y, Ctrl)},
             "12 345c|",
             "12 345|"},
            {"typing after a selection dropped where the caret was",
             "12 345|",
             {T(QStringLiteral("ab")), K(Qt::Key_A, Ctrl), K(Qt::Key_Right), T(QStringLiteral("c"))},
             "12 345abc|",
             "12 345ab| / 12 345|"},
            {"typing after an undo goes on with the step before",
             "12 345|",
             {T(QStringLiteral("ab")), K(Qt::Key_Backspace), K(Qt::Key_Z, Ctrl), T(QStringLiteral("c"))},
             "12 345abc|",
             "12 345|"},
            {"typing after the last step redone goes on with it",
             "12 345|",
             {T(QStringLiteral("ab")), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl | Shift), T(QStringLiteral("c"))},
             "12 345abc|",
             "12 345|"},
            {"a step ended stays ended through undo and redo",
             "12 345|",
             {T(QStringLiteral("ab")), K(Qt::Key_Left), K(Qt::Key_Right), K(Qt::Key_Z, Ctrl),
              K(Qt::Key_Z, Ctrl | Shift), T(QStringLiteral("c"))},
             "12 345abc|",
             "12 345ab| / 12 345|",
             Departs},
            {"redo past a move",
             "12 345|",
             {T(QStringLiteral("ab")), K(Qt::Key_Home), T(QStringLiteral("c")), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl),
              K(Qt::Key_Z, Ctrl | Shift), K(Qt::Key_Z, Ctrl | Shift), K(Qt::Key_Z, Ctrl | Shift)},
             "c|12 345ab",
             "|12 345ab / 12 345|",
             Departs},
            {"word delete undone",
             "12 345|-67",
             {K(Qt::Key_Backspace, Ctrl), K(Qt::Key_Backspace, Ctrl), K(Qt::Key_Z, Ctrl)},
             "[|12 ]-67",
             "12 [|345]-67"},
            {"ctrl+backspace on a selection",
             "12 3[45|]-67",
             {K(Qt::Key_Backspace, Ctrl)},
             "12 3|-67",
             "12 3[45|]-67",
             Departs},
            {"ctrl+delete on a selection",
             "12 3[|45]-67",
             {K(Qt::Key_Delete, Ctrl)},
             "12 3|-67",
             "12 3[|45]-67",
             Departs},
            // What a paste keeps.
            {"paste with line breaks", "12 |345", {P(QStringLiteral("1\n2\r\n3"))}, "12 1␊2␍␊3|345", "12 |345"},
            {"paste with control characters",
             "12 |345",
             {P(QStringLiteral("a\tb\x01"
                               "c\x7f"))},
             "12 a␉b␁c␡|345",
             "12 |345",
             ShortOnly},
            {"paste of nothing over a selection", "12 [345|]-67", {P(QString())}, "12 |-67", "12 [345|]-67"},
            // The mouse.
            {"click", "12 345-67| ab.cd  EF", {M(Step::Click, 30)}, "12 345-67 a|b.cd  EF", "12 345-67 a|b.cd  EF"},
            {"click, shift+click",
             "12 345-67| ab.cd  EF",
             {M(Step::Click, 20), M(Step::ShiftClick, 60)},
             "12 345-67 [ab.cd |] EF",
             "12 345-67 [ab.cd |] EF"},
            {"double-click a word",
             "12 345-67| ab.cd  EF",
             {M(Step::DoubleClick, 40)},
             "12 345-67 ab.[cd|]  EF",
             "12 345-67 ab.[cd|]  EF"},
            {"double-click a blank",
             "12  |  345",
             {M(Step::DoubleClick, 17)},
             "[12|]    345",
             "[12|]    345",
             ShortOnly},
            {"triple-click",
             "12 345-67| ab.cd  EF",
             {M(Step::TripleClick, 40)},
             "[12 345-67 ab.cd  EF|]",
             "[12 345-67 ab.cd  EF|]"},
            {"middle-click",
             "12 345-67| ab.cd  EF",
             {M(Step::MiddleClick, 30)},
             "12 345-67 a|b.cd  EF",
             "12 345-67 a|b.cd  EF"},
            {"drag",
             "12 345-67| ab.cd  EF",
             {M(Step::Drag, 10, 70)},
             "12 345-6[7 ab.cd  E|]F",
             "12 345-6[7 ab.cd  E|]F"},
            {"drag inside a selection",
             "12 [345-67 ab|].cd  EF",
             {M(Step::Drag, 40, 20)},
             "12 345-67 [|ab.]cd  EF",
             "12 345-67 [|ab.]cd  EF"},
            // A plain QLineEdit hides its caret after a drop until it next
            // blinks; the field shows it at once.
            {"text dropped, then typing",
             "12 345|-67",
             {T(QStringLiteral("a")), D(20, QStringLiteral("xy")), T(QStringLiteral("b"))},
             "12xyb| 345a-67",
             "12| 345a-67 / 12 345|-67",
             Departs},
            {"drag out of the field",
             "12 345-67| ab.cd  EF",
             {M(Step::Drag, 50, -40)},
             "1[|2 345-67 ab.c]d  EF",
             "1[|2 345-67 ab.c]d  EF"},
            // The focus.
            {"keyboard focus selects all",
             "12 345-67| ab.cd  EF",
             {K(Qt::Key_Left), M(Step::Tab, 0)},
             "[12 345-67 ab.cd  EF|]",
             "[12 345-67 ab.cd  EF|]"},
            {"keyboard focus, then a click",
             "12 345-67| ab.cd  EF",
             {M(Step::Tab, 0), M(Step::Click, 30)},
             "12 345-67 a|b.cd  EF",
             "12 345-67 a|b.cd  EF"},
            {"focus away drops the selection", "12 [345|]-67", {M(Step::FocusAway, 0)}, "12 345|-67", "12 345|-67"},
            // An input method composing text.
            {"composing", "12 |345", {Pre(QStringLiteral("ab"), 1)}, "12 |345", "12 |345"},
            {"composing, then committed",
             "12 |345",
             {Pre(QStringLiteral("ab"), 2), Com(QStringLiteral("x"))},
             "12 x|345",
             "12 |345"},
            {"composing over a selection", "12 [345|]-67", {Pre(QStringLiteral("ab"), 2)}, "12 |-67", "12 [345|]-67"},
            {"committed over a selection",
             "12 [345|]-67",
             {Pre(QStringLiteral("ab"), 2), Com(QStringLiteral("xy"))},
             "12 xy|-67",
             "12 [345|]-67"},
            {"composing given up", "12 |345", {Pre(QStringLiteral("ab"), 2), Pre(QString(), 0)}, "12 |345", "12 |345"},
        };
        const QString longPiece = kShort + u' ';
        const bool unixHabits = !QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty();
        for (const Row& row : rows) {
            if ((row.habits == UnixHabits && !unixHabits) || (row.habits == WindowsHabits && unixHabits))
                continue;
            const Shown start = Shown::parse(QString::fromUtf8(row.start));
            // The rows of keys both habits share say where Windows' habits
            // end; under the X11 desktops' the field is held to QLineEdit.
            const bool written = row.habits != AnyHabits || !unixHabits || row.kind == Departs;
            QTest::newRow((QByteArray("short: ") + row.name).constData())
                << start.text << start.caret << start.anchor << row.steps
                << (written ? QString::fromUtf8(row.expected) : QString())
                << (written ? QString::fromUtf8(row.undone) : QString()) << (row.kind == Departs);
            if (row.kind != ShortAndLong)
                continue;
            // The row's text in the middle of a long one.
            const int before = int(longPiece.size()) * 3000;
            const QString longText = Repeated(longPiece, before) + start.text + u' ' + Repeated(longPiece, before);
            QTest::newRow((QByteArray("long: ") + row.name).constData())
                << longText << before + start.caret << before + start.anchor << row.steps << QString() << QString()
                << false;
        }
        // Ctrl+Backspace at the start of any text takes nothing.
        for (const int length : {100, 5'000, 200'000}) {
            const QString text = Repeated(QStringLiteral("1234567890ABCDEFZ"), length);
            const QString notation = Shown{text, 0, 0}.notation();
            QTest::newRow(qPrintable(QStringLiteral("%1 characters: ctrl+backspace at the start").arg(length)))
                << text << 0 << 0 << QList<Step>{K(Qt::Key_Backspace, Ctrl)} << notation << notation << false;
        }
        // Far into a million characters the text is placed by adding up
        // advances; it must land on the pixels Qt's layout of the whole
        // line gives.
        QTest::newRow("million: type, step, select")
            << Repeated(QStringLiteral("12 345-67 ab.cd  EF "), 1'000'000) << 700'003 << 700'003
            << QList<Step>{T(QStringLiteral("5")), K(Qt::Key_Right, Ctrl), K(Qt::Key_Left, Shift)} << QString()
            << QString() << false;
        // The program's face draws three dots narrower than one after
        // another; runs of dots far in must land where Qt's layout puts them.
        QTest::newRow("million: runs of dots, clicked and edited")
            << Repeated(QStringLiteral("12...3....45.,"), 600'000) << 450'000 << 450'000
            << QList<Step>{T(QStringLiteral(".")), M(Step::Click, 20),   K(Qt::Key_Left, Shift),
                           M(Step::Click, 70),     K(Qt::Key_Backspace), M(Step::ShiftClick, 5)}
            << QString() << QString() << false;
        // Qt shapes a long line in pieces: a run of dots across a piece's
        // edge is drawn as two runs, and typing before it moves it across.
        QTest::newRow("million: a run of dots moved across a piece's edge")
            << Repeated(QStringLiteral("12345"), 4094) + QStringLiteral("....") +
                Repeated(QStringLiteral("6789,"), 600'000)
            << 100 << 100
            << QList<Step>{T(QStringLiteral("1")), K(Qt::Key_End),    M(Step::Click, 20), K(Qt::Key_Home),
                           K(Qt::Key_Delete),      K(Qt::Key_Delete), K(Qt::Key_End),     M(Step::Click, 40)}
            << QString() << QString() << false;
        // A number is one word: the word steps go to its ends.
        QTest::newRow("million digits: word steps")
            << Repeated(QStringLiteral("1234567890ABCDEFZ"), 1'000'000) << 400'000 << 400'000
            << QList<Step>{K(Qt::Key_Right, Ctrl), K(Qt::Key_Left, Ctrl | Shift), K(Qt::Key_Left, Ctrl)} << QString()
            << QString() << false;
        QTest::newRow("million digits: typing, paste, undone")
            << Repeated(QStringLiteral("1234567890ABCDEFZ"), 1'000'000) << 500'000 << 500'000
            << QList<Step>{T(QStringLiteral("77")), K(Qt::Key_Left, Shift), P(QStringLiteral("-")),
                           K(Qt::Key_Backspace)}
            << QString() << QString() << false;
    }

    void behavesAsQtsLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, anchor);
        QFETCH(QList<Step>, steps);
        QFETCH(QString, expected);
        QFETCH(QString, undone);
        QFETCH(bool, departs);
        QApplication::setCursorFlashTime(0); // a steady caret, drawn in both
        auto* edit = new TEdit;
        auto* plain = new QLineEdit;
        plain->setMaxLength(std::numeric_limits<int>::max());
        Single ours(edit), theirs(plain);
        if (text.size() > 500'000) {
            // Far into a million characters, in the face the program shows
            // (Qt's layout and the sum of advances part by a fraction of a
            // pixel there in a face with fractional advances), shaped as a
            // plain line edit's text is, which draws three dots narrower.
            QFont shaped = FormFont();
            shaped.setStyleStrategy(QFont::PreferDefault);
            edit->setFont(shaped);
            plain->setFont(shaped);
        }
        edit->setText(text);
        plain->setText(text);

        // Each field is driven and drawn while its window is active; after
        // the steps, undo is pressed until it changes nothing more.
        struct State {
            QList<Shown> seen;
            QString clipboard;
            QImage image;
            QList<Shown> undone;
        };
        const auto drive = [&](Single& single, const std::function<Shown()>& read) {
            State state;
            QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
            single.activate();
            single.field->setFocus(Qt::MouseFocusReason);
            if (auto* e = qobject_cast<TEdit*>(single.field))
                e->setSelection(anchor, start - anchor);
            else if (auto* l = qobject_cast<QLineEdit*>(single.field))
                l->setSelection(anchor, start - anchor);
            for (const Step& step : steps) {
                Apply(single.field, step);
                state.seen.append(read());
            }
            state.clipboard = QGuiApplication::clipboard()->text();
            state.image = single.field->grab().toImage();
            for (int i = 0; i < 8; ++i) {
                QTest::keyClick(single.field, Qt::Key_Z, Qt::ControlModifier);
                const Shown now = read();
                if (!state.undone.isEmpty() && state.undone.last() == now)
                    break;
                state.undone.append(now);
            }
            return state;
        };
        const State a = drive(ours, [&] { return Read(edit); });
        const State b = drive(theirs, [&] { return Read(plain); });
        const auto compare = [](const QList<Shown>& ours, const QList<Shown>& theirs, const char* what) {
            for (int i = 0; i < std::min(ours.size(), theirs.size()); ++i) {
                if (!(ours[i] == theirs[i]))
                    return QStringLiteral("%1 %2: the field %3, QLineEdit %4")
                        .arg(QLatin1String(what))
                        .arg(i + 1)
                        .arg(ours[i].notation(), theirs[i].notation());
            }
            if (ours.size() != theirs.size())
                return QStringLiteral("%1: the field %2 states, QLineEdit %3")
                    .arg(QLatin1String(what))
                    .arg(ours.size())
                    .arg(theirs.size());
            return QString();
        };
        const auto chain = [](const QList<Shown>& states) {
            QStringList written;
            for (const Shown& s : states)
                written.append(s.notation());
            return written.join(QStringLiteral(" / "));
        };
        // CAMBIABASI_EDIT_TABLE=1 prints what the plain QLineEdit did, in the
        // table's own words, for writing a new row.
        if (qEnvironmentVariableIsSet("CAMBIABASI_EDIT_TABLE"))
            qInfo().noquote() << QTest::currentDataTag() << "|" << b.seen.last().notation() << "|" << chain(b.undone);
        if (!expected.isEmpty()) {
            QCOMPARE(a.seen.last().notation(), expected);
            QCOMPARE(chain(a.undone), undone);
        }
        if (departs)
            return;
        const QString afterSteps = compare(a.seen, b.seen, "after step");
        QVERIFY2(afterSteps.isEmpty(), qPrintable(afterSteps));
        const QString afterUndo = compare(a.undone, b.undone, "after undo");
        QVERIFY2(afterUndo.isEmpty(), qPrintable(afterUndo));
        QCOMPARE(a.clipboard, b.clipboard);
        QCOMPARE(a.image, b.image);
    }

    // Random keys on both fields alike: after every key the same text,
    // caret and selection; and every undo lands on a state that was seen.
    // Ctrl+Backspace and Ctrl+Delete on a selection, and the caret after a
    // redo, are the field's own (rows above), so they are not drawn here.
    void randomEditsAsQtsLineEdit_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 2u, 3u, 4u})
            QTest::newRow(QByteArray::number(seed).constData()) << seed;
    }

    void randomEditsAsQtsLineEdit()
    {
        QFETCH(quint32, seed);
        QApplication::setCursorFlashTime(0);
        QGuiApplication::clipboard()->setText(QStringLiteral("4-2"));
        auto* edit = new TEdit;
        auto* plain = new QLineEdit;
        plain->setMaxLength(std::numeric_limits<int>::max());
        Single ours(edit), theirs(plain);
        const QString start = QStringLiteral("12 345-67 ab");
        edit->setText(start);
        plain->setText(start);
        const QList<Step> keys = {T(QStringLiteral("7")), T(QStringLiteral("-")),
                                  T(QStringLiteral("b")), T(QStringLiteral(" ")),
                                  K(Qt::Key_Backspace),   K(Qt::Key_Delete),
                                  K(Qt::Key_Left),        K(Qt::Key_Right),
                                  K(Qt::Key_Home),        K(Qt::Key_End),
                                  K(Qt::Key_Left, Shift), K(Qt::Key_Right, Shift),
                                  K(Qt::Key_Left, Ctrl),  K(Qt::Key_Right, Ctrl | Shift),
                                  K(Qt::Key_A, Ctrl),     K(Qt::Key_X, Ctrl),
                                  K(Qt::Key_C, Ctrl),     K(Qt::Key_V, Ctrl),
                                  K(Qt::Key_Z, Ctrl),     K(Qt::Key_Z, Ctrl)};
        QRandomGenerator random(seed);
        QList<Step> steps;
        for (int i = 0; i < 150; ++i)
            steps.append(keys[random.bounded(int(keys.size()))]);

        const auto drive = [&](Single& single, const std::function<Shown()>& read) {
            QList<Shown> states;
            QGuiApplication::clipboard()->setText(QStringLiteral("4-2"));
            single.activate();
            single.field->setFocus(Qt::MouseFocusReason);
            for (const Step& step : steps) {
                Apply(single.field, step);
                states.append(read());
            }
            for (int i = 0; i < 200; ++i) {
                QTest::keyClick(single.field, Qt::Key_Z, Qt::ControlModifier);
                states.append(read());
            }
            return states;
        };
        const QList<Shown> a = drive(ours, [&] { return Read(edit); });
        const QList<Shown> b = drive(theirs, [&] { return Read(plain); });
        for (int i = 0; i < a.size(); ++i) {
            if (!(a[i] == b[i]))
                QFAIL(qPrintable(QStringLiteral("after key %1: the field %2, QLineEdit %3")
                                     .arg(i + 1)
                                     .arg(a[i].notation(), b[i].notation())));
        }
        // Each undo goes back to a text that was seen, and undone to the end
        // the text is where it started.
        QSet<QString> seen{start};
        for (int i = 0; i < steps.size(); ++i)
            seen.insert(a[i].text);
        for (int i = int(steps.size()); i < a.size(); ++i)
            QVERIFY2(seen.contains(a[i].text), qPrintable(a[i].notation()));
        QCOMPARE(a.last().text, start);
        QVERIFY(!edit->isUndoAvailable());
    }

    void longPasteComesBackExact()
    {
        // Ten million characters, every one of them kept through a paste,
        // a copy and an undo; the line breaks and controls among them too.
        QString text = Repeated(QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz-+ "), 10'000'000);
        text[5'000'000] = u'\n';
        text[6'000'000] = QChar(0x01);
        SmallForm form;
        QVERIFY(form.showActive());
        form.edit->setFocus(Qt::MouseFocusReason);
        form.edit->setText(QStringLiteral("12"));
        form.edit->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(form.edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form.edit->text().size(), text.size());
        QVERIFY(form.edit->text() == text);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(form.edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.edit, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->text() == text);
        QTest::keyClick(form.edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.edit->text(), QStringLiteral("12"));
        QTest::keyClick(form.edit, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(form.edit->text() == text);
    }

    void enterPressesTheButtonWithoutRepaintingTheField()
    {
        // A repaint of a field that holds a long number costs as much as the
        // command Enter runs; nothing in the field changes, so nothing is
        // repainted. The caret does not blink here, so every paint counted
        // comes from the keys.
        QApplication::setCursorFlashTime(0);
        SmallForm form;
        TEdit* edit = form.edit;
        edit->setText(QStringLiteral("12345"));
        QVERIFY(form.showActive());
        edit->setFocus();
        edit->deselect();
        edit->setCursorPosition(2);
        int pressed = 0;
        connect(form.first, &QAbstractButton::clicked, &form, [&pressed] { ++pressed; });
        PaintCounter counter;
        edit->installEventFilter(&counter);
        QTest::qWait(20);

        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            counter.paints = 0;
            QTest::keyClick(edit, key);
            QTest::qWait(20);
            QCOMPARE(counter.paints, 0);
        }
        QCOMPARE(pressed, 2);
        QCOMPARE(edit->text(), QStringLiteral("12345"));
        QCOMPARE(edit->cursorPosition(), 2);
        QCOMPARE(QApplication::focusWidget(), edit);

        // The count would see a repaint: an edit key repaints the field.
        QTest::keyClick(edit, Qt::Key_End);
        QTRY_VERIFY(counter.paints > 0);
    }

    void drawsTextAsAPlainFieldDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("255") << QStringLiteral("255");
        QTest::newRow("-80000000") << QStringLiteral("-80000000");
        QTest::newRow("AVAWTo 1A7") << QStringLiteral("AVAWTo 1A7"); // pairs a kerning face would move
        QTest::newRow("fiffl") << QStringLiteral("fiffl");           // pairs a face might join
        QTest::newRow("àèìòù ÀÉ") << QStringLiteral("àèìòù ÀÉ");
        QTest::newRow("$ff") << QStringLiteral("$ff");
    }

    void drawsTextAsAPlainFieldDoes()
    {
        // The form font skips the cosmetic shaping of text for speed; in that
        // face it must change no pixel of the field.
        QFETCH(QString, text);
        SmallForm form;
        auto* plain = new QLineEdit(form.edit->parentWidget());
        plain->setGeometry(form.edit->geometry().translated(0, 30));
        QFont shaped = plain->font();
        shaped.setStyleStrategy(QFont::PreferDefault);
        plain->setFont(shaped);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.first->setFocus();
        QCOMPARE(form.edit->font().family(), plain->font().family());
        QCOMPARE(form.edit->font().pointSizeF(), plain->font().pointSizeF());
        form.edit->setText(text);
        form.edit->setCursorPosition(0);
        plain->setText(text);
        plain->setCursorPosition(0);
        QCOMPARE(form.edit->grab().toImage(), plain->grab().toImage());
    }
};

QTEST_MAIN(EditTest)
#include "EditTest.moc"
