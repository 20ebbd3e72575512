// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A form disabled as a whole: it takes no input as Qt's disabled widgets do,
// but every control keeps its look (a control disabled on its own keeps its
// disabled look), its colours come back unchanged when it is enabled again,
// and so does its focus, with a selected text still selected.

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/form/TForm.h"
#include "platform/text/Fonts.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

#include <vector>

namespace {

// A form with a control of every kind, a menu bar, coloured glyphs and a
// button disabled on its own.
class EveryKindForm : public TForm {
public:
    EveryKindForm()
    {
        auto* area = new QWidget;
        area->setMinimumSize(260, 110);
        setCentralWidget(area);
        menuBar()->addMenu(QStringLiteral("&file"))->addAction(QStringLiteral("&open"));
        edit = new TEdit(area);
        edit->setGeometry(10, 10, 80, 21);
        edit->setText(QStringLiteral("255"));
        // A coloured glyph shows a faded drawing at once.
        QPixmap glyph(18, 18);
        glyph.fill(Qt::transparent);
        QPainter(&glyph).fillRect(2, 2, 14, 14, QColor(0, 160, 0));
        button = new TBitBtn(area);
        button->setText(QStringLiteral("&Alpha"));
        button->setIcon(QIcon(glyph));
        button->setGeometry(10, 40, 90, 25);
        button->setDefault(true);
        alone = new TBitBtn(area);
        alone->setText(QStringLiteral("&Beta"));
        alone->setIcon(QIcon(glyph));
        alone->setGeometry(110, 40, 90, 25);
        alone->setEnabled(false);
        radio = new QRadioButton(QStringLiteral("da Base 10"), area);
        radio->setGeometry(110, 10, 120, 21);
        radio->setChecked(true);
        label = new TLabel(area);
        label->setFont(GaramondFont(16, true, true));
        label->move(10, 75);
        label->setText(QStringLiteral("Risultato:"));
        Loaded();
    }

    TEdit* edit;
    TBitBtn* button;
    TBitBtn* alone;
    QRadioButton* radio;
    TLabel* label;
};

struct Colours {
    QWidget* widget;
    QPalette palette;
    bool own;
};

std::vector<Colours> ColoursOf(QWidget& form)
{
    std::vector<Colours> colours{{&form, form.palette(), form.testAttribute(Qt::WA_SetPalette)}};
    for (QWidget* widget : form.findChildren<QWidget*>())
        colours.push_back({widget, widget->palette(), widget->testAttribute(Qt::WA_SetPalette)});
    return colours;
}

} // namespace

class DisabledFormTest : public QObject {
    Q_OBJECT

private slots:
    void looksAsEnabledAndComesBackAsItWas()
    {
        EveryKindForm form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // (A line edit drops its selection a moment after the activation
        // unless it has the focus; that moment passes first.)
        QCoreApplication::processEvents();
        form.edit->setFocus(Qt::TabFocusReason);
        form.edit->selectAll();
        const std::vector<Colours> colours = ColoursOf(form);

        // Another window active: what the form looks like without the caret
        // and focus rectangle of the active window.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        const QImage look = form.grab().toImage();
        form.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form));
        QCoreApplication::processEvents();

        // Disabled while active, as a command of the form disables it.
        form.setEnabled(false);
        QVERIFY(!form.button->isEnabled());
        QVERIFY(!form.menuBar()->isEnabled());
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        // Nothing greyed, nothing faded; Beta, disabled on its own, as before.
        QCOMPARE(form.grab().toImage(), look);

        form.setEnabled(true);
        QVERIFY(form.button->isEnabled());
        QVERIFY(!form.alone->isEnabled());
        QCOMPARE(form.grab().toImage(), look);
        for (const Colours& before : colours) {
            QCOMPARE(before.widget->testAttribute(Qt::WA_SetPalette), before.own);
            QCOMPARE(before.widget->palette(), before.palette);
        }

        // Active again: the focus where it was, the text still selected.
        form.activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.edit));
        QCOMPARE(form.edit->selectedText(), QStringLiteral("255"));
        QCOMPARE(form.activeButton(), form.button);
    }

    void enterPressesTheSameButtonMeanwhile()
    {
        EveryKindForm form;
        form.alone->setEnabled(true);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.alone->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(form.activeButton(), static_cast<QPushButton*>(form.alone));
        form.setEnabled(false);
        // The dark frame stays on the focused button, not the default one.
        QCOMPARE(form.activeButton(), static_cast<QPushButton*>(form.alone));
        QVERIFY(form.alone->isActive());
        QVERIFY(!form.button->isActive());
        form.setEnabled(true);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.alone));
    }
};

QTEST_MAIN(DisabledFormTest)
#include "DisabledFormTest.moc"
