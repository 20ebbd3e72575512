// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The number field under the keys that are not its own.

#include "platform/TBitBtn.h"
#include "platform/TEdit.h"
#include "platform/TForm.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A field and a default button, built the way a unit builds its form.
class FieldForm : public TForm {
public:
    FieldForm()
    {
        auto* area = new QWidget;
        area->setMinimumSize(200, 60);
        setCentralWidget(area);
        edit = new TEdit(area);
        edit->setGeometry(10, 10, 80, 21);
        button = new TBitBtn(area);
        button->setText(QStringLiteral("&Esegui"));
        button->setGeometry(100, 10, 75, 25);
        button->setDefault(true);
        Loaded();
    }

    TEdit* edit;
    TBitBtn* button;
};

} // namespace

class EditTest : public QObject {
    Q_OBJECT

private slots:
    void enterPressesTheButtonWithoutRepaintingTheField()
    {
        // A repaint of a field that holds a long number costs as much as the
        // command Enter runs; nothing in the field changes, so nothing is
        // repainted. The caret does not blink here, so every paint counted
        // comes from the keys.
        QApplication::setCursorFlashTime(0);
        FieldForm form;
        TEdit* edit = form.edit;
        edit->setText(QStringLiteral("12345"));
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        edit->deselect();
        edit->setCursorPosition(2);
        int pressed = 0;
        connect(form.button, &QAbstractButton::clicked, &form, [&pressed] { ++pressed; });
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
        FieldForm form;
        auto* plain = new QLineEdit(form.edit->parentWidget());
        plain->setGeometry(form.edit->geometry().translated(0, 30));
        QFont shaped = plain->font();
        shaped.setStyleStrategy(QFont::PreferDefault);
        plain->setFont(shaped);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.button->setFocus();
        QCOMPARE(form.edit->font().family(), plain->font().family());
        QCOMPARE(form.edit->font().pointSizeF(), plain->font().pointSizeF());
        for (QLineEdit* field : {static_cast<QLineEdit*>(form.edit), plain}) {
            field->setText(text);
            field->setCursorPosition(0);
        }
        QCOMPARE(form.edit->grab().toImage(), plain->grab().toImage());
    }
};

QTEST_MAIN(EditTest)
#include "EditTest.moc"
