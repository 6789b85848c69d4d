// SPDX-License-Identifier: MIT
#include "AccessibleEventLog.h"
#include "CreateMainForm.h"
#include "SetupCtrls/Accessible.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/MenuItem.h"
#include "platform/Mouse.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The real page, worked from the keys, for what Orca reads of it: the
// accessible texts and the events that make it speak.
class ScreenReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
        // No popup opens under a cursor that happens to sit on a circle.
        Mouse::SetCursorPosOverride(QPoint(-1000, -1000));
    }

    void TearDown() override { Mouse::SetCursorPosOverride(std::nullopt); }

    // Chooses the Settings entry so captioned and waits for its popup to
    // hold the focus.
    TPopupForm *open(const char *caption)
    {
        for (TMenuItem *item : form->findChildren<TMenuItem *>()) {
            if (item->Caption() == QLatin1String(caption) && item->Parent()
                && item->Parent()->Caption() == QLatin1String("&Settings"))
                item->Click();
        }
        TPopupForm *popup = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                popup = qobject_cast<TPopupForm *>(ActiveWindow());
                return popup && QApplication::focusWidget()
                    && popup->windowTitle() == TBoardHighlight::StripAmpersands(QLatin1String(caption));
            },
            SoonCeilingMs))
            << caption << " did not open";
        return popup;
    }

    static void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, k, modifiers);
    }

    template <class T>
    T *find(const char *name) const
    {
        T *found = form->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QString said(QObject *object, QAccessible::Text t)
    {
        return QAccessible::queryAccessibleInterface(object)->text(t);
    }

    // The jumpers of the page whose description tells the keys.
    QStringList hinted() const
    {
        QStringList names;
        for (TTwoJumper *j : form->findChildren<TTwoJumper *>()) {
            if (said(j, QAccessible::Description) == KeysHint())
                names << j->objectName();
        }
        return names;
    }

    std::unique_ptr<TMainForm> form;
    TAccessibleEventLog events;
};

TEST_F(ScreenReader, EachJumperGroupIsNamedAfterItsGroup)
{
    const struct {
        const char *panel;
        const char *name;
    } rows[] = {{"BasePanel", "Base address jumpers"}, {"IRQPanel", "IRQ jumpers"}, {"filterPanel", "Filter jumpers"}};
    for (const auto &row : rows)
        EXPECT_EQ(said(find<TRadioPanel>(row.panel), QAccessible::Name), QLatin1String(row.name)) << row.panel;
}

// The hint is read with the jumper the focus comes in on, and no more as
// the keys move on; each new entry reads it once again.
TEST_F(ScreenReader, TheKeyHintIsToldOncePerEntry)
{
    open("&Base Address");
    EXPECT_EQ(hinted(), QStringList{QStringLiteral("BaseJumper3")}) << "the first installed jumper, entered on";
    auto *a3 = find<TTwoJumper>("BaseJumper3");
    ASSERT_FALSE(events.Of(QAccessible::DescriptionChanged, a3).isEmpty()) << "its new description is told";
    EXPECT_EQ(events.Of(QAccessible::DescriptionChanged, a3).last().Text, KeysHint());
    key(Qt::Key_Right);
    EXPECT_EQ(hinted(), QStringList());
    EXPECT_EQ(events.Of(QAccessible::DescriptionChanged, a3).last().Text, QString()) << "and its loss";
    key(Qt::Key_Right);
    key(Qt::Key_Left);
    EXPECT_EQ(hinted(), QStringList()) << "coming back to A3 within the entry";
    // Out to the edit box and back with Ctrl+Up: a new entry, on the first
    // installed jumper again.
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), find<QWidget>("BaseEdit"));
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(hinted(), QStringList{QStringLiteral("BaseJumper3")});
    // A click is a move on, and works as before.
    QTest::mouseClick(find<TTwoJumper>("BaseJumper9"), Qt::LeftButton);
    EXPECT_EQ(hinted(), QStringList());
    EXPECT_TRUE(find<TTwoJumper>("BaseJumper9")->Closed());
    EXPECT_EQ(find<TEdit>("BaseEdit")->text(), QStringLiteral("100"));
}

// What the feedback label shows beside the box is the box's description,
// each change told; the label itself shows what it always showed.
TEST_F(ScreenReader, TheBaseFeedbackIsToldAsTheBoxDescription)
{
    open("&Base Address");
    auto *edit = find<TEdit>("BaseEdit");
    auto *feedback = find<TLabel>("BaseLabelFeedback");
    const struct {
        const char *typed;
        const char *label;
        const char *description;
    } rows[] = {
        {"2A5", "2A0", "The jumpers give 2A0"},
        {"300", "", "The jumpers give the address typed"},
        {"1300", "300", "The jumpers give 300"},
        {"7", "0", "The jumpers give 0"},
        {"0x1", "0", "Not an address in hex"},
        {"3a0", "", "The jumpers give the address typed"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        events.Entries.clear();
        QTest::keyClicks(edit, QLatin1String(row.typed));
        EXPECT_EQ(feedback->Caption(), QLatin1String(row.label));
        EXPECT_EQ(said(edit, QAccessible::Description), QLatin1String(row.description));
        const auto told = events.Of(QAccessible::DescriptionChanged, edit);
        ASSERT_FALSE(told.isEmpty());
        EXPECT_EQ(told.last().Text, QLatin1String(row.description));
        EXPECT_EQ(said(edit, QAccessible::Name), QStringLiteral("Base address (hex)")) << "the name stays";
    }
    // The mouse alone: A9 clicked in on 3A0 sets 1A0, the feedback clears.
    QTest::mouseClick(find<TTwoJumper>("BaseJumper9"), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("1A0"));
    EXPECT_EQ(feedback->Caption(), QString());
    EXPECT_EQ(said(edit, QAccessible::Description), QStringLiteral("The jumpers give the address typed"));
}

// Tabbed into, the list reads its choice as its text; each choice from the
// keys is told as its active item, and the jumpers follow as before.
TEST_F(ScreenReader, TheIrqListTellsItsChoiceOnFocusAndOnChange)
{
    open("&IRQ");
    auto *combo = find<TComboBox>("IRQCombo");
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(combo)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("IRQ 5"));
    EXPECT_EQ(said(combo, QAccessible::Name), QStringLiteral("IRQ"));
    for (const char *irq : {"IRQ 6", "IRQ 7"}) {
        events.Entries.clear();
        key(Qt::Key_Down);
        const auto told = events.Of(QAccessible::ActiveDescendantChanged, combo);
        ASSERT_EQ(told.size(), 1) << irq;
        EXPECT_EQ(told.first().Text, QLatin1String(irq));
        EXPECT_EQ(combo->currentText(), QLatin1String(irq));
    }
    EXPECT_TRUE(find<TTwoJumper>("IRQJumper7")->Closed());
    EXPECT_FALSE(find<TTwoJumper>("IRQJumper5")->Closed());
    // The mouse alone: a jumper clicked sets the list, which tells nothing.
    events.Entries.clear();
    QTest::mouseClick(find<TTwoJumper>("IRQJumper9"), Qt::LeftButton);
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQ 9"));
    EXPECT_TRUE(events.Of(QAccessible::ActiveDescendantChanged, combo).isEmpty());
}

} // namespace
