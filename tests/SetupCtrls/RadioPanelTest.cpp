// SPDX-License-Identifier: MIT
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/Label.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks TRadioPanel alone and with jumpers: its starting state and plain rendering, the radio
// rule that keeps one directly owned TTwoJumper closed when RadioEnabled is set, and FinalAnchors
// taking effect only through SetInPopup. The RadioRule fixture builds a shown panel with three
// jumpers and a label as direct children. Its watch() feeds the panel's OnRadioChange and each
// jumper's OnClick into one shared list, so a test can check both the order of the two events and
// the sender each carries. Tests call watch() after their setup steps, so only events from the
// click under test are in the list.
TEST(RadioPanel, StartsHiddenWithoutBevelOrCaption)
{
    TRadioPanel panel;
    EXPECT_EQ(panel.size(), QSize(194, 100));
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(panel.BevelOuter(), Vcl::bvNone);
    EXPECT_EQ(panel.BevelInner(), Vcl::bvNone);
    EXPECT_EQ(panel.MemoHeight(), 58);
    EXPECT_EQ(panel.Anchors(), Vcl::DefaultAnchors);
    EXPECT_EQ(panel.FinalAnchors(), Vcl::DefaultAnchors);
    EXPECT_FALSE(panel.RadioEnabled());
    EXPECT_TRUE(panel.Lines().isEmpty());
    EXPECT_EQ(panel.Color(), Colors::clBtnFace);
    // No caption, no bevel: every pixel is the panel's colour.
    const QImage image = Render(&panel);
    // The panel is 194x100; clipping one pixel off each edge gives 192x98 and leaves the outer row
    // and column out of the check. The lambda builds the expected image of that size, filled with
    // clBtnFace.
    EXPECT_EQ(image.copy(1, 1, 192, 98), [] {
        QImage plain(192, 98, QImage::Format_RGB32);
        plain.fill(ColorToQColor(Colors::clBtnFace));
        return plain;
    }());
}

class RadioRule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Radio behaviour is on before the jumpers exist; WithoutRadioEnabledAClickOnlyToggles
        // switches it off again before calling watch().
        panel.setRadioEnabled(true);
        // The reference to the pointer writes each new jumper back into the array, and the panel
        // is each jumper's parent.
        for (auto *&j : jumpers)
            j = new TTwoJumper(&panel);
        // A child that is not a jumper; the first test checks that its caption is left as it was
        // by the radio update.
        label = new TLabel(&panel);
        label->setCaption(QStringLiteral("IRQ"));
        panel.show();
    }

    // The order in which the panel's event and the jumper's own click
    // event arrive, with their senders.
    void watch()
    {
        // Both handlers append to the same list, so its order is the order in which the events
        // fired.
        panel.OnRadioChange = [this](QObject *s) { events.append({"radio", s}); };
        for (TTwoJumper *j : jumpers)
            j->OnClick = [this](QObject *s) { events.append({"click", s}); };
    }

    // Closed state of each jumper in array order, for comparing with a QList literal.
    QList<bool> states() const
    {
        QList<bool> s;
        for (TTwoJumper *j : jumpers)
            s.append(j->Closed());
        return s;
    }

    TRadioPanel panel;
    TTwoJumper *jumpers[3];
    TLabel *label;
    // Each entry pairs the event kind, "radio" or "click", with the sender passed to the handler.
    QList<std::pair<QString, QObject *>> events;
};

TEST_F(RadioRule, ClickOnAnotherJumperSwitchesAndReportsTheJumper)
{
    // Jumper 0 starts closed. Clicking jumper 2 opens it and closes jumper 2, and the panel's
    // radio event comes before the jumper's own click, with both naming jumper 2.
    jumpers[0]->setClosed(true);
    watch();
    QTest::mouseClick(jumpers[2], Qt::LeftButton);
    EXPECT_EQ(states(), (QList<bool>{false, false, true}));
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0], std::make_pair(QStringLiteral("radio"), static_cast<QObject *>(jumpers[2])));
    EXPECT_EQ(events[1], std::make_pair(QStringLiteral("click"), static_cast<QObject *>(jumpers[2])));
    EXPECT_EQ(label->Caption(), QStringLiteral("IRQ"));
}

TEST_F(RadioRule, ClickOnTheClosedJumperKeepsItClosedAndStillReports)
{
    // Clicking the jumper that is already closed leaves it closed, yet both events still fire.
    jumpers[1]->setClosed(true);
    watch();
    QTest::mouseClick(jumpers[1], Qt::LeftButton);
    EXPECT_EQ(states(), (QList<bool>{false, true, false}));
    EXPECT_EQ(events.size(), 2);
    EXPECT_EQ(events.value(0).first, QStringLiteral("radio"));
}

TEST_F(RadioRule, FirstSelectionDoesNotReport)
{
    // No jumper is closed before the click, so only the jumper's click is reported.
    watch();
    QTest::mouseClick(jumpers[0], Qt::LeftButton);
    EXPECT_EQ(states(), (QList<bool>{true, false, false}));
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].first, QStringLiteral("click"));
}

TEST_F(RadioRule, WithoutRadioEnabledAClickOnlyToggles)
{
    // With the rule off, clicking jumper 1 closes it while jumper 0 stays closed: two are closed
    // at once, and only the click event fires.
    panel.setRadioEnabled(false);
    jumpers[0]->setClosed(true);
    watch();
    QTest::mouseClick(jumpers[1], Qt::LeftButton);
    EXPECT_EQ(states(), (QList<bool>{true, true, false}));
    EXPECT_EQ(events.size(), 1);
}

TEST_F(RadioRule, JumpersInNestedContainersAreLeftAlone)
{
    // The nested jumper's parent is a plain widget inside the panel, so it is not a direct child.
    // UpdateRadio(jumpers[0]) closes jumper 0 and leaves the nested jumper closed.
    auto *inner = new QWidget(&panel);
    auto *nested = new TTwoJumper(inner);
    nested->setClosed(true);
    panel.UpdateRadio(jumpers[0]);
    EXPECT_TRUE(nested->Closed());
    EXPECT_EQ(states(), (QList<bool>{true, false, false}));
}

TEST(RadioPanel, FinalAnchorsApplyOnlyOnceInItsPopup)
{
    // The host gives the panel a parent with room to lay it out.
    QWidget host;
    host.resize(300, 200);
    auto *panel = new TRadioPanel(&host);
    const Vcl::TAnchors all = Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom;
    // Before SetInPopup, FinalAnchors is only stored and Anchors keeps its default. After
    // SetInPopup, each new FinalAnchors value is applied at once.
    panel->setFinalAnchors(all);
    EXPECT_EQ(panel->Anchors(), Vcl::DefaultAnchors);
    panel->SetInPopup();
    EXPECT_EQ(panel->Anchors(), all);
    panel->setFinalAnchors(Vcl::akLeft | Vcl::akRight);
    EXPECT_EQ(panel->Anchors(), Vcl::akLeft | Vcl::akRight);
}

} // namespace
