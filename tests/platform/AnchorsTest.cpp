// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/Label.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Anchors, AControlPlacedAfterItsHiddenParentGrewKeepsItsPlace)
{
    // Qt tells a hidden parent of its new size only when it shows; by then
    // the right-anchored button was placed for the new size already.
    QWidget parent;
    parent.resize(200, 100);
    auto *early = new TButton(&parent);
    // Right edge at 136 + 58 = 194, so 6 short of the width of 200.
    early->SetBounds(136, 10, 58, 25);
    early->setAnchors(Vcl::akRight | Vcl::akTop);
    // Still hidden, so the button does not yet hear of the extra 100.
    parent.resize(300, 100);
    auto *late = new TButton(&parent);
    // Already 6 from the new right edge: 300 - 236 - 58 = 6; after the show it must not be moved
    // by those 100 again.
    late->SetBounds(236, 40, 58, 25);
    late->setAnchors(Vcl::akRight | Vcl::akTop);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_EQ(early->geometry(), QRect(236, 10, 58, 25)) << "6 from the right edge, as placed";
    EXPECT_EQ(late->geometry(), QRect(236, 40, 58, 25)) << "placed for the new width";
}

TEST(Label, AlignedToTheTopItSpansItsParentAndFollowsItsResizes)
{
    QWidget parent;
    parent.resize(300, 200);
    auto *header = new TLabel(&parent);
    header->setCaption(QStringLiteral("Header"));
    header->setAlign(Vcl::alTop);
    auto *second = new TLabel(&parent);
    second->setCaption(QStringLiteral("Second"));
    second->setAlign(Vcl::alTop);
    // An alTop label takes its height from its font and its width from its parent.
    const int height = header->fontMetrics().height();
    EXPECT_EQ(header->geometry(), QRect(0, 0, 300, height));
    EXPECT_EQ(second->geometry(), QRect(0, height, 300, second->fontMetrics().height())) << "stacked below";

    QFont big = header->font();
    big.setPointSize(big.pointSize() * 2);
    // A font change alone re-lays out both labels; nothing is shown yet, and the second label
    // follows the first label's new height.
    header->setFont(big);
    const int bigHeight = header->fontMetrics().height();
    EXPECT_EQ(header->geometry(), QRect(0, 0, 300, bigHeight)) << "height from the font";
    EXPECT_EQ(second->y(), bigHeight);

    parent.resize(420, 200);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_EQ(header->width(), 420);
    // Checked with no events processed, so the visible parent's resize must reach the label at
    // once.
    parent.resize(380, 200);
    EXPECT_EQ(header->width(), 380);
}

TEST(Label, AlignedToTheTopOfAHiddenFormItTakesTheClientWidthAtOnce)
{
    TForm form;
    auto *header = new TLabel;
    header->setAlign(Vcl::alTop);
    header->setParent(form.ClientArea());
    // The form is never shown, yet the label follows the client width straight away.
    form.setClientWidth(500);
    EXPECT_EQ(header->geometry(), QRect(0, 0, 500, header->fontMetrics().height()));
}

} // namespace
