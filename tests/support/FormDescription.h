// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a form description (a Designer .ui file of ui/) says of its widgets,
// read from the file itself when the test runs, so that a test compares the
// live window with the description instead of with a copy of it.

#include <QList>
#include <QRect>
#include <QString>

struct DescribedWidget {
    QString name;
    QString className;
    QString parent; // the name of the widget it lies in
    QRect geometry; // in the parent, as designed (no geometry: null)
};

// The widgets of the .ui file at path relative to the source tree
// ("ui/Unit1/Unit1.ui"), in the order the file lists them; empty when the
// file cannot be read.
QList<DescribedWidget> ReadFormDescription(const QString& path);
