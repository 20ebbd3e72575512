// SPDX-FileCopyrightText: 2026 Cambiabasi contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/controls/TBitBtn.h"

#include "platform/accessibility/Accessibility.h"
#include "platform/accessibility/HeldInput.h"
#include "platform/controls/AccessLetter.h"
#include "platform/controls/GlyphButton.h"
#include "platform/pictures/Glyph.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPointer>
#include <QStyleOptionButton>

namespace {

// A bitmap button as Qt's own push button interface presents it (name
// without the access-letter mark, the letter as its key binding, a press
// action), except that "default" means the button Enter presses now.
class BitBtnAccessible : public QAccessibleWidget {
public:
    explicit BitBtnAccessible(TBitBtn* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            if (!button()->accessibleName().isEmpty())
                return button()->accessibleName();
            return WithoutAccessMark(button()->text());
        case QAccessible::Accelerator:
            return QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.defaultButton = button()->isActive();
        state.pressed = button()->isDown();
        state.busy = ProgramBusy();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << pressAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        // Held, as a click would be, while a long command works.
        if (name == pressAction() && button()->isEnabled())
            RunWhenFree([pressed = QPointer<TBitBtn>(button())] {
                if (pressed && pressed->isEnabled())
                    pressed->click();
            });
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction()) {
            const QString letter = text(QAccessible::Accelerator);
            return letter.isEmpty() ? QStringList() : QStringList{letter};
        }
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    TBitBtn* button() const { return static_cast<TBitBtn*>(widget()); }
};

QAccessibleInterface* BitBtnFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TBitBtn") && object && object->isWidgetType())
        return new BitBtnAccessible(static_cast<TBitBtn*>(object));
    return nullptr;
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent)
    : QPushButton(parent)
{
    // A screen reader must hear "default" on the active button, not on Qt's.
    InstallAccessibleFactory<BitBtnFactory>();

    SetUpGlyphButton(*this);
}

void TBitBtn::setGlyph(const QString& name)
{
    glyph_ = name;
    ShowGlyph(*this, name);
}

void TBitBtn::setActive(bool active)
{
    if (active_ == active)
        return;
    active_ = active;
    update();
    AnnounceDefaultButtonChange(*this);
}

void TBitBtn::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // The focus rectangle belongs to the active button, which need not be
    // the focused one (Enter in the number field presses the default button).
    if (active_) {
        option.state |= QStyle::State_HasFocus;
        option.features |= QStyleOptionButton::DefaultButton;
    } else {
        option.state &= ~QStyle::State_HasFocus;
        option.features &= ~QStyleOptionButton::DefaultButton;
    }
    PaintGlyphButton(*this, option, active_);
}
