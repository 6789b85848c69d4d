// SPDX-License-Identifier: MIT
#include "CreateMainForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Messages.h"
#include "template/MainForm.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test gets a fresh main form, shown and active, with the IRQ panel shown so that its list
// and jumpers take real clicks and focus; the unique_ptr deletes the form after the test.
class IRQSelector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = CreateMainForm();
        panel = form->findChild<TRadioPanel *>(QStringLiteral("IRQPanel"));
        combo = form->findChild<TComboBox *>(QStringLiteral("IRQCombo"));
        form->Show();
        panel->show();
        // The window must be active, not just exposed, since tests move the focus into the list; a
        // failed ASSERT here ends SetUp and skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    TTwoJumper *jumper(int irq) const
    {
        // findChild yields nullptr when no child has that name, so closedIRQs asks only for the
        // IRQs it lists.
        return form->findChild<TTwoJumper *>(QStringLiteral("IRQJumper%1").arg(irq));
    }

    // The IRQs whose jumpers are closed.
    QList<int> closedIRQs() const
    {
        QList<int> irqs;
        // The eleven IRQs with jumpers, low to high, so the result is ascending; with only IRQ 9
        // closed it is {9}.
        for (int irq : {3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15})
            if (jumper(irq)->Closed())
                irqs.append(irq);
        return irqs;
    }

    // Chooses an item the way a person does: open the list, click the item.
    void choose(const QString &text)
    {
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        const QModelIndex index = view->model()->index(combo->findText(text), 0);
        // Items below the popup's visible rows, such as IRQ 15, need scrolling into view before
        // they have a rect to click.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        // The short wait lets the popup close and the selection handlers run before the caller
        // checks the list and jumpers.
        QTest::qWait(10);
    }

    // The notification the application sends when the focus comes into
    // the panel from outside it; the keyboard tests move the real focus.
    void focusOutAndBack() { SendMessage(panel, Messages::CM_ENTER); }

    std::unique_ptr<TMainForm> form;
    TRadioPanel *panel;
    TComboBox *combo;
};

// At the start only the IRQ 5 jumper is closed, and the list shows the same on first entry.
TEST_F(IRQSelector, FirstEntryShowsIRQ5AsTheJumpersDo)
{
    combo->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQ 5"));
    EXPECT_EQ(closedIRQs(), QList<int>{5});
}

TEST_F(IRQSelector, ChoosingAnIRQClosesOnlyItsJumper)
{
    // Each row is an item chosen in turn and the jumpers expected closed after it; "IRQs Disabled"
    // closes none.
    const struct { const char *item; QList<int> closed; } rows[] = {
        {"IRQ 9", {9}}, {"IRQ 15", {15}}, {"IRQ 3", {3}}, {"IRQs Disabled", {}}, {"IRQ 12", {12}},
    };
    for (const auto &row : rows) {
        choose(QLatin1String(row.item));
        EXPECT_EQ(combo->currentText(), QLatin1String(row.item));
        EXPECT_EQ(closedIRQs(), row.closed) << row.item;
    }
    // Tag counts from the right in IRQ order 3, 4, 5, 6, 7, 9, so IRQ 9 has Tag 6.
    EXPECT_EQ(jumper(9)->Tag(), 6) << "IRQ 9 is the sixth jumper from the right";
}

TEST_F(IRQSelector, ClickingJumpersSelectsTheirIRQ)
{
    // A click toggles: the first closes 15 and opens 5, the second opens 15 again and leaves none
    // closed.
    QTest::mouseClick(jumper(15), Qt::LeftButton);
    EXPECT_EQ(closedIRQs(), QList<int>{15});
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQ 15"));

    QTest::mouseClick(jumper(15), Qt::LeftButton);
    EXPECT_EQ(closedIRQs(), QList<int>{});
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQs Disabled"));

    QTest::mouseClick(jumper(4), Qt::LeftButton);
    EXPECT_EQ(closedIRQs(), QList<int>{4});
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQ 4"));
}

TEST_F(IRQSelector, ASelectionSetByTheProgramRaisesNoChange)
{
    int changes = 0;
    const TNotifyEvent bound = combo->OnChange;
    // The wrapper counts each call and still runs the original handler, so a change would also
    // reach the jumpers.
    combo->OnChange = [&](QObject *sender) {
        ++changes;
        bound(sender);
    };
    // A selection set from code must not raise OnChange, so the jumpers stay at IRQ 5.
    combo->setItemIndex(7);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(closedIRQs(), QList<int>{5});
}

// Coming back to the list shows the IRQ the jumpers select, "IRQs Disabled"
// when none is installed, whatever the list showed before; the jumpers stay.
TEST_F(IRQSelector, ReenteringThePanelShowsTheJumpersIrq)
{
    choose(QStringLiteral("IRQ 9"));
    // setItemIndex puts the list out of step with the jumpers without running the handlers;
    // re-entry must undo that.
    combo->setItemIndex(3);
    focusOutAndBack();
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQ 9"));
    EXPECT_EQ(closedIRQs(), QList<int>{9});

    QTest::mouseClick(jumper(9), Qt::LeftButton);
    combo->setItemIndex(3);
    focusOutAndBack();
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQs Disabled"));
    EXPECT_EQ(closedIRQs(), QList<int>{});
}

TEST_F(IRQSelector, AClickFromAnythingButAJumperIsATypeCastFailure)
{
    // Given the list as sender instead of a jumper, the handler throws and leaves the jumpers as
    // they were.
    EXPECT_THROW(form->IRQJumperClick(combo), std::runtime_error);
    EXPECT_EQ(closedIRQs(), QList<int>{5});
}

} // namespace
