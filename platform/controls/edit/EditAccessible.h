// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a screen reader sees of the number field: an editable text, as Qt's
// own line edit is to it.

#include <QAccessible>

QAccessibleInterface* EditAccessibleFactory(const QString& className, QObject* object);
