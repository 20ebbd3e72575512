// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The number field under the keys that are not its own.

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TEdit.h"
#include "platform/form/TForm.h"
#include "tests/support/PaintCounter.h"
#include "tests/support/SmallForm.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <limits>

namespace {

// One step done to both fields alike: a key, typing, or a mouse action at
// an x inside the field.
struct Step {
    enum Kind { Key, Type, Click, ShiftClick, DoubleClick, TripleClick, Drag, Tab } kind;
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QString text;
    int x = 0;
    int toX = 0;
};

Step K(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {Step::Key, key, modifiers, {}, 0, 0};
}
Step T(const QString& text)
{
    return {Step::Type, 0, Qt::NoModifier, text, 0, 0};
}
Step M(Step::Kind kind, int x, int toX = 0)
{
    return {kind, 0, Qt::NoModifier, {}, x, toX};
}

constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;

void Apply(QWidget* field, const Step& step)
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
    case Step::Tab:
        // Away to the button and back by the keyboard.
        QTest::keyClick(field, Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case Step::Drag:
        QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, QPoint(step.x, y));
        QTest::mouseMove(field, QPoint((step.x + step.toX) / 2, y));
        QTest::mouseMove(field, QPoint(step.toX, y));
        QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, QPoint(step.toX, y));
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

QString Repeated(const QString& piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

} // namespace

Q_DECLARE_METATYPE(Step)

class EditTest : public QObject {
    Q_OBJECT

private slots:

    // The field against Qt's own line edit: the same steps from the same
    // start give the same text, caret, selection and pixels (the scrolling
    // and the selection drawn). A text of a few words and one longer than
    // the whole-text layout, so that both ways of laying out are compared.
    void behavesAsQtsLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<Step>>("steps");

        const QString shortText = QStringLiteral("12 345-67 ab.cd  EF");
        const QString longText = Repeated(QStringLiteral("12 345-67 ab.cd  EF "), 6000);
        const struct {
            const char* name;
            QList<Step> steps;
        } rows[] = {
            {"right, left", {K(Qt::Key_Home), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Right), K(Qt::Key_Left)}},
            {"end, home, end", {K(Qt::Key_End), K(Qt::Key_Home), K(Qt::Key_End)}},
            {"words forward", {K(Qt::Key_Home), K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl),
                               K(Qt::Key_Right, Ctrl), K(Qt::Key_Right, Ctrl)}},
            {"words back", {K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl), K(Qt::Key_Left, Ctrl)}},
            {"select words", {K(Qt::Key_Right, Ctrl | Shift), K(Qt::Key_Right, Ctrl | Shift), K(Qt::Key_Left, Ctrl | Shift)}},
            {"select chars, collapse right", {K(Qt::Key_Left, Shift), K(Qt::Key_Left, Shift), K(Qt::Key_Right)}},
            {"select chars, collapse left", {K(Qt::Key_Right, Shift), K(Qt::Key_Right, Shift), K(Qt::Key_Left)}},
            {"select to end and home", {K(Qt::Key_End, Shift), K(Qt::Key_Home, Shift), K(Qt::Key_End, Shift)}},
            {"select all, type", {K(Qt::Key_A, Ctrl), T(QStringLiteral("5"))}},
            {"backspace, delete", {K(Qt::Key_Backspace), K(Qt::Key_Backspace), K(Qt::Key_Delete), K(Qt::Key_Delete)}},
            {"word deletes", {K(Qt::Key_Backspace, Ctrl), K(Qt::Key_Delete, Ctrl), K(Qt::Key_Backspace, Ctrl)}},
            {"type, undo, redo", {T(QStringLiteral("98")), K(Qt::Key_Left), T(QStringLiteral("7")), K(Qt::Key_Z, Ctrl),
                                  K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl | Shift), K(Qt::Key_Z, Ctrl | Shift)}},
            {"backspaces undone", {K(Qt::Key_Backspace), K(Qt::Key_Backspace), K(Qt::Key_Backspace), K(Qt::Key_Delete),
                                   K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl), K(Qt::Key_Y, Ctrl)}},
            {"selection replaced, undone", {K(Qt::Key_Left, Shift), K(Qt::Key_Left, Shift), T(QStringLiteral("x")),
                                            K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl)}},
            {"cut, paste, undo", {K(Qt::Key_Left, Ctrl | Shift), K(Qt::Key_X, Ctrl), K(Qt::Key_Home), K(Qt::Key_V, Ctrl),
                                  K(Qt::Key_V, Ctrl), K(Qt::Key_Z, Ctrl), K(Qt::Key_Z, Ctrl)}},
            {"click", {M(Step::Click, 30)}},
            {"click, shift+click", {M(Step::Click, 20), M(Step::ShiftClick, 60)}},
            {"double-click a word", {M(Step::DoubleClick, 40)}},
            {"triple-click", {M(Step::TripleClick, 40)}},
            {"keyboard focus selects all", {K(Qt::Key_Left), M(Step::Tab, 0)}},
            {"keyboard focus, then a click", {M(Step::Tab, 0), M(Step::Click, 30)}},
            {"drag", {M(Step::Drag, 10, 70)}},
            {"drag out of the field", {M(Step::Drag, 50, -40)}},
        };
        for (const auto& row : rows) {
            QTest::newRow((QByteArray("short: ") + row.name).constData()) << shortText << 9 << row.steps;
            QTest::newRow((QByteArray("long: ") + row.name).constData()) << longText << 3007 << row.steps;
        }
        // Far into a million characters the text is placed by adding up
        // advances; it must land on the pixels Qt's layout of the whole
        // line gives.
        QTest::newRow("million: type, step, select")
            << Repeated(QStringLiteral("12 345-67 ab.cd  EF "), 1'000'000) << 700'003
            << QList<Step>{T(QStringLiteral("5")), K(Qt::Key_Right, Ctrl), K(Qt::Key_Left, Shift)};
        // A number is one word: the word steps go to its ends.
        QTest::newRow("million digits: word steps")
            << Repeated(QStringLiteral("1234567890ABCDEFZ"), 1'000'000) << 400'000
            << QList<Step>{K(Qt::Key_Right, Ctrl), K(Qt::Key_Left, Ctrl | Shift), K(Qt::Key_Left, Ctrl)};
    }

    void behavesAsQtsLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(QList<Step>, steps);
        QApplication::setCursorFlashTime(0); // a steady caret, drawn in both
        QGuiApplication::clipboard()->setText(QStringLiteral("ab"));
        auto* edit = new TEdit;
        auto* plain = new QLineEdit;
        plain->setMaxLength(std::numeric_limits<int>::max());
        Single ours(edit), theirs(plain);
        edit->setText(text);
        plain->setText(text);
        edit->setCursorPosition(start);
        plain->setCursorPosition(start);

        // Each field is driven and drawn while its window is active.
        struct State {
            QString text, selected;
            int cursor, selectionStart;
            QImage image;
        };
        const auto drive = [&](Single& single, const std::function<State()>& read) {
            single.activate();
            single.field->setFocus(Qt::MouseFocusReason);
            for (const Step& step : steps)
                Apply(single.field, step);
            return read();
        };
        const State a = drive(ours, [&] {
            return State{edit->text(), edit->selectedText(), edit->cursorPosition(), edit->selectionStart(),
                         edit->grab().toImage()};
        });
        const State b = drive(theirs, [&] {
            return State{plain->text(), plain->selectedText(), plain->cursorPosition(), plain->selectionStart(),
                         plain->grab().toImage()};
        });
        QCOMPARE(a.text.size(), b.text.size());
        QVERIFY(a.text == b.text);
        QCOMPARE(a.cursor, b.cursor);
        QCOMPARE(a.selectionStart, b.selectionStart);
        QCOMPARE(a.selected, b.selected);
        QCOMPARE(a.image, b.image);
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
