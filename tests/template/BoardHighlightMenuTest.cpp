// SPDX-License-Identifier: MIT
#include "BoardHighlightFixture.h"
#include "platform/Button.h"

#include <QComboBox>

namespace {

TEST_F(Hover, TheMenuBarListsTheCirclesInPageOrder)
{
    TMainMenu *menu = form->Menu();
    QStringList top;
    for (int i = 0; i < menu->Count(); ++i)
        top.append(menu->Items(i)->Caption());
    EXPECT_EQ(top, (QStringList{"&File", "&Settings", "&Options", "&Help"}));
    const TMenuItem *settings = menu->Items(1);
    ASSERT_EQ(settings->Count(), 3) << "one entry for the two Filters circles";
    EXPECT_EQ(settings->Items(0)->Caption(), QStringLiteral("&Base Address"));
    EXPECT_EQ(settings->Items(1)->Caption(), QStringLiteral("&IRQ"));
    EXPECT_EQ(settings->Items(2)->Caption(), QStringLiteral("Filters"));
    EXPECT_EQ(settings->objectName(), QStringLiteral("Settings1"));
    EXPECT_EQ(menu->Items(2)->objectName(), QStringLiteral("Options1"));
    const QStringList names = {settings->Items(0)->objectName(), settings->Items(1)->objectName(),
                               settings->Items(2)->objectName(), menu->Items(2)->Items(0)->objectName(),
                               menu->Items(2)->Items(1)->objectName()};
    EXPECT_EQ(names, (QStringList{"BaseAddress1", "IRQ1", "Filters1", "Port0Header1", "Port1Header1"}));
}

TEST_F(Hover, TheMenuOpensPinnedClosesAndWalks)
{
    // The Filters entry is filterHighLight2's, first on the page; the group's
    // popup is built by filterHighLight1, entered first.
    TBoardHighlight *filterOwner = marker("filterHighLight1");
    park();
    enter(filterOwner);
    leave(filterOwner);
    ASSERT_NE(filterOwner->Popup(), nullptr);

    TMenuItem *irq = entry(QStringLiteral("&Settings"), QStringLiteral("&IRQ"));
    ASSERT_NE(irq, nullptr);
    irq->Click();
    TBoardHighlight *irqMarker = marker("IRQHighlight");
    ASSERT_NE(irqMarker->Popup(), nullptr);
    EXPECT_TRUE(irqMarker->Popup()->isVisible());
    EXPECT_TRUE(irqMarker->Pinned());
    EXPECT_TRUE(irq->Checked());

    // Next walks to Filters; Next again wraps to Base Address, Previous back.
    irqMarker->Popup()->findChild<TButton *>(QStringLiteral("NextButton"))->Click();
    EXPECT_FALSE(irqMarker->Popup()->isVisible());
    EXPECT_FALSE(irq->Checked());
    TMenuItem *filters = entry(QStringLiteral("&Settings"), QStringLiteral("Filters"));
    EXPECT_TRUE(filters->Checked());
    TPopupForm *filterPopup = nullptr;
    for (TPopupForm *p : popups())
        if (p->Caption() == QStringLiteral("Filters"))
            filterPopup = p;
    ASSERT_NE(filterPopup, nullptr);
    EXPECT_TRUE(filterPopup->isVisible());
    filterPopup->findChild<TButton *>(QStringLiteral("NextButton"))->Click();
    TBoardHighlight *base = marker("BaseHighlight");
    ASSERT_NE(base->Popup(), nullptr);
    EXPECT_TRUE(base->Popup()->isVisible()) << "wrapped around to the first entry";
    base->Popup()->findChild<TButton *>(QStringLiteral("PreviousButton"))->Click();
    EXPECT_TRUE(filterPopup->isVisible()) << "and back to the last";

    // A checked entry closes its popup, also when another member owns it.
    ASSERT_EQ(filterPopup, filterOwner->Popup());
    ASSERT_EQ(filters->OnClick.Object(), marker("filterHighLight2"));
    ASSERT_EQ(marker("filterHighLight2")->Popup(), nullptr);
    filters->Click();
    EXPECT_FALSE(filterPopup->isVisible());
    EXPECT_FALSE(filters->Checked());

    // A single-entry category reopens its own popup: a calibration circle
    // added to the page is alone in its category.
    auto *solo = new TBoardHighlight(image);
    solo->setTitle(QStringLiteral("Solo"));
    solo->setHighlightType(TBoardHighlight::htCalibration);
    solo->SetBounds(10, 10, 30, 30);
    solo->show();
    solo->repaint();
    TMenuItem *soloEntry = entry(QStringLiteral("&Calibration"), QStringLiteral("Solo"));
    ASSERT_NE(soloEntry, nullptr);
    park();
    enter(solo);
    ASSERT_NE(solo->Popup(), nullptr);
    over(solo->Popup());
    leave(solo);
    ASSERT_TRUE(solo->Popup()->FCloseOnLeave);
    solo->Popup()->findChild<TButton *>(QStringLiteral("NextButton"))->Click();
    EXPECT_TRUE(solo->Popup()->isVisible());
    EXPECT_TRUE(solo->Pinned());
    EXPECT_TRUE(soloEntry->Checked());
    EXPECT_FALSE(solo->Popup()->FCloseOnLeave) << "closed and opened again";
    solo->Popup()->findChild<TButton *>(QStringLiteral("DoneButton"))->Click();
    EXPECT_FALSE(solo->Popup()->isVisible());
    EXPECT_FALSE(soloEntry->Checked());
}

// Opened pinned from the menu, the panel keeps the focus it was given, so
// the IRQ list shows the IRQ the jumpers select from the panel's entry.
TEST_F(Hover, APopupOpenedFromTheMenuFocusesItsPanel)
{
    entry(QStringLiteral("&Settings"), QStringLiteral("&IRQ"))->Click();
    TBoardHighlight *irq = marker("IRQHighlight");
    ASSERT_NE(irq->Popup(), nullptr);
    QWidget *panel = form->findChild<QWidget *>(QStringLiteral("IRQPanel"));
    ASSERT_TRUE(becomesActive(irq->Popup()));
    EXPECT_EQ(irq->Popup()->focusWidget(), panel);
    EXPECT_EQ(form->findChild<QComboBox *>(QStringLiteral("IRQCombo"))->currentText(), QStringLiteral("IRQ 5"));
}

TEST_F(Hover, TheTourOpensTheFirstCirclesPopupPinnedWhereverTheMouseIs)
{
    park();
    SendMessage(image, Messages::WM_STARTTOUR, 0, 0);
    TBoardHighlight *base = marker("BaseHighlight");
    ASSERT_NE(base->Popup(), nullptr);
    EXPECT_TRUE(base->Popup()->isVisible());
    EXPECT_TRUE(base->Pinned());
    EXPECT_TRUE(base->Lit());
    EXPECT_TRUE(entry(QStringLiteral("&Settings"), QStringLiteral("&Base Address"))->Checked());
    ASSERT_TRUE(QTest::qWaitFor([base] { return base->PopupActive(); }, 5000));
    ASSERT_TRUE(becomesActive(base->Popup()));
    // Again, with the popup open and pinned: nothing changes but the focus,
    // which the popup takes back.
    form->BringToFront();
    ASSERT_TRUE(becomesActive(form.get()));
    SendMessage(image, Messages::WM_STARTTOUR, 0, 0);
    EXPECT_TRUE(base->Popup()->isVisible());
    EXPECT_TRUE(base->Pinned());
    EXPECT_EQ(popups().size(), 1);
    ASSERT_TRUE(becomesActive(base->Popup()));
}

} // namespace
