// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Where a window of a given outer size stands when it is centred on a screen.

#include "platform/windows/WindowSystem.h"

#include <QTest>

class CentringTest : public QObject {
    Q_OBJECT

private slots:
    void centredPosition_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("position");
        // (1024 - 526) / 2 is 249, and (768 - 335) / 2 is 216.5, cut to 216.
        QTest::newRow("fits") << QSize(526, 335) << QRect(0, 0, 1024, 768) << QPoint(249, 216);
        QTest::newRow("odd differences truncate") << QSize(101, 51) << QRect(0, 0, 200, 100) << QPoint(49, 24);
        // Half the difference is (200 - 300) / 2 = -50, but the position stops at the screen's
        // left edge, while the height is still centred: (100 - 50) / 2 = 25.
        QTest::newRow("wider than the screen") << QSize(300, 50) << QRect(0, 0, 200, 100) << QPoint(0, 25);
        QTest::newRow("one pixel too big") << QSize(201, 101) << QRect(0, 0, 200, 100) << QPoint(0, 0);
        // The last two QRect numbers are width and height, so x is 1920 + (200 - 100) / 2 = 1970
        // and y is 10 + (100 - 50) / 2 = 35.
        QTest::newRow("screen not at the origin") << QSize(100, 50) << QRect(1920, 10, 200, 100) << QPoint(1970, 35);
    }

    void centredPosition()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, screen);
        QFETCH(QPoint, position);
        QCOMPARE(CentredPosition(frame, screen), position);
    }
};

QTEST_MAIN(CentringTest)
#include "CentringTest.moc"
