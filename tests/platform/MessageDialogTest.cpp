// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// ShowMessageDialog: the look that identifies each kind, the fixed button
// order, which button each key chooses, modality, and where the focus goes
// afterwards. Every dialog is answered by the test fixture's watch, which
// also fails a case that leaves a dialog open instead of letting it hang.

#include "platform/form/MessageDialog.h"
#include "platform/text/Fonts.h"
#include "tests/support/DialogWatch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

// QTest table columns need a metatype for their cell type, and addColumn and QFETCH below use
// these two enums. The macro specialises a Qt template, so it stands at global scope and not in
// the unnamed namespace.
Q_DECLARE_METATYPE(DialogButton)
Q_DECLARE_METATYPE(DialogKind)

namespace {

using Buttons = QList<DialogButton>;
constexpr DialogButton Yes = DialogButton::Yes;
constexpr DialogButton No = DialogButton::No;
constexpr DialogButton Ok = DialogButton::Ok;
constexpr DialogButton Cancel = DialogButton::Cancel;

// One key press with its modifiers, as a table cell.
struct Key {
    // A plain int takes a Qt::Key without a cast; eachKeyChoosesItsButton casts it back for
    // keyClick. Because the modifiers have a default, a row can write {Qt::Key_Return} alone.
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using Keys = QList<Key>;

// ShowMessageDialog takes an initializer list, as its callers spell their
// sets; tables hold lists, so the cases run through the same steps by hand.
DialogButton Show(const QString& text, DialogKind kind, const Buttons& buttons)
{
    // The call returns only with the button chosen, so a test registers its answer with the
    // DialogWatch before calling this.
    return ExecMessageDialog(new TMessageDialog(text, kind, buttons));
}

} // namespace

Q_DECLARE_METATYPE(Keys)

class MessageDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The sets are given in varying order and with repeats, but the row on screen is expected as
    // Yes, No, OK, Cancel. "first" is the button that has the focus and is the default, which need
    // not be the leftmost: where OK is present it is expected ahead of Yes, as in the last two
    // rows.
    void buttonsStandInFixedOrderWithFirstFocusedAndDefault_data()
    {
        QTest::addColumn<Buttons>("given");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("first");
        QTest::newRow("Ok") << Buttons{Ok} << QStringList{"OK"} << "OK";
        QTest::newRow("Yes No Cancel") << Buttons{Yes, No, Cancel} << QStringList{"Yes", "No", "Cancel"} << "Yes";
        QTest::newRow("Cancel No Yes") << Buttons{Cancel, No, Yes} << QStringList{"Yes", "No", "Cancel"} << "Yes";
        QTest::newRow("Cancel Ok No Yes")
            << Buttons{Cancel, Ok, No, Yes} << QStringList{"Yes", "No", "OK", "Cancel"} << "OK";
        // A button given twice appears once: Ok, Yes, Ok gives a row of two.
        QTest::newRow("Ok Yes twice") << Buttons{Ok, Yes, Ok} << QStringList{"Yes", "OK"} << "OK";
    }
    void buttonsStandInFixedOrderWithFirstFocusedAndDefault()
    {
        QFETCH(Buttons, given);
        QFETCH(QStringList, shown);
        QFETCH(QString, first);

        DialogWatch watch;
        QStringList captions;
        bool oneCentredRow = true;
        // The handler runs while Show is still waiting, so it only records what it sees in the
        // locals. The checks follow after Show, since a failing QTest macro in here would leave
        // just the lambda and not the test.
        auto seen = watch.expect(DialogAnswer::custom([&](QDialog& dialog) {
            // Start values for a running minimum and maximum over the row: any button lies left of
            // the dialog's width and right of 0, and -1 means that no button has been measured
            // yet.
            int left = dialog.width(), right = 0, top = -1;
            for (const QString& name : shown) {
                // Buttons are found by object name, which is free of the mnemonic mark: the button
                // named "Yes" carries the text "&Yes".
                auto* b = dialog.findChild<QPushButton*>(name);
                captions << b->text();
                left = std::min(left, b->x());
                right = std::max(right, b->x() + b->width());
                if (top >= 0 && b->y() != top)
                    oneCentredRow = false;
                top = b->y();
            }
            // The space left of the row must equal the space right of it. One pixel of difference
            // is allowed because an odd remainder cannot be halved: in a dialog 301 wide, a row
            // from 60 to 240 leaves 60 and 61.
            if (std::abs(left - (dialog.width() - right)) > 1)
                oneCentredRow = false;
            // The click answers the dialog, so it comes after all measuring.
            dialog.findChild<QPushButton*>(first)->click();
        }));
        Show(QStringLiteral("Testo"), DialogKind::Warning, given);
        QVERIFY(watch.waitAnswered(seen));
        QCOMPARE(seen->buttons, shown);
        QCOMPARE(seen->focusedButton, first);
        QCOMPARE(seen->defaultButton, first);
        QVERIFY(oneCentredRow);
        for (qsizetype i = 0; i < shown.size(); ++i) {
            // Only Yes and No have a mnemonic; OK and Cancel are expected without one.
            const QString expected = shown[i] == "Yes" ? "&Yes"
                : shown[i] == "No"                     ? "&No"
                : shown[i] == "OK"                     ? "OK"
                                                       : "Cancel";
            QCOMPARE(captions[i], expected);
        }
    }

    void kindGivesCaptionAndIcon_data()
    {
        QTest::addColumn<DialogKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        // The icon is held as an int, so QStyle::StandardPixmap needs no metatype of its own; the
        // test casts it back when asking the style for the icon.
        QTest::newRow("Warning") << DialogKind::Warning << "Warning" << int(QStyle::SP_MessageBoxWarning);
        QTest::newRow("Error") << DialogKind::Error << "Error" << int(QStyle::SP_MessageBoxCritical);
        QTest::newRow("Confirmation") << DialogKind::Confirmation << "Confirm" << int(QStyle::SP_MessageBoxQuestion);
    }
    void kindGivesCaptionAndIcon()
    {
        QFETCH(DialogKind, kind);
        QFETCH(QString, caption);
        QFETCH(int, icon);

        DialogWatch watch;
        QImage shownIcon, expectedIcon;
        QRect iconRect, textRect;
        Qt::WindowFlags flags;
        QFont font;
        auto seen = watch.expect(DialogAnswer::custom([&](QDialog& dialog) {
            auto* iconLabel = dialog.findChild<QLabel*>(QStringLiteral("Icon"));
            // Copies are taken while the dialog exists, as its labels cannot be relied on once
            // Show has returned.
            shownIcon = iconLabel->pixmap().toImage();
            // The expected icon is drawn at the size of the one shown, so the test fixes which
            // icon appears but not how large it is.
            const int size = shownIcon.width();
            expectedIcon = dialog.style()
                               ->standardIcon(QStyle::StandardPixmap(icon), nullptr, &dialog)
                               .pixmap(size, size)
                               .toImage();
            iconRect = iconLabel->geometry();
            textRect = dialog.findChild<QLabel*>(QStringLiteral("Message"))->geometry();
            flags = dialog.windowFlags();
            font = dialog.font();
            dialog.reject();
        }));
        Show(QStringLiteral("Testo"), kind, {Ok});
        QVERIFY(watch.waitAnswered(seen));
        QCOMPARE(seen->caption, caption);
        QCOMPARE(seen->text, "Testo");
        // Two null images compare equal, so a dialog without a picture would pass the next
        // comparison if this did not come first.
        QVERIFY(!shownIcon.isNull());
        QCOMPARE(shownIcon, expectedIcon);
        // The icon at the top left, the text right of it.
        QVERIFY(iconRect.left() < 30 && iconRect.top() < 30);
        QVERIFY(textRect.left() >= iconRect.right());
        QCOMPARE(textRect.top(), iconRect.top());
        // A fixed dialog frame: close box, no minimise or maximise box.
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(font, FormFont());
    }

    // A row's keys are pressed in turn and only the last may close the dialog. Where a key should
    // do nothing, Enter follows it: the answer then shows both that the dialog stayed open and
    // that the focus did not move.
    void eachKeyChoosesItsButton_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<DialogButton>("answer");
        const Buttons ync{Yes, No, Cancel};
        QTest::newRow("Ok: Enter") << Buttons{Ok} << Keys{{Qt::Key_Return}} << Ok;
        QTest::newRow("Ok: keypad Enter") << Buttons{Ok} << Keys{{Qt::Key_Enter, Qt::KeypadModifier}} << Ok;
        QTest::newRow("Ok: Space") << Buttons{Ok} << Keys{{Qt::Key_Space}} << Ok;
        QTest::newRow("Ok: Esc") << Buttons{Ok} << Keys{{Qt::Key_Escape}} << Ok;
        QTest::newRow("Ok: Y, N do nothing, then Enter")
            << Buttons{Ok} << Keys{{Qt::Key_Y}, {Qt::Key_N}, {Qt::Key_Return}} << Ok;
        QTest::newRow("YNC: Enter") << ync << Keys{{Qt::Key_Return}} << Yes;
        QTest::newRow("YNC: Esc") << ync << Keys{{Qt::Key_Escape}} << Cancel;
        QTest::newRow("YNC: y") << ync << Keys{{Qt::Key_Y}} << Yes;
        QTest::newRow("YNC: Shift+N") << ync << Keys{{Qt::Key_N, Qt::ShiftModifier}} << No;
        QTest::newRow("YNC: n") << ync << Keys{{Qt::Key_N}} << No;
        QTest::newRow("YNC: Alt+N") << ync << Keys{{Qt::Key_N, Qt::AltModifier}} << No;
        // Tab has moved the focus to No, yet the mnemonic still chooses Yes, so it does not depend
        // on the focused button.
        QTest::newRow("YNC: Alt+Y after Tab") << ync << Keys{{Qt::Key_Tab}, {Qt::Key_Y, Qt::AltModifier}} << Yes;
        // If Ctrl+N counted as N the dialog would close with No before Enter was pressed, and both
        // closedEarly and the answer would fail the row.
        QTest::newRow("YNC: Ctrl+N does nothing")
            << ync << Keys{{Qt::Key_N, Qt::ControlModifier}, {Qt::Key_Return}} << Yes;
        QTest::newRow("YNC: Tab Enter") << ync << Keys{{Qt::Key_Tab}, {Qt::Key_Return}} << No;
        QTest::newRow("YNC: Tab Tab Space") << ync << Keys{{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Space}} << Cancel;
        // The focus goes Yes, No, Cancel and back to Yes, so Enter answers Yes.
        QTest::newRow("YNC: Tab wraps") << ync << Keys{{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Return}}
                                        << Yes;
        // Qt reports Shift+Tab as a key of its own, Key_Backtab. From Yes it wraps back to Cancel.
        QTest::newRow("YNC: Shift+Tab wraps back")
            << ync << Keys{{Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return}} << Cancel;
        QTest::newRow("YNC: Right Enter") << ync << Keys{{Qt::Key_Right}, {Qt::Key_Return}} << No;
        QTest::newRow("YNC: Down Down Enter")
            << ync << Keys{{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Return}} << Cancel;
        QTest::newRow("YNC: Left wraps") << ync << Keys{{Qt::Key_Left}, {Qt::Key_Return}} << Cancel;
        // The first Up wraps from Yes to Cancel, the second goes on to No.
        QTest::newRow("YNC: Up Up Enter") << ync << Keys{{Qt::Key_Up}, {Qt::Key_Up}, {Qt::Key_Return}} << No;
        QTest::newRow("YNC: Esc after moving") << ync << Keys{{Qt::Key_Right}, {Qt::Key_Escape}} << Cancel;
        // Shift leaves an arrow an arrow, as in a form (FormKeysTest).
        QTest::newRow("YNC: Shift+Right Enter")
            << ync << Keys{{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Return}} << No;
        QTest::newRow("YNC: Shift+Up Enter")
            << ync << Keys{{Qt::Key_Up, Qt::ShiftModifier}, {Qt::Key_Return}} << Cancel;
        // Esc chooses Cancel where there is one. These rows cover sets without it: No or OK
        // answers instead, and with Yes alone Esc leaves the dialog open.
        QTest::newRow("Yes No: Esc") << Buttons{Yes, No} << Keys{{Qt::Key_Escape}} << No;
        QTest::newRow("Yes Ok: Esc") << Buttons{Yes, Ok} << Keys{{Qt::Key_Escape}} << Ok;
        QTest::newRow("Yes: Esc does nothing") << Buttons{Yes} << Keys{{Qt::Key_Escape}, {Qt::Key_Return}} << Yes;
    }
    void eachKeyChoosesItsButton()
    {
        QFETCH(Buttons, buttons);
        QFETCH(Keys, keys);
        QFETCH(DialogButton, answer);

        DialogWatch watch;
        // Each key goes to the focused widget as the user's would; the last
        // key must close the dialog, each one before it must leave it open.
        bool closedEarly = false;
        auto seen = watch.expect(DialogAnswer::custom([&](QDialog& dialog) {
            // A key may close the dialog and get it deleted. QPointer turns null then, so the
            // check before the next key does not touch a dead object.
            QPointer<QDialog> alive = &dialog;
            for (qsizetype i = 0; i < keys.size(); ++i) {
                if (!alive || !alive->isVisible()) {
                    closedEarly = true;
                    return;
                }
                // The focused widget is looked up afresh for each key, since the key before may
                // have moved it: in "YNC: Tab Enter" Tab goes to Yes and Enter to No. With nothing
                // focused the dialog itself gets the key.
                QWidget* target = alive->focusWidget() ? alive->focusWidget() : alive.data();
                QTest::keyClick(target, Qt::Key(keys[i].key), keys[i].modifiers);
            }
        }));
        const DialogButton result = Show(QStringLiteral("Vuoi veramente uscire?"), DialogKind::Confirmation, buttons);
        QVERIFY(watch.waitAnswered(seen));
        // The answer alone is not enough: a dialog closed by an earlier key could still return the
        // expected button.
        QVERIFY(!closedEarly);
        QCOMPARE(result, answer);
    }

    // The close box gives Cancel even when the set has no such button. This differs from Esc,
    // which answers Ok for {Ok} and No for {Yes, No}.
    void closeBoxAnswersCancel_data()
    {
        QTest::addColumn<Buttons>("buttons");
        QTest::newRow("Ok") << Buttons{Ok};
        QTest::newRow("Yes No Cancel") << Buttons{Yes, No, Cancel};
        QTest::newRow("Yes No") << Buttons{Yes, No};
    }
    void closeBoxAnswersCancel()
    {
        QFETCH(Buttons, buttons);
        DialogWatch watch;
        auto seen = watch.expect(DialogAnswer::closeBox());
        QCOMPARE(Show(QStringLiteral("Testo"), DialogKind::Warning, buttons), Cancel);
        // Confirms that the watch really gave the answer, so that the Cancel came from its close
        // box.
        QVERIFY(seen->answered);
    }

    // Goes through ShowMessageDialog itself, with an initializer list, where most tests here use
    // Show. One watch serves both dialogs, with a new answer registered before each call.
    void clickChoosesItsButton()
    {
        DialogWatch watch;
        watch.expect(DialogAnswer::button(QStringLiteral("No")));
        QCOMPARE(ShowMessageDialog(QStringLiteral("Testo"), DialogKind::Confirmation, {Yes, No, Cancel}), No);
        watch.expect(DialogAnswer::button(QStringLiteral("Cancel")));
        QCOMPARE(ShowMessageDialog(QStringLiteral("Testo"), DialogKind::Confirmation, {Yes, No, Cancel}), Cancel);
    }

    // Long texts wrap at half the screen's width; the dialog fits its text
    // and stands centred on the screen. The text is shown as given.
    void textWrapsAtHalfTheScreenAndDialogIsCentred_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("short") << "Hai sbagliato ad inserire il numero" << false;
        // The ampersand must not become a mnemonic nor the tags bold type: the label has to hold
        // the text unchanged and on a single line.
        QTest::newRow("marks shown as typed") << "a & b <b>c</b>" << false;
        // Sixty times 31 characters, less the trailing space, make 1859, far more than one line of
        // half a screen holds.
        QTest::newRow("long") << QString("Numero non conforme alla base! ").repeated(60).trimmed() << true;
    }
    void textWrapsAtHalfTheScreenAndDialogIsCentred()
    {
        QFETCH(QString, text);
        QFETCH(bool, wraps);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();

        DialogWatch watch;
        QRect textRect, dialogRect, frameRect;
        QString shownText;
        auto seen = watch.expect(DialogAnswer::custom([&](QDialog& dialog) {
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("Message"));
            // The label's geometry is relative to the dialog, while the two rectangles taken from
            // the dialog are in screen coordinates.
            textRect = label->geometry();
            shownText = label->text();
            dialogRect = dialog.geometry();
            frameRect = dialog.frameGeometry();
            dialog.reject();
        }));
        Show(text, DialogKind::Warning, {Ok});
        QVERIFY(watch.waitAnswered(seen));
        QCOMPARE(shownText, text);
        const int lineHeight = QFontMetrics(FormFont()).height();
        QVERIFY(textRect.width() <= screen.width() / 2);
        // Text on one line is no taller than the font's line height, so a greater height means
        // that it wrapped.
        QCOMPARE(textRect.height() > lineHeight, wraps);
        // Sized to fit: no wider than the text (or the buttons) needs.
        QVERIFY(dialogRect.width() < std::max(textRect.width(), 75) + 120);
        // Moves the text rectangle into screen coordinates before comparing: a label at (50, 20)
        // in a dialog at (400, 300) lies at (450, 320).
        QVERIFY(dialogRect.contains(textRect.translated(dialogRect.topLeft())));
        // Centring is measured on the frame, title bar and borders included. The division drops a
        // half pixel: on a screen 1920 wide, a frame of 301 starts at 809.
        QCOMPARE(frameRect.left(), (screen.width() - frameRect.width()) / 2);
        QCOMPARE(frameRect.top(), (screen.height() - frameRect.height()) / 2);
    }

    // While the dialog is open the other windows take no input; afterwards
    // the window that was active is active again, with its focused control
    // (not the first one) focused.
    void blocksOtherWindowsAndGivesTheFocusBack()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The edit comes first in the window and the button gets the focus, so a focus that merely
        // fell to the first control afterwards would be noticed.
        auto* edit = new QLineEdit(&window);
        auto* button = new QPushButton(QStringLiteral("Altro"), &window);
        layout->addWidget(edit);
        layout->addWidget(button);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
        window.show();
        window.activateWindow();
        // Activation arrives through the event loop; until then the application has no focus
        // widget and the check below would fail.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), button);

        DialogWatch watch;
        QString modal;
        auto seen = watch.expect(DialogAnswer::custom([&](QDialog& dialog) {
            if (QApplication::activeModalWidget() == &dialog)
                modal = dialog.objectName();
            const QPoint centre = button->mapTo(&window, button->rect().center());
            // Input goes to the window's handle and not to the button, so it enters where the
            // window system's input does and meets the modal block. Events sent straight to the
            // widget would go round it.
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, centre);
            // Space would press the focused button if it got through, so it too would raise the
            // click count.
            QTest::keyClick(window.windowHandle(), Qt::Key_Space);
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        }));
        QCOMPARE(ShowMessageDialog(QStringLiteral("Testo"), DialogKind::Error, {Ok}), Ok);
        QVERIFY(seen->answered);
        QCOMPARE(modal, "MessageDialog");
        QCOMPARE(clicks, 0);
        // The focus may come back only after further events, hence the retrying comparison here
        // and on the next line.
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTRY_COMPARE(QApplication::focusWidget(), button);
        // The dialog is a new window each time and gone afterwards.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != "MessageDialog");
        // The window takes input again.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, button->rect().center()));
        // The same click at the same point now counts, which shows that the zero above came from
        // the block and not from a click that missed.
        QCOMPARE(clicks, 1);
    }

    // The dialog is a window's dialog for the window system, which keeps it
    // above that window (and under Wayland places it by that window only if
    // told): the active window's, or, while no window is active (a Wayland
    // compositor without a keyboard activates none), the shown window that
    // takes input.
    void belongsToTheActiveOrElseTheShownEnabledWindow_data()
    {
        // Windows are numbered from 1, in step with the windows array in the test, whose entry 0
        // is null.
        QTest::addColumn<int>("active");   // 0: none
        QTest::addColumn<int>("disabled"); // 0: none
        QTest::addColumn<int>("owner");
        QTest::newRow("the active window") << 2 << 0 << 2;
        // Each window is disabled in turn, so code that simply took the first or the last one
        // shown would fail one of these two rows.
        QTest::newRow("none active, the first disabled") << 0 << 1 << 2;
        QTest::newRow("none active, the second disabled") << 0 << 2 << 1;
    }

    void belongsToTheActiveOrElseTheShownEnabledWindow()
    {
        QFETCH(int, active);
        QFETCH(int, disabled);
        QFETCH(int, owner);
        QWidget first, second;
        QWidget* const windows[] = {nullptr, &first, &second};
        for (QWidget* window : {&first, &second}) {
            window->resize(200, 100);
            window->show();
            // A window must be on screen before it can be activated or count as shown when the
            // dialog looks for its owner.
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        if (disabled != 0)
            windows[disabled]->setEnabled(false);
        if (active != 0) {
            windows[active]->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(windows[active]));
        } else {
            // As when another program has the focus. Qt 6.5 deprecates the one
            // call that does this without its private window-system API, whose
            // names differ between 6.4 and 6.8.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            QApplication::setActiveWindow(nullptr);
            QT_WARNING_POP
            QCOMPARE(QApplication::activeWindow(), nullptr);
        }

        DialogWatch watch;
        QWindow* parent = nullptr;
        auto seen = watch.expect(DialogAnswer::custom([&](QDialog& dialog) {
            // Read while the dialog is open, since its window handle may be gone later. The window
            // it points to belongs to this test and outlives the dialog, so the pointer can be
            // compared after the call.
            parent = dialog.windowHandle()->transientParent();
            dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        }));
        QCOMPARE(ShowMessageDialog(QStringLiteral("Testo"), DialogKind::Error, {Ok}), Ok);
        QVERIFY(seen->answered);
        QCOMPARE(parent, windows[owner]->windowHandle());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(MessageDialogTest)
#include "MessageDialogTest.moc"
