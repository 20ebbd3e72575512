// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as a screen reader meets it: every control named in
// Italian by its prompt or caption and described by its tooltip, the state of
// the direction and of the button Enter presses, and each new result heard.

#include "ScreenReader.h"

#include "tests/support/DialogWatch.h"
#include "ui/Unit1/Unit1.h"

#include <QtTest>

class MainWindowAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyControlHasANameAndADescription_data();
    void everyControlHasANameAndADescription();
    void theBaseListIsDescribedByTheDirection();
    void radioButtonsAnnounceTheirCheckState();
    void theButtonEnterPressesIsTheDefaultOne();
    void eachNewResultIsAnnounced();

private:
    QWidget* control(const QString& name) const { return form_->findChild<QWidget*>(name); }
    void pickBase(const QString& base);

    std::unique_ptr<ScreenReader> reader_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<DialogWatch> watch_;
};

void MainWindowAccessibilityTest::init()
{
    // On before the window exists, as a screen reader is when the program starts.
    reader_ = std::make_unique<ScreenReader>();
    watch_ = std::make_unique<DialogWatch>();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTRY_VERIFY(control("Edit1")->hasFocus());
    reader_->forget();
}

void MainWindowAccessibilityTest::cleanup()
{
    watch_->finish();
    Form1 = nullptr;
    form_.reset();
    watch_.reset();
    reader_.reset();
}

void MainWindowAccessibilityTest::everyControlHasANameAndADescription_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("labelledBy");

    // A button is named by its caption, the tooltips describe. The two
    // prompts label the fields beside them, which is how a screen reader
    // finds the prompt of the base list: a combo box is named by its text.
    QTest::newRow("Edit1") << "Inserisci il numero" << "Numero da convertire" << "Inserisci il numero:";
    QTest::newRow("ComboBox1") << "11" << "Base alla quale convertire" << "Inserisci la base:";
    QTest::newRow("BitBtn1") << "Esegui" << "Esegue il calcolo" << "";
    QTest::newRow("BitBtn2") << "Refresh" << "Fa il refresh dello schermo" << "";
    QTest::newRow("SpeedButton1") << "Close" << "Esce dal programma" << "";
    QTest::newRow("RadioButton1") << "da Base 10 a Base n" << "Direzione della conversione" << "";
    QTest::newRow("RadioButton2") << "da Base n a Base 10" << "Direzione della conversione" << "";
    QTest::newRow("Label1") << "Inserisci il numero:" << "" << "";
    QTest::newRow("Label2") << "Inserisci la base:" << "" << "";
    QTest::newRow("Label4") << "Risultato:" << "" << "";
    // The result label is named by the result itself, so that its changes
    // are heard; empty at the start.
    QTest::newRow("Label3") << "" << "Risultato" << "";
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
    QWidget* base = control("ComboBox1");
    QTest::mouseClick(control("RadioButton2"), Qt::LeftButton);
    QCOMPARE(ScreenReader::description(base), QString("Base dalla quale convertire"));
    QTest::mouseClick(control("RadioButton1"), Qt::LeftButton);
    QCOMPARE(ScreenReader::description(base), QString("Base alla quale convertire"));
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
    QCOMPARE(form_->baseText(), base);
}

void MainWindowAccessibilityTest::eachNewResultIsAnnounced()
{
    QWidget* result = control("Label3");
    pickBase("16");
    auto* edit = control("Edit1");
    edit->setFocus();
    QTest::keyClicks(edit, "255");
    reader_->forget();

    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(ScreenReader::name(result), QString("FF"));
    QCOMPARE(reader_->count(result, QAccessible::NameChanged), 1);

    // A message first, then the emptied result: the alert is heard before the
    // label changes, so the reader does not read a stale result as new.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, "G");
    reader_->forget();
    auto seen = watch_->expect(DialogAnswer::key(Qt::Key_Return));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(watch_->waitAnswered(seen));
    QCOMPARE(seen->text, QString("Hai sbagliato ad inserire il numero"));
    QTRY_COMPARE(ScreenReader::name(result), QString());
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

QTEST_MAIN(MainWindowAccessibilityTest)
#include "MainWindowAccessibilityTest.moc"
