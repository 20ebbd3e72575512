// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A small form built the way a unit builds one: a number field, a default
// button ("&Alpha"), a second button ("&Beta") and a label whose text is
// longer than its design size, each with its design geometry in a 200 x 100
// client area, then Loaded(). For the component tests that need a form, not
// the program's windows.

#include "platform/controls/TBitBtn.h"
#include "platform/controls/TEdit.h"
#include "platform/controls/TLabel.h"
#include "platform/form/TForm.h"
#include "platform/text/Fonts.h"

#include <QTest>

class SmallForm : public TForm {
public:
    explicit SmallForm(const QFont& formFont = FormFont())
    {
        setFont(formFont);
        auto* area = new QWidget;
        area->setMinimumSize(200, 100);
        setCentralWidget(area);
        edit = new TEdit(area);
        edit->setGeometry(10, 10, 80, 21);
        first = new TBitBtn(area);
        first->setText(QStringLiteral("&Alpha"));
        first->setGeometry(10, 40, 75, 25);
        first->setDefault(true);
        second = new TBitBtn(area);
        second->setText(QStringLiteral("&Beta"));
        second->setGeometry(100, 40, 75, 25);
        label = new TLabel(area);
        label->setFont(GaramondFont(16, false, false));
        label->setGeometry(10, 70, 50, 13);
        label->setText(QStringLiteral("a longer text than fits"));
        Loaded();
    }

    // Shown and made active, as a test that sends keys needs it; false when
    // it did not become active in time.
    [[nodiscard]] bool showActive()
    {
        show();
        activateWindow();
        return QTest::qWaitForWindowActive(this);
    }

    TEdit* edit;
    TBitBtn* first;
    TBitBtn* second;
    TLabel* label;
};
