// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Counts the paint events of the widgets it is installed on: a benchmark
// that waits for the next paint knows its work has reached the screen, and a
// test sees whether a key repainted a widget. Header only, for the benchmarks
// too.

#include <QEvent>
#include <QObject>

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
