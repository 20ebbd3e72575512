// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as the user meets it: layout, keys, mouse, and the commands
// with their edge cases. Every key goes to the focused widget through the
// shortcut path first, as a user's key does.

#include "ui/Unit1/Unit1.h"
#include "platform/controls/TBitBtn.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TRadioButton.h"
#include "platform/controls/TSpeedButton.h"
#include "tests/support/FormDescription.h"
#include "tests/support/Named.h"
#include "tests/support/WindowTest.h"

#include "platform/text/Fonts.h"
#include "platform/windows/WindowSystem.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <memory>
#include <utility>

namespace {

// Returns null when none of the application's windows holds the keyboard focus, so callers that
// dereference the result have to check it first.
QWidget* Focused()
{
    return QApplication::focusWidget();
}

// The base list takes the focus itself; its edit part is its focus proxy's
// other half. Either counts as "the base list has the focus".
QWidget* FocusOwner()
{
    // The null check comes first because the next step asks the focused widget for its parent. A
    // focused line edit whose parent is a combo box is reported as that combo box, so tests can
    // compare against ComboBox1 whichever part of it took the focus.
    QWidget* focus = Focused();
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
        return focus->parentWidget();
    return focus;
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The target is looked up at the time of the call, so a row of calls follows the focus as the
    // keys move it. Some widget must have the focus beforehand; the tests use focusOn() for that,
    // or rely on the focus a previous step left.
    QTest::keyClick(Focused(), Qt::Key(key), modifiers);
}

} // namespace

// QtTest runs the private slots as tests in the order they are declared, and a slot ending in
// _data fills the table for the slot of the same name without the ending. The tests drive the real
// window through form and, where a command opens a dialog, register the answer with watch() before
// starting that command. Expected texts are the Italian ones shown to the user, compared
// literally.
class Unit1Test : public WindowTest {
    Q_OBJECT

private:
    // Moves the focus as a program does, then waits until it has arrived. The comparison goes
    // through FocusOwner(), so passing the base list works although its edit part may be what
    // holds the focus.
    void focusOn(QWidget* widget)
    {
        widget->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(FocusOwner(), widget);
    }

private slots:
    // ---- layout ------------------------------------------------------------

    // Every control the form description places in the client area stands
    // where it says, of the class it names, until the program changes it.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        // Keyed by object name: the text shown at startup and the tooltip. An empty tooltip is an
        // expectation too, checked like the others. The base list's entry is its starting choice,
        // 11, and the result label starts empty.
        const QHash<QString, std::pair<QString, QString>> texts = {
            {QStringLiteral("Label1"), {QStringLiteral("Inserisci il numero:"), QString()}},
            {QStringLiteral("Label2"), {QStringLiteral("Inserisci la base:"), QString()}},
            {QStringLiteral("Label3"), {QString(), QString()}},
            {QStringLiteral("Label4"), {QStringLiteral("Risultato:"), QString()}},
            {QStringLiteral("SpeedButton1"), {QStringLiteral("&Close"), QStringLiteral("Esce dal programma")}},
            {QStringLiteral("Edit1"), {QString(), QStringLiteral("Numero da convertire")}},
            {QStringLiteral("BitBtn1"), {QStringLiteral("&Esegui"), QStringLiteral("Esegue il calcolo")}},
            {QStringLiteral("RadioButton1"), {QStringLiteral("da Base 10 a Base n"), QString()}},
            {QStringLiteral("RadioButton2"), {QStringLiteral("da Base n a Base 10"), QString()}},
            {QStringLiteral("BitBtn2"), {QStringLiteral("&Refresh"), QStringLiteral("Fa il refresh dello schermo")}},
            {QStringLiteral("ComboBox1"), {QStringLiteral("11"), QStringLiteral("Base alla quale convertire")}},
        };
        // Counts the controls taken from the form description, for the comparison after the loop.
        qsizetype rows = 0;
        for (const DescribedWidget& widget : ReadFormDescription(QStringLiteral("ui/Unit1/Unit1.ui"))) {
            // The pop-up menu lies in the client area too, placed where it opens.
            if (widget.parent != QLatin1String("client") || widget.geometry.isNull())
                continue;
            // A control added to the form but not to the table fails here instead of going
            // untested.
            QVERIFY2(texts.contains(widget.name),
                     qPrintable(widget.name + QStringLiteral(": a control this test does not know")));
            // The lookup returns a temporary pair; binding it to a const reference keeps it alive
            // for the rest of this loop pass, so both names stay valid while the row is written.
            const auto& [text, toolTip] = texts.value(widget.name);
            // clang-format off
            QTest::newRow(qPrintable(widget.name)) << widget.name << widget.className << widget.geometry << text << toolTip;
            // clang-format on
            ++rows;
        }
        // The other direction of the check inside the loop: a control that is in the table but
        // gone from the form description leaves the count short of the table's 11 entries.
        QCOMPARE(rows, texts.size());
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        // The class name is compared exactly, so a subclass standing in for the described class
        // fails, where a cast would accept it.
        QCOMPARE(control->metaObject()->className(), className);
        QCOMPARE(control->parentWidget(), form->client());
        // The data function drops only rectangles with both sides zero. This also rejects one with
        // a single empty side, which would otherwise be compared as if it were a real place on the
        // form.
        QVERIFY(geometry.isValid());
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->toolTip(), toolTip);
        // Labels, buttons and the two entry controls hold their text in unrelated properties, so
        // the control's kind decides which one is read. A control of none of these kinds leaves
        // this empty and passes only if the table expects no text.
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(control))
            shown = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            shown = button->text();
        else if (auto* edit = qobject_cast<TEdit*>(control))
            shown = edit->text();
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            shown = combo->currentText();
        // The text is compared with its & marks, because the properties return it as it was set:
        // "&Close", not "Close". This pins the access letters as well as the words.
        QCOMPARE(shown, text);
    }

    void window()
    {
        QCOMPARE(form->windowTitle(), QStringLiteral("Cambiabasi"));
        QCOMPARE(form->client()->size(), QSize(518, 288));
        // The client area starts directly below the menu bar, with no gap. Positions in the form
        // description count from the client area, so they do not include the menu's height.
        QCOMPARE(form->client()->mapTo(form, QPoint(0, 0)).y(), form->menuBar()->height());
        // Fixed frame: the size cannot change by dragging.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        // The maximise button is there even though minimum and maximum size are equal; the next
        // test shows what maximising then does.
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    // Maximising enlarges the window around the client area, which keeps its position and its 518
    // by 288 size, so the controls neither stretch nor get centred again.
    void maximisedKeepsControlsInPlace()
    {
        const QRect before = Named<TEdit>(form, "Edit1")->geometry();
        const QPoint clientBefore = form->client()->pos();
        form->showMaximized();
        // The window system applies the new state in its own time, so the test waits for it.
        // Comparing at once could read the old layout and pass without testing anything.
        QTRY_VERIFY(form->isMaximized());
        QCOMPARE(Named<TEdit>(form, "Edit1")->geometry(), before);
        QCOMPARE(form->client()->pos(), clientBefore);
        QCOMPARE(form->client()->size(), QSize(518, 288));
    }

    void fonts()
    {
        // Font sizes are checked as a measured text height in pixels here, while the prompts
        // further down are checked by the pixel size they request.
        QCOMPARE(TextHeight(form->font()), 13);
        QCOMPARE(TextHeight(Named<TEdit>(form, "Edit1")->font()), 13);
        QCOMPARE(Named<TBitBtn>(form, "BitBtn1")->font(), form->font());
        for (QLabel* prompt :
             {static_cast<QLabel*>(Named<TLabel>(form, "Label1")), static_cast<QLabel*>(Named<TLabel>(form, "Label2")),
              static_cast<QLabel*>(Named<TLabel>(form, "Label4"))}) {
            // QFont reports a pixel size of -1 when the size was set in points, so this also
            // requires the prompt fonts to be sized in pixels, independent of the screen's
            // resolution.
            QCOMPARE(prompt->font().pixelSize(), 16);
            QVERIFY(prompt->font().bold());
            QVERIFY(prompt->font().italic());
            // QFontInfo tells which face was really matched, not which one was asked for. Without
            // the Garamond face the request would still name it, but this check would fail on the
            // substitute.
            QVERIFY(QFontInfo(prompt->font()).family().contains(QStringLiteral("Garamond")));
        }
        // The result label shares the prompts' family but is larger, 35 pixels against 16, and
        // upright and regular where they are bold italic.
        QCOMPARE(Named<TLabel>(form, "Label3")->font().pixelSize(), 35);
        QVERIFY(!Named<TLabel>(form, "Label3")->font().bold());
        QVERIFY(!Named<TLabel>(form, "Label3")->font().italic());
        QVERIFY(QFontInfo(Named<TLabel>(form, "Label3")->font()).family().contains(QStringLiteral("Garamond")));
    }

    void menus()
    {
        QMenuBar* bar = form->menuBar();
        QCOMPARE(bar->objectName(), QStringLiteral("MainMenu1"));
        const QList<QAction*> top = bar->actions();
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0]->text(), QStringLiteral("&file"));
        QCOMPARE(top[0]->menu()->objectName(), QStringLiteral("esegui1"));
        QCOMPARE(top[1]->text(), QStringLiteral("&?"));
        QCOMPARE(top[1]->menu()->objectName(), QStringLiteral("N1"));

        // Turns a list of actions into strings of object name, blank and text, with "-" for a
        // separator. One comparison then covers order, names, texts and separators, and a failure
        // shows the item that differs.
        const auto describe = [](const QList<QAction*>& actions) {
            QStringList items;
            for (QAction* action : actions)
                items << (action->isSeparator() ? QStringLiteral("-") : action->objectName() + u' ' + action->text());
            return items;
        };
        QCOMPARE(describe(top[0]->menu()->actions()),
                 QStringList({"esegui2 &esegui", "refresh2 &refresh", "close2 &close"}));
        QCOMPARE(describe(top[1]->menu()->actions()), QStringList({"about2 &about..."}));
        // The pop-up menu repeats the main menu's commands as separate actions with names and
        // capitals of their own, so a change to one menu does not carry over to the other and both
        // lists have to be kept in step here.
        QCOMPARE(describe(Named<QMenu>(form, "PopupMenu1")->actions()),
                 QStringList({"E1 &Esegui", "Refresh1 &Refresh", "Close1 &Close", "-", "About1 &About..."}));
        for (QAction* action : form->findChildren<QAction*>()) {
            // No item has a shortcut of its own; the letters work through the & in the texts. A
            // real shortcut would also be drawn beside the item and would act while the menu is
            // closed.
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
            QVERIFY(action->isEnabled());
        }
    }

    void initialState()
    {
        // The number field has the focus at startup, while the first bitmap button is the active
        // one, the button Enter will press. Focus and active button are separate things, and the
        // tests on Enter depend on this pairing.
        QCOMPARE(Focused(), Named<TEdit>(form, "Edit1"));
        QVERIFY(Named<TBitBtn>(form, "BitBtn1")->isActive());
        QVERIFY(!Named<TBitBtn>(form, "BitBtn2")->isActive());
        QCOMPARE(form->activeButton(), Named<TBitBtn>(form, "BitBtn1"));
        QVERIFY(Named<TRadioButton>(form, "RadioButton1")->isChecked());
        QVERIFY(!Named<TRadioButton>(form, "RadioButton2")->isChecked());
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->currentText(), QStringLiteral("11"));
        // BaseText is the property in which the form holds the chosen base as text. The tests read
        // it beside the list's own text because the two can differ, as
        // programChangesToTheListAreNotTheUsers() shows.
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("11"));
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QString());
        // The label still has the size from the form description although it is empty. It takes a
        // size fitted to its text at the first change of text, which resultLabelSizesItself()
        // checks.
        QCOMPARE(Named<TLabel>(form, "Label3")->size(), QSize(145, 39));
    }

    // The list offers the bases 11 to 36: entry i holds 11 + i, so the last, at index 25, is 36.
    // Other texts can still be typed, up to the length limit tested at the end.
    void baseList()
    {
        TComboBox* list = Named<TComboBox>(form, "ComboBox1");
        QVERIFY(list->isEditable());
        QCOMPARE(list->count(), 26);
        for (int i = 0; i < 26; ++i)
            QCOMPARE(list->itemText(i), QString::number(11 + i));
        QCOMPARE(list->maxVisibleItems(), 8);

        focusOn(list);
        list->lineEdit()->selectAll();
        // With the old text selected, the first key replaces it. 27 characters are typed and 26
        // remain, the last 7 being refused.
        Type(QStringLiteral("123456789012345678901234567"));
        QCOMPARE(list->currentText(), QStringLiteral("12345678901234567890123456"));
    }

    void baseListOpensOnEightRows()
    {
        Named<TComboBox>(form, "ComboBox1")->showPopup();
        QAbstractItemView* view = Named<TComboBox>(form, "ComboBox1")->view();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(view->verticalScrollBar()->isVisible());
        // A point just inside the list's top left corner must hit the first entry, which shows
        // that the list opens unscrolled.
        QCOMPARE(view->indexAt(QPoint(2, 2)).data().toString(), QStringLiteral("11"));
        const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
        // Integer division ignores a remainder smaller than one row, so this asks for eight whole
        // rows without fixing the row height, which depends on font and style.
        QCOMPARE(view->viewport()->height() / rowHeight, 8);
        Named<TComboBox>(form, "ComboBox1")->hidePopup();
    }

    // ---- keyboard: Tab, arrows ------------------------------------------

    void tabCycle_data()
    {
        // The column tells which radio button is checked before the round starts, and so which of
        // the two Tab should stop at.
        QTest::addColumn<bool>("secondChecked");
        // clang-format off
        QTest::newRow("RadioButton1 checked") << false;
        QTest::newRow("RadioButton2 checked") << true;
        // clang-format on
    }

    void tabCycle()
    {
        QFETCH(bool, secondChecked);
        if (secondChecked)
            Named<TRadioButton>(form, "RadioButton2")->setChecked(true);
        QWidget* radio = secondChecked ? static_cast<QWidget*>(Named<TRadioButton>(form, "RadioButton2"))
                                       : Named<TRadioButton>(form, "RadioButton1");
        // The expected stops in order. The radio pair counts as one stop, its checked button, and
        // the speed button is missing because it takes no focus.
        const QList<QWidget*> cycle = {Named<TEdit>(form, "Edit1"), Named<TBitBtn>(form, "BitBtn1"), radio,
                                       Named<TBitBtn>(form, "BitBtn2"), Named<TComboBox>(form, "ComboBox1")};
        focusOn(Named<TEdit>(form, "Edit1"));
        // Starts at 1 because the focus already stands on entry 0. The remainder wraps the last
        // step: for i = 5 it gives 0, so the fifth Tab must lead from the base list back to the
        // number field.
        for (int i = 1; i <= cycle.size(); ++i) {
            Press(Qt::Key_Tab);
            QCOMPARE(FocusOwner(), cycle[i % cycle.size()]);
        }
        // From the number field the first step back must wrap to entry 4, the base list, and the
        // last one ends at entry 0, where the round began.
        for (int i = cycle.size() - 1; i >= 0; --i) {
            // Shift+Tab reaches a widget as the key Backtab with Shift held, so both are passed.
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(FocusOwner(), cycle[i]);
        }
    }

    void arrowsBetweenRadioButtons()
    {
        // The spies are set up before the focus moves, so a Click caused by the focus alone would
        // be counted and break the comparisons below.
        QSignalSpy first(Named<TRadioButton>(form, "RadioButton1"), &TRadioButton::Click);
        QSignalSpy second(Named<TRadioButton>(form, "RadioButton2"), &TRadioButton::Click);
        focusOn(Named<TRadioButton>(form, "RadioButton1"));
        Press(Qt::Key_Down);
        QCOMPARE(Focused(), Named<TRadioButton>(form, "RadioButton2"));
        QVERIFY(Named<TRadioButton>(form, "RadioButton2")->isChecked());
        QVERIFY(!Named<TRadioButton>(form, "RadioButton1")->isChecked());
        // An arrow key moves the focus, checks the button and reports one Click for it. The button
        // that loses its check reports none, or first would not be empty.
        QCOMPARE(second.size(), 1);
        QCOMPARE(first.size(), 0);
        // The base list's tooltip follows the direction of conversion, so it shows that the choice
        // took effect in the form and not just on the radio button.
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->toolTip(), QStringLiteral("Base dalla quale convertire"));
        // Only the checked radio button is a tab stop.
        QCOMPARE(Named<TRadioButton>(form, "RadioButton2")->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        QCOMPARE(Named<TRadioButton>(form, "RadioButton1")->focusPolicy() & Qt::TabFocus, 0);

        Press(Qt::Key_Up);
        QCOMPARE(Focused(), Named<TRadioButton>(form, "RadioButton1"));
        QVERIFY(Named<TRadioButton>(form, "RadioButton1")->isChecked());
        QCOMPARE(first.size(), 1);
        // Still 1 from the Down key: being unchecked by the Up key added no Click.
        QCOMPARE(second.size(), 1);
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->toolTip(), QStringLiteral("Base alla quale convertire"));
    }

    void arrowsOnButtons_data()
    {
        // Arrows walk through the number field, the first button, both radio buttons, the second
        // button and the base list. Unlike Tab they also stop at the unchecked radio button, and
        // arriving there checks it. The last column is the expected state of RadioButton2
        // afterwards.
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("secondChecked");
        // clang-format off
        QTest::newRow("Left on BitBtn2 checks RadioButton2") << "BitBtn2" << int(Qt::Key_Left) << "RadioButton2" << true;
        QTest::newRow("Up on BitBtn2") << "BitBtn2" << int(Qt::Key_Up) << "RadioButton2" << true;
        // Moving away from the radio buttons leaves the choice as it was, so RadioButton2 stays
        // unchecked.
        QTest::newRow("Right on BitBtn2") << "BitBtn2" << int(Qt::Key_Right) << "ComboBox1" << false;
        QTest::newRow("Down on BitBtn1") << "BitBtn1" << int(Qt::Key_Down) << "RadioButton1" << false;
        QTest::newRow("Left on BitBtn1") << "BitBtn1" << int(Qt::Key_Left) << "Edit1" << false;
        // Up on the first radio button leaves the pair instead of wrapping round to the second
        // one.
        QTest::newRow("Up on RadioButton1") << "RadioButton1" << int(Qt::Key_Up) << "BitBtn1" << false;
        // clang-format on
    }

    void arrowsOnButtons()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(bool, secondChecked);
        focusOn(form->findChild<QWidget*>(from));
        Press(key);
        QCOMPARE(FocusOwner(), form->findChild<QWidget*>(to));
        QCOMPARE(Named<TRadioButton>(form, "RadioButton2")->isChecked(), secondChecked);
    }

    // Text controls keep the arrow keys for themselves, where buttons pass the focus on.
    void arrowsBelongToTextControls()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("123"));
        focusOn(Named<TEdit>(form, "Edit1"));
        // The caret is placed explicitly because taking the focus may select the text. From
        // position 3 the Left key must reach 2, which a collapsing selection would not show.
        Named<TEdit>(form, "Edit1")->setCursorPosition(3);
        Press(Qt::Key_Left);
        QCOMPARE(Focused(), Named<TEdit>(form, "Edit1"));
        QCOMPARE(Named<TEdit>(form, "Edit1")->cursorPosition(), 2);

        focusOn(Named<TComboBox>(form, "ComboBox1"));
        // With the list closed, Down picks the next entry, 11 to 12. It counts as the user's
        // change, so BaseText follows.
        Press(Qt::Key_Down);
        QCOMPARE(FocusOwner(), Named<TComboBox>(form, "ComboBox1"));
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->currentText(), QStringLiteral("12"));
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("12"));
    }

    // ---- keyboard: Enter, Esc, Space ------------------------------------

    void enter_data()
    {
        // Result and number field are the expected texts after the key. Worked out, "212" is 2 *
        // 121 + 1 * 11 + 2 = 255, with 11 being the base chosen at startup.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("label3");
        QTest::addColumn<QString>("edit1");
        // "255" in base 11 is "212"; Refresh empties the number field.
        // clang-format off
        QTest::newRow("Edit1") << "Edit1" << 0 << "212" << "255";
        QTest::newRow("BitBtn1") << "BitBtn1" << 0 << "212" << "255";
        QTest::newRow("RadioButton1") << "RadioButton1" << 0 << "212" << "255";
        QTest::newRow("ComboBox1 list closed") << "ComboBox1" << 0 << "212" << "255";
        // On the Refresh button Enter runs that button instead, so both fields end up empty. In
        // the rows above it reaches the Esegui command from whichever control has the focus.
        QTest::newRow("BitBtn2") << "BitBtn2" << 0 << "" << "";
        // Enter with Ctrl, Shift or Alt runs no command: the result stays empty as at startup and
        // the number is left alone. The Alt row starts on Refresh, where a command run by mistake
        // would empty the number.
        QTest::newRow("Ctrl+Enter") << "Edit1" << int(Qt::ControlModifier) << "" << "255";
        QTest::newRow("Shift+Enter") << "Edit1" << int(Qt::ShiftModifier) << "" << "255";
        QTest::newRow("Alt+Enter") << "BitBtn2" << int(Qt::AltModifier) << "" << "255";
        // clang-format on
    }

    void enter()
    {
        QFETCH(QString, focus);
        QFETCH(int, modifiers);
        QFETCH(QString, label3);
        QFETCH(QString, edit1);
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        focusOn(form->findChild<QWidget*>(focus));
        Press(Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), label3);
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), edit1);
    }

    void keypadEnterToo()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        focusOn(Named<TEdit>(form, "Edit1"));
        // The keypad's Enter is a different key code from Return and arrives with the keypad
        // modifier set. That modifier must not be treated like Ctrl or Shift, which stop Enter
        // from running the command.
        Press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("212"));
    }

    void enterWithListOpenOnlyClosesIt()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        focusOn(Named<TComboBox>(form, "ComboBox1"));
        // Alt+Down opens the list without changing the choice, where Down alone would pick the
        // next entry.
        Press(Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = Named<TComboBox>(form, "ComboBox1")->view();
        QTRY_VERIFY(view->isVisible());
        // The key goes straight to the list's view, since the open list, not the window's focus
        // widget, is what receives the user's keys at that moment.
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
        // The result is still empty, so the Enter that closed the list did not go on to run the
        // command as well.
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QString());
    }

    void escapePressesNothing()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        // Esc is tried in both text controls and on both bitmap buttons. The checks in the loop
        // rule out the three commands one by one: no result appears, the number is not cleared and
        // the window stays open.
        for (QWidget* focus : {static_cast<QWidget*>(Named<TEdit>(form, "Edit1")),
                               static_cast<QWidget*>(Named<TBitBtn>(form, "BitBtn1")),
                               static_cast<QWidget*>(Named<TBitBtn>(form, "BitBtn2")),
                               static_cast<QWidget*>(Named<TComboBox>(form, "ComboBox1"))}) {
            focusOn(focus);
            Press(Qt::Key_Escape);
            QCOMPARE(Named<TLabel>(form, "Label3")->text(), QString());
            QCOMPARE(Named<TEdit>(form, "Edit1")->text(), QStringLiteral("255"));
            QVERIFY(form->isVisible());
        }
    }

    void spacePressesTheFocusedButton()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        // Space acts on the button that has the focus. Here that is Esegui; the second half moves
        // to Refresh, so each button is shown to run its own command.
        focusOn(Named<TBitBtn>(form, "BitBtn1"));
        Press(Qt::Key_Space);
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("212"));
        focusOn(Named<TBitBtn>(form, "BitBtn2"));
        Press(Qt::Key_Space);
        // The result was "212" a moment ago, so an empty label here proves that Refresh ran and
        // not merely that nothing happened.
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QString());
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), QString());
    }

    // A bitmap button with the focus becomes the active one; when the focus goes to a control that
    // is not such a button, the role returns to BitBtn1. That is why Enter in the number field
    // runs Esegui.
    void activeButtonFollowsTheFocus()
    {
        focusOn(Named<TBitBtn>(form, "BitBtn2"));
        QVERIFY(Named<TBitBtn>(form, "BitBtn2")->isActive());
        QVERIFY(!Named<TBitBtn>(form, "BitBtn1")->isActive());
        focusOn(Named<TEdit>(form, "Edit1"));
        QVERIFY(Named<TBitBtn>(form, "BitBtn1")->isActive());
        QVERIFY(!Named<TBitBtn>(form, "BitBtn2")->isActive());

        // The dark frame: the active button's outermost pixels are drawn in
        // the text colour, the other button's are not.
        const auto corner = [](QWidget* button) { return button->grab().toImage().pixelColor(0, 12); };
        const QColor dark = form->palette().color(QPalette::WindowText);
        QCOMPARE(corner(Named<TBitBtn>(form, "BitBtn1")), dark);
        QVERIFY(corner(Named<TBitBtn>(form, "BitBtn2")) != dark);
    }

    // ---- access letters ---------------------------------------------------

    void altLettersFromAnywhere_data()
    {
        // The letters act with Alt held wherever the focus is, text controls included. For Alt+R
        // an empty number field is the real evidence, since the result was empty from the start.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label3");
        QTest::addColumn<QString>("edit1");
        // clang-format off
        QTest::newRow("Alt+E in Edit1") << "Edit1" << int(Qt::Key_E) << "212" << "255";
        QTest::newRow("Alt+E in ComboBox1") << "ComboBox1" << int(Qt::Key_E) << "212" << "255";
        QTest::newRow("Alt+R in Edit1") << "Edit1" << int(Qt::Key_R) << "" << "";
        QTest::newRow("Alt+R on BitBtn1") << "BitBtn1" << int(Qt::Key_R) << "" << "";
        // clang-format on
    }

    void altLettersFromAnywhere()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, label3);
        QFETCH(QString, edit1);
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        focusOn(form->findChild<QWidget*>(focus));
        // The key is sent to the focused control and not to the button, so it has to reach the
        // command by its access letter.
        Press(key, Qt::AltModifier);
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), label3);
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), edit1);
    }

    void closeLetter_data()
    {
        // In a text control the letter needs Alt, while on buttons and radio buttons the bare
        // letter is enough, in lower or upper case. The modifiers are stored as int and turned
        // back into flags in the test.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // clang-format off
        QTest::newRow("Alt+C in Edit1") << "Edit1" << int(Qt::Key_C) << int(Qt::AltModifier);
        QTest::newRow("c on BitBtn1") << "BitBtn1" << int(Qt::Key_C) << 0;
        QTest::newRow("C on RadioButton1") << "RadioButton1" << int(Qt::Key_C) << int(Qt::ShiftModifier);
        QTest::newRow("c on BitBtn2") << "BitBtn2" << int(Qt::Key_C) << 0;
        // clang-format on
    }

    void closeLetter()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        focusOn(form->findChild<QWidget*>(focus));
        // The answer is registered before the key is sent, so it is in place when the question
        // opens. Esc declines, which leaves the window open for the focus check at the end.
        auto seen = watch().expect(DialogAnswer::key(Qt::Key_Escape));
        Press(key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(watch().waitAnswered(seen));
        QCOMPARE(seen->text, QStringLiteral("Vuoi veramente uscire?"));
        // The speed button never takes the focus: it stays where it was.
        QTRY_COMPARE(FocusOwner(), form->findChild<QWidget*>(focus));
    }

    // On controls that take no text, a bare letter works like the letter with Alt. The first half
    // runs Esegui from a radio button, the second Refresh from a bitmap button.
    void bareLettersOnButtons()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        focusOn(Named<TRadioButton>(form, "RadioButton1"));
        Press(Qt::Key_E);
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("212"));
        focusOn(Named<TBitBtn>(form, "BitBtn1"));
        Press(Qt::Key_R);
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), QString());
    }

    void lettersAreTypedInTextControls()
    {
        focusOn(Named<TEdit>(form, "Edit1"));
        // These are the access letters of Close, Esegui and Refresh. Had one of them been taken as
        // a command, its letter would be missing from the text, or the field would have been
        // emptied.
        Type(QStringLiteral("cer"));
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), QStringLiteral("cer"));
        focusOn(Named<TComboBox>(form, "ComboBox1"));
        // Selects the old text so that the typed letters replace the 11 instead of joining it.
        Named<TComboBox>(form, "ComboBox1")->lineEdit()->selectAll();
        Type(QStringLiteral("ce"));
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->currentText(), QStringLiteral("ce"));
        // BaseText takes over whatever is typed, also a text that is no number. The check of the
        // base comes when the conversion is run, as the rows of esegui_data() show.
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("ce"));
    }

    void altOpensTheMenus_data()
    {
        // The second column is the object name of the menu that should open, the names menus()
        // checks in the menu bar.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        // clang-format off
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "esegui1";
        QTest::newRow("Alt+?") << int(Qt::Key_Question) << "N1";
        // clang-format on
    }

    void altOpensTheMenus()
    {
        QFETCH(int, key);
        QFETCH(QString, menu);
        focusOn(Named<TEdit>(form, "Edit1"));
        Press(key, Qt::AltModifier);
        auto* opened = form->findChild<QMenu*>(menu);
        // Waits for the menu to show, then closes it with a key sent to the menu itself. The last
        // wait makes sure no open menu is left to take the input of a later step.
        QTRY_VERIFY(opened->isVisible());
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
    }

    // ---- pop-up menu --------------------------------------------------------

    void rightClickOpensThePopupMenu_data()
    {
        // Each row names a child widget, apart from "ComboBox1 text", which stands for the edit
        // part of the base list and is translated in the test. "client" is the object name of the
        // bare area behind the controls.
        QTest::addColumn<QString>("target");
        // clang-format off
        QTest::newRow("Edit1") << "Edit1";
        QTest::newRow("ComboBox1 text") << "ComboBox1 text";
        QTest::newRow("Label1") << "Label1";
        QTest::newRow("BitBtn1") << "BitBtn1";
        QTest::newRow("RadioButton2") << "RadioButton2";
        QTest::newRow("SpeedButton1") << "SpeedButton1";
        QTest::newRow("background") << "client";
        // clang-format on
    }

    void rightClickOpensThePopupMenu()
    {
        QFETCH(QString, target);
        // The edit part is fetched through the combo box because the row's label is not an object
        // name; the other targets are found by name.
        QWidget* widget = target == QLatin1String("ComboBox1 text") ? Named<TComboBox>(form, "ComboBox1")->lineEdit()
                                                                    : form->findChild<QWidget*>(target);
        QVERIFY(widget);
        const QPoint at(5, 5);
        // Through the window, as the platform delivers a click.
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, Qt::NoModifier, widget->mapTo(form, at));
        QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
        // The menu's corner must lie exactly at the clicked point. Widget coordinates are
        // converted to screen coordinates, as a pop-up menu is a window of its own.
        QCOMPARE(Named<QMenu>(form, "PopupMenu1")->pos(), widget->mapToGlobal(at));
        // No edit menu of the control's own.
        QCOMPARE(QApplication::activePopupWidget(), Named<QMenu>(form, "PopupMenu1"));
        Named<QMenu>(form, "PopupMenu1")->hide();
        // Matters for the row that clicks RadioButton2: a right click opens the menu without
        // checking the button under it.
        QCOMPARE(Named<TRadioButton>(form, "RadioButton2")->isChecked(), false);
        // A right press on a button leaves the focus where it was.
        if (qobject_cast<QAbstractButton*>(widget))
            QTRY_COMPARE(Focused(), Named<TEdit>(form, "Edit1"));
    }

    // Opened by key, the menu has no pointer position to go by and appears at the top left of the
    // focused control's inner area.
    void contextMenuKeyOpensAtTheFocusedControl()
    {
        focusOn(Named<TEdit>(form, "Edit1"));
        Press(Qt::Key_Menu);
        QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
        QCOMPARE(Named<QMenu>(form, "PopupMenu1")->pos(), TForm::ClientOrigin(Named<TEdit>(form, "Edit1")));
        // Inside the number field's border, at its text area.
        const QPoint inside = Named<TEdit>(form, "Edit1")->mapFromGlobal(Named<QMenu>(form, "PopupMenu1")->pos());
        // The origin lies 1 to 3 pixels inside the field in both directions: past the outer edge,
        // but no further in than a thin border.
        QVERIFY(inside.x() > 0 && inside.y() > 0 && inside.x() < 4 && inside.y() < 4);
        Named<QMenu>(form, "PopupMenu1")->hide();

        focusOn(Named<TBitBtn>(form, "BitBtn2"));
        Press(Qt::Key_Menu);
        QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
        // A button has no such border to skip, so here the menu opens at its very corner, (0, 0).
        QCOMPARE(Named<QMenu>(form, "PopupMenu1")->pos(), Named<TBitBtn>(form, "BitBtn2")->mapToGlobal(QPoint(0, 0)));
        Named<QMenu>(form, "PopupMenu1")->hide();
    }

    void popupMenuItemsRunTheirCommands()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        form->showPopupMenu(form->mapToGlobal(QPoint(50, 50)));
        QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
        // actionGeometry() gives the item's rectangle in the menu's coordinates, so the click hits
        // the middle of the Esegui item whatever the font or style.
        QTest::mouseClick(Named<QMenu>(form, "PopupMenu1"), Qt::LeftButton, Qt::NoModifier,
                          Named<QMenu>(form, "PopupMenu1")->actionGeometry(Named<QAction>(form, "E1")).center());
        // The result is waited for, since the command may run just after the click has been
        // handled.
        QTRY_COMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("212"));
        QVERIFY(!Named<QMenu>(form, "PopupMenu1")->isVisible());

        form->showPopupMenu(form->mapToGlobal(QPoint(50, 50)));
        QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
        // Inside an open menu the access letter works without Alt: R picks Refresh, which empties
        // the number field.
        QTest::keyClick(Named<QMenu>(form, "PopupMenu1"), Qt::Key_R);
        QTRY_COMPARE(Named<TEdit>(form, "Edit1")->text(), QString());

        // Dismissed, it runs nothing.
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        // The number is set again after the Refresh above, so that a command run by the Esc key
        // would show as a change in it.
        form->showPopupMenu(form->mapToGlobal(QPoint(50, 50)));
        QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
        QTest::keyClick(Named<QMenu>(form, "PopupMenu1"), Qt::Key_Escape);
        QTRY_VERIFY(!Named<QMenu>(form, "PopupMenu1")->isVisible());
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), QStringLiteral("255"));
    }

    // A command chosen in a menu may open a message dialog; the dialog takes
    // the mouse like any other, though the menu's click started it.
    void messageFromAPopupMenuItemAnsweredByMouse()
    {
        // Base 7 lies outside 11 to 36, so running Esegui from the menu brings up the message
        // about the base.
        Named<TComboBox>(form, "ComboBox1")->setFocus();
        Named<TComboBox>(form, "ComboBox1")->lineEdit()->selectAll();
        Type(QStringLiteral("7"));
        // The number is filled in so that the base is the one thing wrong and the message is
        // predictable.
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        // The second round checks that the first left the mouse working: the menu must open again
        // and the dialog must take another click.
        for (int round = 0; round < 2; ++round) {
            // The answer clicks OK through the dialog's window, as the platform would deliver it,
            // rather than calling the button. A dialog cut off from the mouse would therefore stay
            // open and fail the wait below.
            auto seen = watch().expect(DialogAnswer::custom([](QDialog& dialog) {
                auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("OK"));
                QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  ok->mapTo(&dialog, ok->rect().center()));
            }));
            QTest::mouseClick(Named<TLabel>(form, "Label1"), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
            QTRY_VERIFY(Named<QMenu>(form, "PopupMenu1")->isVisible());
            QTest::mouseClick(Named<QMenu>(form, "PopupMenu1"), Qt::LeftButton, Qt::NoModifier,
                              Named<QMenu>(form, "PopupMenu1")->actionGeometry(Named<QAction>(form, "E1")).center());
            QVERIFY(watch().waitAnswered(seen));
            QCOMPARE(seen->text, QStringLiteral("Inserisci una base compresa tra 11 e 36"));
            // The message must be gone before the next round, because a modal dialog blocks the
            // right click on the window that starts it.
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
    }

    // Triggers the actions directly, without opening the menus, so this covers the link between
    // item and command; the access letters are tested elsewhere.
    void mainMenuItemsRunTheirCommands()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        Named<QAction>(form, "esegui2")->trigger();
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("212"));
        Named<QAction>(form, "refresh2")->trigger();
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QString());
        // "No" keeps the window open. The kind of dialog checked below shows that the close item
        // asks for confirmation instead of closing at once.
        auto seen = watch().expect(DialogAnswer::button(QStringLiteral("No")));
        Named<QAction>(form, "close2")->trigger();
        QVERIFY(watch().waitAnswered(seen));
        QCOMPARE(seen->kind, DialogKind::Confirmation);
    }

    // ---- the number field ------------------------------------------------

    void numberFieldHasNoLengthLimit()
    {
        // 40000 characters are more than 32767, the length at which a QLineEdit stops by default,
        // so a field left at that limit would cut the text short.
        const QString longNumber(40000, u'7');
        Named<TEdit>(form, "Edit1")->setText(longNumber);
        QCOMPARE(Named<TEdit>(form, "Edit1")->text().size(), 40000);
        focusOn(Named<TEdit>(form, "Edit1"));
        // End clears any selection and puts the caret behind the last digit. The 8 is then
        // appended, 40000 to 40001, where typing over a selection would replace it.
        QTest::keyClick(Named<TEdit>(form, "Edit1"), Qt::Key_End);
        Type(QStringLiteral("8"));
        QCOMPARE(Named<TEdit>(form, "Edit1")->text().size(), 40001);
    }

    // Three ways into the field: Tab order and a call by the program select the whole number, so
    // typing replaces it, while a mouse click sets the caret and selects nothing.
    void numberFieldSelection()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        focusOn(Named<TBitBtn>(form, "BitBtn1"));
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused(), Named<TEdit>(form, "Edit1"));
        QCOMPARE(Named<TEdit>(form, "Edit1")->selectedText(), QStringLiteral("255"));

        focusOn(Named<TBitBtn>(form, "BitBtn1"));
        Named<TEdit>(form, "Edit1")->setFocus();
        QCOMPARE(Named<TEdit>(form, "Edit1")->selectedText(), QStringLiteral("255"));

        // The focus goes back to the button between the cases because a field that already has the
        // focus would not react to receiving it again.
        focusOn(Named<TBitBtn>(form, "BitBtn1"));
        QTest::mouseClick(Named<TEdit>(form, "Edit1"), Qt::LeftButton, Qt::NoModifier, QPoint(4, 10));
        QCOMPARE(Focused(), Named<TEdit>(form, "Edit1"));
        QCOMPARE(Named<TEdit>(form, "Edit1")->selectedText(), QString());

        // Without the focus a selection is not drawn.
        const QPalette colours = Named<TEdit>(form, "Edit1")->palette();
        // The highlight of an inactive field has the colour of its own background, so the
        // selection is kept but cannot be seen until the focus returns.
        QCOMPARE(colours.color(QPalette::Inactive, QPalette::Highlight),
                 colours.color(QPalette::Inactive, QPalette::Base));
    }

    // ---- the result label -------------------------------------------------

    void resultLabelSizesItself()
    {
        // The label fits its size to the text while its top left corner stays at (40, 192). A
        // change here moves where long results end, not where they begin.
        TLabel* label = Named<TLabel>(form, "Label3");
        const QFontMetrics metrics(label->font());
        label->setText(QStringLiteral("FF"));
        QCOMPARE(label->pos(), QPoint(40, 192));
        // Exactly the text's width and the font's height, with no margin added.
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(QStringLiteral("FF")), metrics.height()));
        label->setText(QString());
        // An empty text gets the width of one blank, so the label does not shrink to nothing.
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(u' '), metrics.height()));
        QVERIFY(label->width() > 0);
        QCOMPARE(label->pos(), QPoint(40, 192));
        // The same text again changes nothing, not even a size set by hand.
        label->resize(10, 10);
        // The label is already empty, so setting an empty text again must skip the fitting. The
        // odd size of 10 by 10 makes an unwanted refit visible.
        label->setText(QString());
        QCOMPARE(label->size(), QSize(10, 10));
        QVERIFY(label->autoFillBackground());
    }

    void resultDigitsStandAsTallAsCapitals()
    {
        // The topmost inked row of a one-character text in a label.
        const auto inkTopIn = [](TLabel* label, const QString& text) {
            // The text is set first, which also refits the label, and the label is then drawn into
            // an image. The top left pixel serves as background colour, so it must be free of ink.
            label->setText(text);
            const QImage image = label->grab().toImage();
            const QRgb background = image.pixel(0, 0);
            // Rows are searched from the top down, so the first differing pixel gives the highest
            // ink. Larger values mean lower on the screen.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != background)
                        return y;
            // No ink at all; the check on the capital H below catches this before its value is
            // used for comparison.
            return -1;
        };
        const auto inkTop = [&](const QString& text) { return inkTopIn(Named<TLabel>(form, "Label3"), text); };
        const int capital = inkTop(QStringLiteral("H"));
        QVERIFY(capital >= 0);
        // One pixel of difference is allowed, because round digits such as 2 and 0 may rise
        // slightly above or below a flat capital when drawn.
        for (const char* digit : {"1", "2", "5", "0"})
            QVERIFY2(std::abs(inkTop(QLatin1String(digit)) - capital) <= 1, digit);
        // The prompts keep the face's old-style figures: a 0 there is as
        // tall as the lower case, well below the capitals.
        const int promptCapital = inkTopIn(Named<TLabel>(form, "Label1"), QStringLiteral("H"));
        // Measuring the same letter twice must give the same row, so the difference found on the
        // next line comes from the 0 and not from the measuring.
        QCOMPARE(inkTopIn(Named<TLabel>(form, "Label1"), QStringLiteral("H")), promptCapital);
        // The 0 has to start at least two pixels lower than the H, just outside the tolerance
        // granted to the result label's digits.
        QVERIFY(inkTopIn(Named<TLabel>(form, "Label1"), QStringLiteral("0")) - promptCapital > 1);
    }

    // ---- tooltips -----------------------------------------------------------

    void toolTipsComeAfterHalfASecond_data()
    {
        // The second row rests the pointer on the list's edit part, a child widget, and expects
        // the tooltip of the whole list.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("BitBtn1") << "BitBtn1" << "Esegue il calcolo";
        QTest::newRow("ComboBox1 text") << "ComboBox1 text" << "Base alla quale convertire";
        // clang-format on
    }

    // The mouse rests on a control: its tooltip is not there before about
    // half a second, and is there after. The time is read when the tip first
    // shows, so a slow machine can only make it later, never earlier.
    void toolTipsComeAfterHalfASecond()
    {
        QFETCH(QString, target);
        QFETCH(QString, text);
        QWidget* widget = target == QLatin1String("ComboBox1 text") ? Named<TComboBox>(form, "ComboBox1")->lineEdit()
                                                                    : form->findChild<QWidget*>(target);
        QVERIFY(widget);
        // Within two seconds of a tip Qt shows the next one at once.
        QToolTip::hideText();
        // Waits longer than those two seconds, 2500 ms, so that the delay measured below is the
        // full one.
        QTest::qWait(2500);
        QVERIFY(!QToolTip::isVisible());
        QElapsedTimer resting;
        // The clock starts before the mouse moves, so the measured time includes the move and
        // cannot come out shorter than the real delay.
        resting.start();
        QTest::mouseMove(widget, QPoint(5, 5));
        // Looks every 5 ms, which keeps the error of the reading small, and gives up after 20
        // seconds so that a missing tooltip fails instead of hanging.
        while (!QToolTip::isVisible() && resting.elapsed() < 20000)
            QTest::qWait(5);
        const qint64 shownAfter = resting.elapsed();
        QVERIFY2(QToolTip::isVisible(), "no tooltip within 20 seconds");
        // The limit is 400 ms and not 500, which leaves room for timer tolerance: a tip after 480
        // ms passes, one shown almost at once fails.
        QVERIFY2(shownAfter >= 400, qPrintable(QStringLiteral("shown after %1 ms").arg(shownAfter)));
        QCOMPARE(QToolTip::text(), text);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        // Off the control, so that the next test's move to it is a move.
        QTest::mouseMove(form->client(), QPoint(1, 1));
    }

    void toolTipShowsTheCurrentHintBelowTheControl()
    {
        // Changing the direction changes the list's tooltip from "alla quale" to "dalla quale".
        // The tip shown must be the present one, not the one from startup.
        Named<TRadioButton>(form, "RadioButton2")->click();
        QTest::mouseMove(Named<TComboBox>(form, "ComboBox1")->lineEdit(), QPoint(5, 5));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Base dalla quale convertire"));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());

        QTest::mouseMove(Named<TBitBtn>(form, "BitBtn1"), QPoint(10, 10));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Esegue il calcolo"));
        // Just below the button, not over it.
        QWidget* tip = nullptr;
        // Qt offers no call for the tip's position, and its widget class is private, so the tip is
        // looked up by class name among the top-level windows.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                tip = top;
        QVERIFY(tip);
        // The button's height, used as a y coordinate in the button, is the first row beneath it;
        // converted to screen coordinates it can be compared with the tip's own position.
        const int bottom =
            Named<TBitBtn>(form, "BitBtn1")->mapToGlobal(QPoint(0, Named<TBitBtn>(form, "BitBtn1")->height())).y();
        QVERIFY(tip->y() >= bottom);
        // Together with the line above this allows a gap of 0 to 8 pixels between button and tip.
        QVERIFY(tip->y() <= bottom + 8);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void noToolTipOnLabelsAndRadioButtons()
    {
        for (QWidget* control : {static_cast<QWidget*>(Named<TLabel>(form, "Label1")),
                                 static_cast<QWidget*>(Named<TRadioButton>(form, "RadioButton1"))}) {
            // Sends the event that a resting pointer would cause, which saves waiting for the
            // delay. The same event on the number field shows a tip at once, as the next test
            // relies on, so its absence here means something.
            QHelpEvent help(QEvent::ToolTip, QPoint(3, 3), control->mapToGlobal(QPoint(3, 3)));
            QApplication::sendEvent(control, &help);
            QVERIFY(!QToolTip::isVisible());
        }
    }

    // Any key pressed anywhere in the window takes a showing tooltip away at
    // once, before the event loop turns again; the tooltip here is the
    // number field's, the key goes wherever the focus is.
    void anyKeyTakesTheToolTipAway_data()
    {
        // The key goes to the named control while the tooltip belongs to the number field. The
        // rows therefore include keys the tip's own control does not see.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // clang-format off
        QTest::newRow("Right in the number field") << "Edit1" << int(Qt::Key_Right) << Qt::KeyboardModifiers();
        QTest::newRow("a digit in the number field") << "Edit1" << int(Qt::Key_7) << Qt::KeyboardModifiers();
        // A modifier pressed alone types nothing and moves nothing, yet it has to remove the tip
        // too.
        QTest::newRow("Shift alone in the number field") << "Edit1" << int(Qt::Key_Shift) << Qt::KeyboardModifiers();
        QTest::newRow("Down in the base list") << "ComboBox1" << int(Qt::Key_Down) << Qt::KeyboardModifiers();
        QTest::newRow("Esc on Esegui") << "BitBtn1" << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
        QTest::newRow("Right on the radio button") << "RadioButton1" << int(Qt::Key_Right) << Qt::KeyboardModifiers();
        // A menu's letter, which a shortcut takes before any control sees it.
        QTest::newRow("Alt+F on Refresh") << "BitBtn2" << int(Qt::Key_F) << Qt::KeyboardModifiers(Qt::AltModifier);
        // clang-format on
    }

    void anyKeyTakesTheToolTipAway()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        focusOn(form->findChild<QWidget*>(control));
        // As the pointer resting on the number field brings it.
        const QPoint inside(5, 5);
        // The event is delivered directly, so the tip is up when the call returns and no delay has
        // to be waited for.
        QHelpEvent help(QEvent::ToolTip, inside, Named<TEdit>(form, "Edit1")->mapToGlobal(inside));
        QApplication::sendEvent(Named<TEdit>(form, "Edit1"), &help);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Numero da convertire"));

        // Press and release are sent apart, so that the check between them credits the press
        // alone, with no return to the event loop.
        QTest::keyPress(Focused(), Qt::Key(key), modifiers);
        QVERIFY(!QToolTip::isVisible());
        // The focus is looked up again because the press may have moved it: Right on the first
        // radio button leads to the second one.
        QTest::keyRelease(Focused(), Qt::Key(key), modifiers);
        // The Alt+F row opens the file menu, which would otherwise stay open and take the input of
        // whatever runs next.
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
    }

    // ---- the speed button ---------------------------------------------------

    void speedButtonFiresOnlyWhenReleasedOverItself()
    {
        // With no focus policy the button cannot take the focus by click or Tab, so a command
        // started from it leaves the user's place in the form unchanged.
        QCOMPARE(Named<TSpeedButton>(form, "SpeedButton1")->focusPolicy(), Qt::NoFocus);
        focusOn(Named<TEdit>(form, "Edit1"));
        // Pressed over it, released elsewhere: nothing.
        QTest::mousePress(Named<TSpeedButton>(form, "SpeedButton1"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(Named<TSpeedButton>(form, "SpeedButton1")->isDown());
        // The point lies outside the button, up and to the left. No dialog answer is registered at
        // this stage, as none should open.
        QTest::mouseRelease(Named<TSpeedButton>(form, "SpeedButton1"), Qt::LeftButton, Qt::NoModifier,
                            QPoint(-30, -30));
        QVERIFY(!Named<TSpeedButton>(form, "SpeedButton1")->isDown());

        // The full click now brings up the question; Cancel declines it, and the focus must return
        // to the number field.
        auto seen = watch().expect(DialogAnswer::button(QStringLiteral("Cancel")));
        QTest::mouseClick(Named<TSpeedButton>(form, "SpeedButton1"), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(watch().waitAnswered(seen));
        QTRY_COMPARE(Focused(), Named<TEdit>(form, "Edit1"));
    }

    void glyphsAreShown()
    {
        for (QAbstractButton* button : {static_cast<QAbstractButton*>(Named<TBitBtn>(form, "BitBtn1")),
                                        static_cast<QAbstractButton*>(Named<TBitBtn>(form, "BitBtn2")),
                                        static_cast<QAbstractButton*>(Named<TSpeedButton>(form, "SpeedButton1"))}) {
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
            // The three icons are given the same 18 by 18 space, so the buttons match in the row.
            QCOMPARE(button->iconSize(), QSize(18, 18));
        }
    }

    // ---- commands -----------------------------------------------------------

    // Esegui through the window: the base typed into the list (BaseText
    // follows the typing), the number in the field, the direction by a click.
    void esegui_data()
    {
        // An empty message means the conversion succeeds without a dialog; otherwise the message,
        // its kind and the text left in the result label are checked together.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("fromDecimal");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("result");
        // Stands in the kind column of rows without a message. It is not compared there, because
        // the test looks at the kind only when a dialog was expected.
        const int none = -1;
        const int warning = int(DialogKind::Warning);
        const int error = int(DialogKind::Error);
        // clang-format off
        QTest::newRow("255 to base 16") << "255" << "16" << true << "" << none << "FF";
        // The sign is kept in front of the digits: 255 is 15 * 16 + 15, so "FF" with the minus
        // before it.
        QTest::newRow("-255 to base 16") << "-255" << "16" << true << "" << none << "-FF";
        // Zero has to give one digit, not an empty text.
        QTest::newRow("0 to base 16") << "0" << "16" << true << "" << none << "0";
        // A blank before the base is accepted: it is read as 12, and 144 is 1 * 144 + 0 * 12 + 0.
        // BaseText still keeps the blank.
        QTest::newRow("144 to base ' 12'") << "144" << " 12" << true << "" << none << "100";
        // Lower-case digits are accepted on input, while results come out in capitals.
        QTest::newRow("ff from base 16") << "ff" << "16" << false << "" << none << "255";
        // Beyond 32 bits the value is exact: 36^14 - 1.
        QTest::newRow("ZZZZZZZZZZZZZZ from base 36") << "ZZZZZZZZZZZZZZ" << "36" << false << "" << none
                                                     << "6140942214464815497215";
        QTest::newRow("base 7") << "255" << "7" << true << "Inserisci una base compresa tra 11 e 36" << warning << "";
        QTest::newRow("base abc") << "255" << "abc" << true << "Inserisci una base compresa tra 11 e 36" << warning << "";
        // An empty base has a message of its own and counts as an error, whereas a base out of
        // range or not a number gives a warning.
        QTest::newRow("base empty") << "255" << "" << true << "Sei pregato di inserire la base" << error << "";
        QTest::newRow("number 12x") << "12x" << "16" << true << "Hai sbagliato ad inserire il numero" << error << "";
        // A character outside the code page is one byte that no rule accepts.
        QTest::newRow("number 2\u20ac5") << QString::fromUtf8("2\u20ac5") << "16" << true
                                          << "Hai sbagliato ad inserire il numero" << error << "";
        // G would be the digit 16, one too many for base 16. This failure leaves "0" in the
        // result, where the other failing rows leave it empty.
        QTest::newRow("number 1G from base 16") << "1G" << "16" << false << "Numero non conforme alla base!" << warning << "0";
        // clang-format on
    }

    void esegui()
    {
        QFETCH(QString, number);
        QFETCH(QString, base);
        QFETCH(bool, fromDecimal);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(QString, result);
        // A text no row expects, so the label must have been written by the command: the rows with
        // an empty result prove that it was cleared.
        Named<TLabel>(form, "Label3")->setText(QStringLiteral("before"));
        // Stays null for rows without a message, and the block of dialog checks further down is
        // skipped for them.
        std::shared_ptr<DialogSeen> seen;
        if (!message.isEmpty())
            seen = watch().expect(DialogAnswer::key(Qt::Key_Return));
        convert(number, base, fromDecimal);
        // The base must arrive exactly as typed, including a leading blank or an empty text,
        // before the conversion judges it.
        QCOMPARE(form->property("BaseText").toString(), base);
        if (seen) {
            QVERIFY(watch().waitAnswered(seen));
            QCOMPARE(seen->text, message);
            QCOMPARE(seen->kind, std::optional<DialogKind>(DialogKind(kind)));
            QCOMPARE(seen->buttons, QStringList({QStringLiteral("OK")}));
        }
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), result);
    }

    void emptyNumberKeepsTheResult()
    {
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        Named<TComboBox>(form, "ComboBox1")->setFocus();
        Named<TComboBox>(form, "ComboBox1")->lineEdit()->selectAll();
        Type(QStringLiteral("16"));
        // A first successful conversion puts "FF" in the label, which gives the failing one below
        // something to keep.
        Named<TBitBtn>(form, "BitBtn1")->click();
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("FF"));

        Named<TEdit>(form, "Edit1")->clear();
        auto seen = watch().expect(DialogAnswer::key(Qt::Key_Return));
        focusOn(Named<TBitBtn>(form, "BitBtn1"));
        Press(Qt::Key_Space);
        QVERIFY(watch().waitAnswered(seen));
        QCOMPARE(seen->text, QStringLiteral("Hai dimenticato di inserire il numero"));
        QCOMPARE(seen->kind, std::optional<DialogKind>(DialogKind::Error));
        // A missing number leaves the last result standing, unlike a wrong number or a wrong base,
        // which clear it in esegui().
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("FF"));
        // The command moves no focus: after the dialog it is where it was.
        QTRY_COMPARE(Focused(), Named<TBitBtn>(form, "BitBtn1"));
    }

    void messageDismissedAnyWayGoesOnTheSame_data()
    {
        // An index into the array of answers in the test, so the order of the rows and of that
        // array have to match.
        QTest::addColumn<int>("how");
        // clang-format off
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Esc") << 2;
        QTest::newRow("close box") << 3;
        // clang-format on
    }

    void messageDismissedAnyWayGoesOnTheSame()
    {
        QFETCH(int, how);
        const DialogAnswer answers[] = {DialogAnswer::button(QStringLiteral("OK")), DialogAnswer::key(Qt::Key_Return),
                                        DialogAnswer::key(Qt::Key_Escape), DialogAnswer::closeBox()};
        // A result is put in place first, so that its disappearance can be seen after the message.
        Named<TLabel>(form, "Label3")->setText(QStringLiteral("FF"));
        auto seen = watch().expect(answers[how]);
        convert(QStringLiteral("255"), QStringLiteral("7"));
        QVERIFY(watch().waitAnswered(seen));
        // The label ends up empty whichever way the message was closed: the choice of answer has
        // no influence on what the command does next.
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QString());
    }

    void pickFromTheListSetsTheBase()
    {
        Named<TComboBox>(form, "ComboBox1")->showPopup();
        QAbstractItemView* view = Named<TComboBox>(form, "ComboBox1")->view();
        QTRY_VERIFY(view->isVisible());
        // Row 5 holds 11 + 5 = 16; the check on the next line catches a shift in the list before
        // the wrong entry is clicked.
        const QModelIndex sixteen = view->model()->index(5, 0);
        QCOMPARE(sixteen.data().toString(), QStringLiteral("16"));
        // Scrolls the entry into sight so that its rectangle lies within the viewport, where the
        // click is aimed.
        view->scrollTo(sixteen);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(sixteen).center());
        QTRY_VERIFY(!view->isVisible());
        // Picking an entry counts as the user's change and reaches BaseText; the conversion that
        // follows uses it, giving "FF" instead of the "212" of base 11.
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("16"));
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("255"));
        Named<TBitBtn>(form, "BitBtn1")->click();
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("FF"));
    }

    void typingInTheListSetsTheBase()
    {
        focusOn(Named<TComboBox>(form, "ComboBox1"));
        Named<TComboBox>(form, "ComboBox1")->lineEdit()->selectAll();
        // Deleting the selected text leaves an empty base, and BaseText follows at once. It is
        // updated with each key from here on, not when the list is left.
        Press(Qt::Key_Delete);
        QCOMPARE(form->property("BaseText").toString(), QString());
        Type(QStringLiteral("2"));
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("2"));
        Type(QStringLiteral("0"));
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("20"));
        // Typed texts never join the list, and leaving the list reports no
        // change, also when the text is one of its entries.
        Type(QStringLiteral("\b6"));
        // The backspace turned "20" into "2" and the 6 made it "26", which is also an entry of the
        // list.
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("26"));
        // Created only now, after the typing, so it counts just what leaving the list reports.
        QSignalSpy changes(Named<TComboBox>(form, "ComboBox1"), &TComboBox::Change);
        Press(Qt::Key_Tab);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->count(), 26);
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->currentText(), QStringLiteral("26"));
        focusOn(Named<TComboBox>(form, "ComboBox1"));
        // Puts the caret at the end without selecting, so that Backspace removes one character,
        // "26" to "2", and not the whole text.
        Named<TComboBox>(form, "ComboBox1")->lineEdit()->end(false);
        Press(Qt::Key_Backspace);
        Type(QStringLiteral("0"));
        Press(Qt::Key_Tab);
        // The count is still 26 after a second typed text, so neither of them was added as an
        // entry.
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->count(), 26);
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->currentText(), QStringLiteral("20"));
    }

    void programChangesToTheListAreNotTheUsers()
    {
        // Text or choice set by the program reports no Change, whichever of the four calls is
        // used. Refresh depends on this when it resets the list.
        QSignalSpy changes(Named<TComboBox>(form, "ComboBox1"), &TComboBox::Change);
        Named<TComboBox>(form, "ComboBox1")->setText(QStringLiteral("30"));
        Named<TComboBox>(form, "ComboBox1")->setCurrentText(QStringLiteral("31"));
        Named<TComboBox>(form, "ComboBox1")->setEditText(QStringLiteral("abc"));
        // Index 4 is the entry 15, so the list now shows 15 while BaseText still holds 11. Code
        // that sets the list itself has to set the base too if both should agree.
        Named<TComboBox>(form, "ComboBox1")->setCurrentIndex(4);
        QCOMPARE(changes.size(), 0);
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("11"));
    }

    void refreshAfterAConversion()
    {
        convert(QStringLiteral("255"), QStringLiteral("16"));
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("FF"));
        // The spies start after the conversion, so they record the effects of Refresh alone.
        QSignalSpy first(Named<TRadioButton>(form, "RadioButton1"), &TRadioButton::Click);
        QSignalSpy changes(Named<TComboBox>(form, "ComboBox1"), &TComboBox::Change);
        Named<TBitBtn>(form, "BitBtn2")->click();
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), QString());
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QString());
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->currentText(), QStringLiteral("11"));
        // The list's own reset reports no Change, as the last line checks, so Refresh has to bring
        // BaseText back to 11 by itself.
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("11"));
        QTRY_COMPARE(Focused(), Named<TEdit>(form, "Edit1"));
        QVERIFY(Named<TRadioButton>(form, "RadioButton1")->isChecked());
        QCOMPARE(first.size(), 0);   // already checked: no handler
        QCOMPARE(changes.size(), 0); // the program's text, not the user's
    }

    void refreshWhileBaseNToBase10()
    {
        Named<TRadioButton>(form, "RadioButton2")->click();
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->toolTip(), QStringLiteral("Base dalla quale convertire"));
        // Set up after the click that chose the second direction, so that click is not counted.
        QSignalSpy first(Named<TRadioButton>(form, "RadioButton1"), &TRadioButton::Click);
        QSignalSpy second(Named<TRadioButton>(form, "RadioButton2"), &TRadioButton::Click);
        focusOn(Named<TBitBtn>(form, "BitBtn2"));
        Press(Qt::Key_Return);
        QVERIFY(Named<TRadioButton>(form, "RadioButton1")->isChecked());
        QVERIFY(!Named<TRadioButton>(form, "RadioButton2")->isChecked());
        // Here the first radio button goes from unchecked to checked, so it reports one Click, and
        // the list's tooltip changes back with it. In the test before it was checked already and
        // reported none.
        QCOMPARE(first.size(), 1);
        QCOMPARE(second.size(), 0);
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->toolTip(), QStringLiteral("Base alla quale convertire"));
        // The tab stop moves along with the check, also when the program and not the user makes
        // the change.
        QCOMPARE(Named<TRadioButton>(form, "RadioButton1")->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        QCOMPARE(Named<TRadioButton>(form, "RadioButton2")->focusPolicy() & Qt::TabFocus, 0);
        QCOMPARE(Focused(), Named<TEdit>(form, "Edit1"));
        // The next Esegui converts from base 10.
        Named<TEdit>(form, "Edit1")->setText(QStringLiteral("10"));
        // The key goes to the number field, where Refresh left the focus. 10 converted to base 11
        // is the single digit A; with the old direction "10" would have been read in base 11 and
        // given 11.
        Press(Qt::Key_Return);
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("A"));
    }

    void clickingTheCheckedRadioButtonChangesNothing()
    {
        QSignalSpy second(Named<TRadioButton>(form, "RadioButton2"), &TRadioButton::Click);
        // The first click changes the choice and reports a Click. The second, on the button now
        // checked, must leave the count at 1, since no change took place.
        QTest::mouseClick(Named<TRadioButton>(form, "RadioButton2"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 12));
        QCOMPARE(second.size(), 1);
        QCOMPARE(Named<TComboBox>(form, "ComboBox1")->toolTip(), QStringLiteral("Base dalla quale convertire"));
        QTest::mouseClick(Named<TRadioButton>(form, "RadioButton2"), Qt::LeftButton, Qt::NoModifier, QPoint(6, 12));
        QCOMPARE(second.size(), 1);
        QVERIFY(Named<TRadioButton>(form, "RadioButton2")->isChecked());
    }

    void closeNotConfirmedChangesNothing_data()
    {
        // Selects one of the four answers in the test by position, so rows and answers must stay
        // in the same order.
        QTest::addColumn<int>("how");
        // clang-format off
        QTest::newRow("No") << 0;
        QTest::newRow("Cancel") << 1;
        QTest::newRow("Esc") << 2;
        QTest::newRow("close box") << 3;
        // clang-format on
    }

    void closeNotConfirmedChangesNothing()
    {
        QFETCH(int, how);
        const DialogAnswer answers[] = {DialogAnswer::button(QStringLiteral("No")),
                                        DialogAnswer::button(QStringLiteral("Cancel")),
                                        DialogAnswer::key(Qt::Key_Escape), DialogAnswer::closeBox()};
        // Brings the window into a state that differs from startup in number, result, base and
        // direction, so a reset of any of them would show in the checks below.
        convert(QStringLiteral("255"), QStringLiteral("16"));
        Named<TRadioButton>(form, "RadioButton2")->click();
        focusOn(Named<TEdit>(form, "Edit1"));
        // Registered before the click, because the question has to find its answer ready when it
        // opens.
        auto seen = watch().expect(answers[how]);
        Named<TSpeedButton>(form, "SpeedButton1")->click();
        QVERIFY(watch().waitAnswered(seen));
        QCOMPARE(seen->text, QStringLiteral("Vuoi veramente uscire?"));
        QCOMPARE(seen->kind, std::optional<DialogKind>(DialogKind::Confirmation));
        QCOMPARE(seen->buttons, QStringList({QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel")}));
        // Yes has the focus when the question opens, so Enter at that point would close the
        // program. The answers tried here all avoid it.
        QCOMPARE(seen->focusedButton, QStringLiteral("Yes"));
        QVERIFY(form->isVisible());
        QCOMPARE(Named<TEdit>(form, "Edit1")->text(), QStringLiteral("255"));
        QCOMPARE(Named<TLabel>(form, "Label3")->text(), QStringLiteral("FF"));
        QCOMPARE(form->property("BaseText").toString(), QStringLiteral("16"));
        QVERIFY(Named<TRadioButton>(form, "RadioButton2")->isChecked());
        QTRY_COMPARE(Focused(), Named<TEdit>(form, "Edit1"));
    }

    // ---- centring -----------------------------------------------------------

    void centredAtFirstShowingOnly()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The frame is used, title bar and borders included, so it is the whole window and not its
        // contents that is centred on the screen.
        QCOMPARE(form->frameGeometry().topLeft(), CentredPosition(form->frameGeometry().size(), screen));
        // A position far from the centre, so that centring again at the second showing could not
        // go unnoticed.
        form->move(3, 4);
        form->hide();
        form->show();
        QTRY_COMPARE(form->pos(), QPoint(3, 4));
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// meta-object code has to be included after it, as the next line does. Without it the program
// would not link.
CAMBIABASI_WINDOW_TEST_MAIN(Unit1Test)
#include "Unit1Test.moc"
