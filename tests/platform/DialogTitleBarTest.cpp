// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A dialog's own title bar (used under Wayland, tested here on any
// platform): it goes in above the dialog's contents at the first showing,
// for a dialog laid out by hand and for a form with a menu-widget place
// alike, and its close box closes the dialog as a frame's does, only when
// released where it was pressed.

#include "platform/windows/DialogTitleBar.h"

#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

namespace {

constexpr int kBarHeight = 30;

class CountingDialog : public QDialog {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QDialog::closeEvent(event);
    }
};

QWidget* Bar(QWidget& window)
{
    return window.findChild<QWidget*>(QStringLiteral("TitleBar"));
}

// The close box's centre: 18 pixels square, 8 from the right, 6 from the top.
QPoint CloseBox(const QWidget& bar)
{
    return {bar.width() - 8 - 9, 6 + 9};
}

} // namespace

class DialogTitleBarTest : public QObject {
    Q_OBJECT

private slots:
    void goesAboveTheContentsAtTheFirstShowing()
    {
        CountingDialog dialog;
        auto* label = new QLabel(QStringLiteral("Testo"), &dialog);
        label->setGeometry(10, 12, 80, 20);
        dialog.setFixedSize(200, 100);
        AddDialogTitleBar(dialog);
        QVERIFY(Bar(dialog) == nullptr);

        for (int showing = 0; showing < 2; ++showing) {
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QWidget* bar = Bar(dialog);
            QVERIFY(bar != nullptr);
            QCOMPARE(bar->geometry(), QRect(0, 0, 200, kBarHeight));
            QCOMPARE(dialog.size(), QSize(200, 100 + kBarHeight));
            QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
            QCOMPARE(label->pos(), QPoint(10, 12 + kBarHeight));
            QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
            dialog.hide();
        }
    }

    void takesTheMenuWidgetPlaceOfAForm()
    {
        QMainWindow form;
        auto* client = new QWidget(&form);
        form.setCentralWidget(client);
        client->setFixedSize(150, 80);
        form.setFixedSize(150, 80);
        AddDialogTitleBar(form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.menuWidget(), Bar(form));
        QCOMPARE(form.size(), QSize(150, 80 + kBarHeight));
        QTRY_COMPARE(client->geometry(), QRect(0, kBarHeight, 150, 80));
    }

    void closeBoxClosesWhenReleasedOnIt()
    {
        CountingDialog dialog;
        dialog.setFixedSize(200, 100);
        AddDialogTitleBar(dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* bar = Bar(dialog);

        // Pressed on the box and released beside it: nothing.
        QTest::mousePress(bar, Qt::LeftButton, {}, CloseBox(*bar));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, CloseBox(*bar) - QPoint(40, 0));
        QCOMPARE(dialog.closes, 0);
        QVERIFY(dialog.isVisible());

        QTest::mouseClick(bar, Qt::LeftButton, {}, CloseBox(*bar));
        QCOMPARE(dialog.closes, 1);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(DialogTitleBarTest)
#include "DialogTitleBarTest.moc"
