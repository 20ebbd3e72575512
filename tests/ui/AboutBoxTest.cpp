// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The about box as the user meets it: shown by the About command over a main
// window that stays disabled exactly as long as the box is visible, dismissed
// by OK (click, Enter, Space) or by the frame (close box, Alt+F4), deaf to Esc,
// centred only the first time. Keys go to the focused widget through the
// shortcut path first, as a user's key does.

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TComboBox.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/controls/TRadioButton.h"
#include "platform/controls/TSpeedButton.h"
#include "platform/pictures/Glyph.h"
#include "tests/support/FormDescription.h"
#include "tests/support/Named.h"
#include "tests/support/WindowTest.h"
#include "ui/Unit1/Unit1.h"
#include "ui/Unit2/Unit2.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

// What a test row does to the about box.
using Action = std::function<void()>;
Q_DECLARE_METATYPE(Action)

namespace {

QWidget* Focused()
{
    return QApplication::focusWidget();
}

// The base list's edit part has the focus when the list has it.
QWidget* FocusOwner()
{
    QWidget* focus = Focused();
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget()))
        return focus->parentWidget();
    return focus;
}

// Every way out of the about box, each as the user takes it.
QList<std::pair<const char*, Action>> WaysOut()
{
    return {
        {"click on OK", [] { QTest::mouseClick(Named<QPushButton>(AboutBox, "OKButton"), Qt::LeftButton); }},
        {"Enter on OK", [] { QTest::keyClick(Focused(), Qt::Key_Return); }},
        {"keypad Enter on OK", [] { QTest::keyClick(Focused(), Qt::Key_Enter); }},
        // Enter wherever it lands in the box presses the default button.
        {"Enter on the panel", [] { QTest::keyClick(Named<QFrame>(AboutBox, "Panel1"), Qt::Key_Return); }},
        {"Space on OK", [] { QTest::keyClick(Focused(), Qt::Key_Space); }},
        {"close box", [] { AboutBox->windowHandle()->close(); }},
        {"Alt+F4", [] { QTest::keyClick(Focused(), Qt::Key_F4, Qt::AltModifier); }},
    };
}

// The lines a word-wrapped label shows: its text laid out in its font and
// width as the label lays it out, blanks at a break dropped.
QStringList ShownLines(const QLabel* label)
{
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setPlainText(label->text());
    document.setTextWidth(label->width());
    document.documentLayout()->documentSize(); // lays the text out
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    return lines;
}

} // namespace

class AboutBoxTest : public WindowTest {
    Q_OBJECT

private:
    // The program's invariant, true outside its handlers.
    void checkMainWindowFollowsBox() { QCOMPARE(Form1->isEnabled(), !AboutBox->isVisible()); }

    void showAbout()
    {
        Form1->About1Click();
        QVERIFY(AboutBox->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(AboutBox));
        QTRY_COMPARE(Focused(), static_cast<QWidget*>(Named<QPushButton>(AboutBox, "OKButton")));
        checkMainWindowFollowsBox();
    }

    // The focus on the named control of the main window, as Tab puts it
    // there, its text (if any) selected.
    void focusOnControl(const QString& name, QWidget*& widget)
    {
        widget = Form1->findChild<QWidget*>(name);
        QVERIFY(widget);
        // Only the checked radio button takes part in the tab order.
        if (widget == Named<TRadioButton>(Form1, "RadioButton2"))
            Named<TRadioButton>(Form1, "RadioButton2")->click();
        widget->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(FocusOwner(), widget);
        if (auto* text = qobject_cast<QLineEdit*>(Focused()))
            text->selectAll();
    }

    void activateMainWindow()
    {
        Form1->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
        // A line edit answers the activation a moment later (it drops its
        // selection unless it has the focus): that moment passes here.
        QCoreApplication::processEvents();
    }

    // The two windows as start-up makes them, fresh for every test so that
    // "first showing" means what it says.
    void afterShowing() override
    {
        activateMainWindow();
        QVERIFY(!AboutBox->isVisible());
        checkMainWindowFollowsBox();
    }

private slots:

    void layoutIsTheFormDescriptions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        const QList<DescribedWidget> described = ReadFormDescription(QStringLiteral("ui/Unit2/Unit2.ui"));
        QVERIFY(!described.isEmpty());
        for (const DescribedWidget& widget : described) {
            // The box itself is placed at its showing; ProductName sizes
            // itself to its text (frameAndFixedParts).
            if (widget.parent.isEmpty() || widget.name == QLatin1String("client") ||
                widget.name == QLatin1String("ProductName"))
                continue;
            QTest::newRow(qPrintable(widget.name)) << widget.name << widget.parent << widget.geometry;
        }
    }

    void layoutIsTheFormDescriptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        auto* widget = AboutBox->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), geometry);
    }

    void frameAndFixedParts()
    {
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral("About"));
        QCOMPARE(AboutBox->windowType(), Qt::Dialog);
        const Qt::WindowFlags flags = AboutBox->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // No icon in the title bar, although the application has one.
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(NamedPicture(QStringLiteral("mainicon")))));
        const QImage icon = AboutBox->windowIcon().pixmap(16, 16).toImage();
        QVERIFY(!icon.isNull());
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x)
                QCOMPARE(qAlpha(icon.pixel(x, y)), 0);
        }
        // Client area 330 x 250, not resizable once shown.
        showAbout();
        QCOMPARE(AboutBox->client()->size(), QSize(330, 250));
        QCOMPARE(AboutBox->size(), QSize(330, 250));
        QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());

        // The panel's edge: a lowered outer bevel (dark above and left, light
        // below and right) round a raised inner one (the other way round).
        const QImage panel = Named<QFrame>(AboutBox, "Panel1")->grab().toImage();
        const int w = panel.width();
        const int h = panel.height();
        const auto grey = [&panel](int x, int y) { return qGray(panel.pixel(x, y)); };
        QVERIFY(grey(w / 2, 0) < grey(w / 2, 1));
        QVERIFY(grey(0, h / 2) < grey(1, h / 2));
        QVERIFY(grey(w / 2, h - 1) > grey(w / 2, h - 2));
        QVERIFY(grey(w - 1, h / 2) > grey(w - 2, h / 2));

        // The product line is one line of its text (the label sizes itself).
        QCOMPARE(Named<TLabel>(AboutBox, "ProductName")->text(), QStringLiteral("Product Name: Cambiabasi"));
        QCOMPARE(Named<TLabel>(AboutBox, "ProductName")->pos(), QPoint(152, 16));
        QCOMPARE(Named<TLabel>(AboutBox, "ProductName")->height(),
                 QFontMetrics(Named<TLabel>(AboutBox, "ProductName")->font()).height());

        // The Earth, stretched over the picture's whole area.
        QVERIFY(Named<QLabel>(AboutBox, "ProgramIcon")->hasScaledContents());
        const QPixmap earth = Named<QLabel>(AboutBox, "ProgramIcon")->pixmap();
        QCOMPARE(earth.size(), QSize(240, 180));

        QCOMPARE(Named<QPushButton>(AboutBox, "OKButton")->text(), QStringLiteral("OK"));
        QVERIFY(Named<QPushButton>(AboutBox, "OKButton")->isDefault());
        // Only OK takes the focus, so Tab has nowhere else to go.
        for (auto* widget : AboutBox->findChildren<QWidget*>()) {
            if (widget != Named<QPushButton>(AboutBox, "OKButton"))
                QCOMPARE(widget->focusPolicy() & Qt::TabFocus, 0);
        }
    }

    void wordWrappedLabelsShowTheirLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("texts");
        // The three blanks after "1.0" fall at the break and do not show.
        QTest::newRow("Version") << "Version" << 2 << QStringList{"Version 1.0", "maggio 1997"};
        QTest::newRow("Copyright") << "Copyright" << 2 << QStringList{};
        QTest::newRow("Comments") << "Comments" << 1 << QStringList{};
    }

    void wordWrappedLabelsShowTheirLines()
    {
        QFETCH(QString, name);
        QFETCH(int, lines);
        QFETCH(QStringList, texts);
        auto* label = AboutBox->findChild<QLabel*>(name);
        QVERIFY(label);
        QVERIFY(label->wordWrap());
        const QStringList shown = ShownLines(label);
        QCOMPARE(shown.size(), lines);
        if (!texts.isEmpty())
            QCOMPARE(shown, texts);
        // Every line fits in the label, none is cut off at its foot.
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
    }

    void creditsNasaForThePicture()
    {
        const QString credits =
            Named<QLabel>(AboutBox, "Copyright")->text() + u' ' + Named<QLabel>(AboutBox, "Comments")->text();
        QVERIFY2(credits.contains(QStringLiteral("NASA")), qPrintable(credits));
    }

    void firstShowingIsCentredLaterOnesKeepThePlace()
    {
        showAbout();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QSize frame = AboutBox->frameGeometry().size();
        const QPoint centred(std::max(0, (screen.width() - frame.width()) / 2),
                             std::max(0, (screen.height() - frame.height()) / 2));
        QCOMPARE(AboutBox->frameGeometry().topLeft(), screen.topLeft() + centred);

        // The user drags it elsewhere, dismisses it, asks for it again.
        const QPoint moved = screen.topLeft() + QPoint(23, 31);
        AboutBox->move(moved);
        Named<QPushButton>(AboutBox, "OKButton")->click();
        checkMainWindowFollowsBox();
        activateMainWindow();
        showAbout();
        QCOMPARE(AboutBox->pos(), moved);

        // The same after leaving by the frame.
        AboutBox->windowHandle()->close();
        QTRY_VERIFY(!AboutBox->isVisible());
        activateMainWindow();
        showAbout();
        QCOMPARE(AboutBox->pos(), moved);
    }

    void dismissed_data()
    {
        QTest::addColumn<Action>("dismiss");
        for (const auto& [way, dismiss] : WaysOut())
            QTest::newRow(way) << dismiss;
    }

    void dismissed()
    {
        QFETCH(Action, dismiss);
        showAbout();
        const QPointer<TAboutBox> before = AboutBox;
        dismiss();
        QTRY_VERIFY(!AboutBox->isVisible());
        checkMainWindowFollowsBox();
        // Hidden, not destroyed: the same window comes back.
        QVERIFY(before);
        activateMainWindow();
        showAbout();
        QCOMPARE(AboutBox, before.data());
    }

    // Each control that can hold the focus has it back once the main window
    // is active again (which the window system sees to), whichever way the
    // box was left; Enter presses what it pressed before, and a selected
    // text is still selected.
    void focusComesBackToTheLastControl_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Action>("dismiss");
        for (const char* control : {"Edit1", "BitBtn1", "RadioButton1", "RadioButton2", "BitBtn2", "ComboBox1"}) {
            for (const auto& [way, dismiss] : WaysOut())
                QTest::addRow("%s, %s", control, way) << QString::fromLatin1(control) << dismiss;
        }
    }

    void focusComesBackToTheLastControl()
    {
        QFETCH(QString, control);
        QFETCH(Action, dismiss);
        Named<TEdit>(Form1, "Edit1")->setText(QStringLiteral("255"));
        QWidget* widget = nullptr;
        focusOnControl(control, widget);
        if (QTest::currentTestFailed())
            return;

        Named<QAction>(Form1, "About1")->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(AboutBox));
        QCOMPARE(Focused(), static_cast<QWidget*>(Named<QPushButton>(AboutBox, "OKButton")));
        // Meanwhile the main window keeps the button Enter would press.
        QPushButton* active = widget == Named<TBitBtn>(Form1, "BitBtn2") ? Named<TBitBtn>(Form1, "BitBtn2")
                                                                         : Named<TBitBtn>(Form1, "BitBtn1");
        QCOMPARE(Form1->activeButton(), active);
        checkMainWindowFollowsBox();

        dismiss();
        QTRY_VERIFY(!AboutBox->isVisible());
        checkMainWindowFollowsBox();
        activateMainWindow();
        QTRY_COMPARE(FocusOwner(), widget);
        QCOMPARE(Form1->activeButton(), active);
        if (auto* text = qobject_cast<QLineEdit*>(Focused()))
            QCOMPARE(text->selectedText(), text->text());
    }

    // Under the box the main window is disabled but looks exactly as it does
    // whenever another window is active: no control greyed, no glyph faded,
    // the dark frame on the same button, a selection as it was.
    void mainWindowLooksTheSameWhileDisabled_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("number field, its text selected") << "Edit1";
        QTest::newRow("Refresh, with the dark frame") << "BitBtn2";
        QTest::newRow("the second radio button") << "RadioButton2";
        QTest::newRow("base list, its text selected") << "ComboBox1";
    }

    void mainWindowLooksTheSameWhileDisabled()
    {
        QFETCH(QString, control);
        Named<TEdit>(Form1, "Edit1")->setText(QStringLiteral("255"));
        Named<TBitBtn>(Form1, "BitBtn1")->click();
        QCOMPARE(Named<TLabel>(Form1, "Label3")->text(), QStringLiteral("212"));
        QWidget* widget = nullptr;
        focusOnControl(control, widget);
        if (QTest::currentTestFailed())
            return;

        // Another window active: the look of the main window without the
        // caret and focus rectangle of an active window.
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        const QImage before = Form1->grab().toImage();
        activateMainWindow();

        Named<QAction>(Form1, "About1")->trigger();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(AboutBox));
        QVERIFY(!Form1->isEnabled());
        QCOMPARE(Form1->grab().toImage(), before);

        Named<QPushButton>(AboutBox, "OKButton")->click();
        QTRY_VERIFY(!AboutBox->isVisible());
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        QCOMPARE(Form1->grab().toImage(), before);
    }

    void escapeTabAndStrayKeysLeaveItShown_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers();
        // The main window's access letters do not reach through the box.
        QTest::newRow("Alt+C") << int(Qt::Key_C) << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Alt+E") << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::AltModifier);
    }

    void escapeTabAndStrayKeysLeaveItShown()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        showAbout();
        QSignalSpy ok(Named<QPushButton>(AboutBox, "OKButton"), &QAbstractButton::clicked);
        QSignalSpy esegui(Named<TBitBtn>(Form1, "BitBtn1"), &QAbstractButton::clicked);
        QSignalSpy close(Named<TSpeedButton>(Form1, "SpeedButton1"), &QAbstractButton::clicked);
        QTest::keyClick(Focused(), Qt::Key(key), modifiers);
        QVERIFY(AboutBox->isVisible());
        QCOMPARE(Focused(), static_cast<QWidget*>(Named<QPushButton>(AboutBox, "OKButton")));
        checkMainWindowFollowsBox();
        // Then a key that does act, Enter on OK: once it has, whatever the
        // first key set going has come before it. OK was pressed once, by
        // Enter, and nothing of the main window.
        QTest::keyClick(Focused(), Qt::Key_Return);
        QTRY_VERIFY(!AboutBox->isVisible());
        QCOMPARE(ok.size(), 1);
        QCOMPARE(esegui.size(), 0);
        QCOMPARE(close.size(), 0);
        checkMainWindowFollowsBox();
    }

    void mainWindowInertWhileShownAndIntactAfter()
    {
        // Something on the main window worth keeping: 255 in base 16.
        Named<TRadioButton>(Form1, "RadioButton2")->click();
        Named<TRadioButton>(Form1, "RadioButton1")->click();
        Named<TComboBox>(Form1, "ComboBox1")->setFocus();
        Named<TComboBox>(Form1, "ComboBox1")->lineEdit()->selectAll();
        QTest::keyClicks(Named<TComboBox>(Form1, "ComboBox1")->lineEdit(), QStringLiteral("16"));
        Named<TEdit>(Form1, "Edit1")->setText(QStringLiteral("255"));
        Named<TBitBtn>(Form1, "BitBtn1")->click();
        QCOMPARE(Named<TLabel>(Form1, "Label3")->text(), QStringLiteral("FF"));

        // Through the pop-up menu, as the user would.
        QAction* about = Named<QAction>(Form1, "About1");
        about->trigger();
        QVERIFY(AboutBox->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(AboutBox));
        checkMainWindowFollowsBox();

        // Nothing of the main window answers: buttons, menus, the pop-up
        // menu. An Esegui on the emptied field would open a message, which
        // the watch would report.
        Named<TEdit>(Form1, "Edit1")->clear();
        QTest::mouseClick(Named<TBitBtn>(Form1, "BitBtn1"), Qt::LeftButton);
        QTest::mouseClick(Named<TBitBtn>(Form1, "BitBtn2"), Qt::LeftButton);
        QTest::mouseClick(Named<TSpeedButton>(Form1, "SpeedButton1"), Qt::LeftButton);
        QVERIFY(!Form1->menuBar()->isEnabled());
        QTest::mouseClick(Named<TEdit>(Form1, "Edit1"), Qt::RightButton);
        QVERIFY(!Named<QMenu>(Form1, "PopupMenu1")->isVisible());
        QTest::keyClick(Named<TEdit>(Form1, "Edit1"), Qt::Key_Return);
        QVERIFY(AboutBox->isVisible());
        QCOMPARE(watch().unexpectedCount(), 0);
        Named<TEdit>(Form1, "Edit1")->setText(QStringLiteral("255"));

        QTest::keyClick(Focused(), Qt::Key_Return);
        QTRY_VERIFY(!AboutBox->isVisible());
        checkMainWindowFollowsBox();

        // As it was ...
        QCOMPARE(Named<TEdit>(Form1, "Edit1")->text(), QStringLiteral("255"));
        QCOMPARE(Named<TComboBox>(Form1, "ComboBox1")->currentText(), QStringLiteral("16"));
        QCOMPARE(Form1->property("BaseText").toString(), QStringLiteral("16"));
        QVERIFY(Named<TRadioButton>(Form1, "RadioButton1")->isChecked());
        QCOMPARE(Named<TLabel>(Form1, "Label3")->text(), QStringLiteral("FF"));

        // ... and working: Esegui converts again.
        activateMainWindow();
        Named<TEdit>(Form1, "Edit1")->setText(QStringLiteral("256"));
        QTest::mouseClick(Named<TBitBtn>(Form1, "BitBtn1"), Qt::LeftButton);
        QCOMPARE(Named<TLabel>(Form1, "Label3")->text(), QStringLiteral("100"));

        // And the About command again, from the menu bar's item this time.
        Named<QAction>(Form1, "about2")->trigger();
        QVERIFY(AboutBox->isVisible());
        checkMainWindowFollowsBox();
    }
};

CAMBIABASI_WINDOW_TEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
