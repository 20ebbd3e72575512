// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as a screen reader meets it: every control named in
// Italian by its prompt or caption and described by its tooltip, the state of
// the direction and of the button Enter presses, the base list's value as
// typed, and each new result heard although the focus is elsewhere.

#include "ScreenReader.h"

#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"

#include <QtTest>

class MainWindowAccessibilityTest : public WindowTest {
    Q_OBJECT

private slots:
    void everyControlHasANameAndADescription_data();
    void everyControlHasANameAndADescription();
    void theBaseListIsDescribedByTheDirection();
    void theBaseListsValueIsItsTextAsTyped();
    void radioButtonsAnnounceTheirCheckState();
    void theButtonEnterPressesIsTheDefaultOne();
    void eachNewResultIsAnnounced();

private:
    QWidget* control(const QString& name) const { return form->findChild<QWidget*>(name); }
    void pickBase(const QString& base);
    QStringList announcements() const;

    // On before the window exists, as a screen reader is when the program
    // starts; what it heard of the start-up forgotten.
    void beforeWindows() override { reader_ = std::make_unique<ScreenReader>(); }
    void afterShowing() override
    {
        QTRY_VERIFY(control("Edit1")->hasFocus());
        reader_->forget();
    }
    void afterEnd() override { reader_.reset(); }

    std::unique_ptr<ScreenReader> reader_;
};

void MainWindowAccessibilityTest::everyControlHasANameAndADescription_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("labelledBy");

    // A button is named by its caption, the tooltips describe. The two
    // prompts label the fields beside them, which also name them.
    // clang-format off
    QTest::newRow("Edit1") << "Inserisci il numero" << "Numero da convertire" << "Inserisci il numero:";
    QTest::newRow("ComboBox1") << "Inserisci la base" << "Base alla quale convertire" << "Inserisci la base:";
    QTest::newRow("BitBtn1") << "Esegui" << "Esegue il calcolo" << "";
    QTest::newRow("BitBtn2") << "Refresh" << "Fa il refresh dello schermo" << "";
    QTest::newRow("SpeedButton1") << "Close" << "Esce dal programma" << "";
    QTest::newRow("RadioButton1") << "da Base 10 a Base n" << "Direzione della conversione" << "";
    QTest::newRow("RadioButton2") << "da Base n a Base 10" << "Direzione della conversione" << "";
    QTest::newRow("Label1") << "Inserisci il numero:" << "" << "";
    QTest::newRow("Label2") << "Inserisci la base:" << "" << "";
    QTest::newRow("Label4") << "Risultato:" << "" << "";
    // clang-format on
    // The result label is named by the result itself, and by "Nessun
    // risultato" while there is none, as at the start.
    // clang-format off
    QTest::newRow("Label3") << "Nessun risultato" << "" << "Risultato:";
    // clang-format on
}

void MainWindowAccessibilityTest::everyControlHasANameAndADescription()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, labelledBy);
    QWidget* widget = control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget);
    QCOMPARE(ScreenReader::name(widget), name);
    QCOMPARE(ScreenReader::description(widget), description);
    QStringList labels;
    for (const auto& [label, relation] : QAccessible::queryAccessibleInterface(widget)->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    QCOMPARE(labels.join(u'|'), labelledBy);
}

void MainWindowAccessibilityTest::theBaseListIsDescribedByTheDirection()
{
    // Each change is heard, or a screen reader keeps the old description.
    QWidget* base = control("ComboBox1");
    QTest::mouseClick(control("RadioButton2"), Qt::LeftButton);
    QCOMPARE(ScreenReader::description(base), QString("Base dalla quale convertire"));
    QCOMPARE(reader_->count(base, QAccessible::DescriptionChanged), 1);
    QTest::mouseClick(control("RadioButton1"), Qt::LeftButton);
    QCOMPARE(ScreenReader::description(base), QString("Base alla quale convertire"));
    QCOMPARE(reader_->count(base, QAccessible::DescriptionChanged), 2);
}

void MainWindowAccessibilityTest::theBaseListsValueIsItsTextAsTyped()
{
    auto value = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Value); };
    QWidget* base = control("ComboBox1");
    QCOMPARE(value(base), QString("11"));

    // Typed: every edit is heard, blanks and all, and the name stays the prompt.
    base->setFocus();
    QTRY_VERIFY(base->hasFocus());
    QTest::keyClick(base, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(base, Qt::Key_Backspace);
    QCOMPARE(value(base), QString());
    QTest::keyClicks(base, " 16");
    QCOMPARE(value(base), QString(" 16"));
    QCOMPARE(reader_->count(base, QAccessible::ValueChanged), 4);
    QCOMPARE(ScreenReader::name(base), QString("Inserisci la base"));

    // Picked with the arrow keys from "11": each step is heard.
    form->BitBtn2Click();
    QCOMPARE(value(base), QString("11"));
    base->setFocus();
    QTRY_VERIFY(base->hasFocus());
    reader_->forget();
    QTest::keyClick(base, Qt::Key_Down);
    QTest::keyClick(base, Qt::Key_Down);
    QCOMPARE(value(base), QString("13"));
    QCOMPARE(form->property("BaseText").toString(), QString("13"));
    QCOMPARE(reader_->count(base, QAccessible::ValueChanged), 2);
    QCOMPARE(ScreenReader::name(base), QString("Inserisci la base"));
}

void MainWindowAccessibilityTest::radioButtonsAnnounceTheirCheckState()
{
    QWidget* one = control("RadioButton1");
    QWidget* two = control("RadioButton2");
    QVERIFY(ScreenReader::state(one).checkable);
    QVERIFY(ScreenReader::state(one).checked);
    QVERIFY(!ScreenReader::state(two).checked);

    // Down on the checked radio button checks the other one (the form's own
    // arrow-key handling); both changes must be heard.
    one->setFocus();
    QTest::keyClick(one, Qt::Key_Down);
    QTRY_VERIFY(two->hasFocus());
    QVERIFY(ScreenReader::state(two).checked);
    QVERIFY(!ScreenReader::state(one).checked);
    QVERIFY(ScreenReader::state(two).focused);
    QVERIFY(reader_->heard(two, QAccessible::StateChanged));
    QVERIFY(reader_->heard(one, QAccessible::StateChanged));
}

void MainWindowAccessibilityTest::theButtonEnterPressesIsTheDefaultOne()
{
    // With the focus in the number field Enter presses Esegui; on Refresh it
    // presses Refresh. A screen reader reads the default state as such.
    QWidget* esegui = control("BitBtn1");
    QWidget* refresh = control("BitBtn2");
    QVERIFY(ScreenReader::state(esegui).defaultButton);
    QVERIFY(!ScreenReader::state(refresh).defaultButton);

    refresh->setFocus();
    QTRY_VERIFY(refresh->hasFocus());
    QVERIFY(ScreenReader::state(refresh).defaultButton);
    QVERIFY(!ScreenReader::state(esegui).defaultButton);
    QVERIFY(ScreenReader::state(refresh).focused);
    QVERIFY(reader_->heard(refresh, QAccessible::StateChanged));
    QVERIFY(reader_->heard(esegui, QAccessible::StateChanged));

    control("Edit1")->setFocus();
    QTRY_VERIFY(ScreenReader::state(esegui).defaultButton);
    QVERIFY(!ScreenReader::state(refresh).defaultButton);
}

void MainWindowAccessibilityTest::pickBase(const QString& base)
{
    // As the user does, so that the window's BaseText follows.
    QWidget* list = control("ComboBox1");
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list, base);
    QCOMPARE(form->property("BaseText").toString(), base);
}

QStringList MainWindowAccessibilityTest::announcements() const
{
    QStringList said;
    for (const auto& e : reader_->events()) {
        if (e.type == QAccessible::ObjectShow && ScreenReader::role(e.object) == QAccessible::Notification)
            said << ScreenReader::name(e.object);
    }
    return said;
}

void MainWindowAccessibilityTest::eachNewResultIsAnnounced()
{
    QWidget* result = control("Label3");
    QCOMPARE(ScreenReader::role(result), QAccessible::StatusBar);
    pickBase("16");
    auto* edit = control("Edit1");
    edit->setFocus();
    QTest::keyClicks(edit, "255");
    reader_->forget();

    // Spoken once, after its caption, with the focus left in the field; the
    // notification sits in the result label, not among its children.
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(ScreenReader::name(result), QString("FF"));
    QCOMPARE(reader_->count(result, QAccessible::NameChanged), 1);
    QCOMPARE(announcements(), QStringList{"Risultato: FF"});
    QVERIFY(edit->hasFocus());
    const auto notification = std::find_if(reader_->events().cbegin(), reader_->events().cend(),
                                           [](const auto& e) { return e.type == QAccessible::ObjectShow; });
    auto* notice = QAccessible::queryAccessibleInterface(notification->object);
    QCOMPARE(notice->parent()->object(), static_cast<QObject*>(result));
    QVERIFY(notice->state().invisible);
    QCOMPARE(QAccessible::queryAccessibleInterface(result)->childCount(), 0);

    // The same result again is a new result of its own.
    reader_->forget();
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(announcements(), QStringList{"Risultato: FF"});

    // Refresh empties the label: nothing to say.
    reader_->forget();
    form->BitBtn2Click();
    QCOMPARE(ScreenReader::name(result), QString("Nessun risultato"));
    QCOMPARE(announcements(), QStringList());
    pickBase("16");
    edit->setFocus();
    QTest::keyClicks(edit, "255");
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(ScreenReader::name(result), QString("FF"));

    // No result at all (a message, and the label keeps "FF"): nothing new to say.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    reader_->forget();
    auto forgotten = watch().expect(DialogAnswer::key(Qt::Key_Return));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(watch().waitAnswered(forgotten));
    QCOMPARE(forgotten->text, QString("Hai dimenticato di inserire il numero"));
    QCOMPARE(ScreenReader::name(result), QString("FF"));
    QCOMPARE(announcements(), QStringList());

    // A message first, then the emptied result: the alert is heard before the
    // label changes, so the reader does not read a stale result as new.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "G");
    reader_->forget();
    auto seen = watch().expect(DialogAnswer::key(Qt::Key_Return));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(watch().waitAnswered(seen));
    QCOMPARE(seen->text, QString("Hai sbagliato ad inserire il numero"));
    QTRY_COMPARE(ScreenReader::name(result), QString("Nessun risultato"));
    QCOMPARE(announcements(), QStringList());
    int alertAt = -1, changeAt = -1;
    for (int i = 0; i < reader_->events().size(); ++i) {
        const auto& e = reader_->events()[i];
        if (e.type == QAccessible::Alert && alertAt < 0)
            alertAt = i;
        if (e.type == QAccessible::NameChanged && e.object == result)
            changeAt = i;
    }
    QVERIFY2(alertAt >= 0, "the message was not announced");
    QVERIFY2(changeAt > alertAt, "the result changed before the message was announced");
}

CAMBIABASI_WINDOW_TEST_MAIN(MainWindowAccessibilityTest)
#include "MainWindowAccessibilityTest.moc"
