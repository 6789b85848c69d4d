// SPDX-License-Identifier: MIT
#include "CreateMainForm.h"
#include "TestSupport.h"
#include "LLZEPDRV/LLZEPDRV.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/HelpForm.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/TechForm.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>

namespace {

// The program as it starts: the page built, shown, and the loop running.
class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
        sup = form->findChild<TSetupSupporter *>(QStringLiteral("SetSup"));
        ASSERT_NE(sup, nullptr);
    }

    void TearDown() override { TApplication::Instance()->OnIdle = nullptr; }

    // A loop that waits for events, so that idle moments come.
    static void run(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    TMenuItem *menuItem(const char *name) const { return form->findChild<TMenuItem *>(QLatin1String(name)); }

    std::unique_ptr<TMainForm> form;
    TSetupSupporter *sup = nullptr;
};

TEST_F(Startup, ThePageCarriesTheSupportersSettings)
{
    EXPECT_EQ(sup->CompanyName(), QStringLiteral("Quilon"));
    EXPECT_EQ(sup->CardNameA(), QStringLiteral("QX-7720"));
    EXPECT_EQ(sup->CardNameB(), QStringLiteral("QX-7720"));
    EXPECT_EQ(sup->CallHow(), QStringLiteral("between 8 am and 5 pm Pacific Time at 1-800-555-0134"));
    EXPECT_TRUE(sup->ChangeButtons());
    EXPECT_FALSE(sup->UseCardNameB());
    EXPECT_FALSE(sup->MultiPort());
    EXPECT_EQ(sup->Channels(), 8);
    EXPECT_TRUE(sup->bSeries());
    EXPECT_FALSE(sup->OnGetCardString);
    EXPECT_FALSE(sup->OnGetCalibString);
    EXPECT_FALSE(sup->OnBeginCalib());
}

TEST_F(Startup, TheHelpOpensOnceAndTheHelpMenuShowsBothWindows)
{
    // Until the first idle moment the Help commands have nothing to show.
    menuItem("Howtousethisprogram1")->Click();
    EXPECT_EQ(sup->HelpForm(), nullptr);

    run(50);
    ASSERT_NE(sup->HelpForm(), nullptr);
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QStringLiteral("QX-7720 Series Settings Program"));
    EXPECT_SOON(sup->HelpForm()->isVisible());
    THelpForm *help = sup->HelpForm();
    help->Close();
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(form->findChild<TBoardHighlight *>(QStringLiteral("BaseHighlight"))->Lit())
        << "the close box only hides the window";
    run(250);
    EXPECT_FALSE(help->isVisible()) << "shown by itself once only";

    menuItem("Howtousethisprogram1")->Click();
    EXPECT_TRUE(help->isVisible());
    menuItem("TechnicalSupport1")->Click();
    TTechForm *tech = sup->TechForm();
    EXPECT_TRUE(tech->isVisible());
    const QPoint where = tech->pos();
    menuItem("TechnicalSupport1")->Click();
    EXPECT_EQ(tech->pos(), where) << "a shown window only comes to the front";
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        windows += qobject_cast<TTechForm *>(w) != nullptr;
    EXPECT_EQ(windows, 1);
    tech->CloseButton->Click();
    EXPECT_FALSE(tech->isVisible());
}

// The page asks for no card list: the driver stays untouched although a
// complete one could be found (this room's tests run with one on the
// library search path).
TEST_F(Startup, TheProgramNeverLoadsTheDriver)
{
    ASSERT_NE(std::getenv("LD_LIBRARY_PATH"), nullptr);
    run(250);
    ASSERT_NE(sup->HelpForm(), nullptr);
    EXPECT_EQ(sup->PCIForm(), nullptr);
    EXPECT_EQ(menuItem("DisplayPCI"), nullptr);
    EXPECT_EQ(LLZEPDRV::GetNumCards, nullptr);
    EXPECT_EQ(dlopen("libZEPDRV.so", RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library is not in the process";
    // It could have been: the search path leads to it.
    void *driver = dlopen("libZEPDRV.so", RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(driver, nullptr) << dlerror();
    if (driver)
        dlclose(driver);
}

// Enter, Escape and the button itself all press Start: the window hides
// and the tour opens the first circle's popup pinned.
TEST_F(Startup, StartHidesTheHelpAndBeginsTheTour)
{
    run(50);
    EXPECT_SOON(sup->HelpForm()->isVisible());
    THelpForm *help = sup->HelpForm();
    auto *base = form->findChild<TBoardHighlight *>(QStringLiteral("BaseHighlight"));
    // After a resize the window still finds the board image, and the
    // button stays centred at the bottom.
    help->setClientWidth(help->ClientWidth() + 100);
    help->setClientHeight(help->ClientHeight() + 40);
    QCoreApplication::processEvents();
    EXPECT_LE(std::abs(help->StartButton->geometry().center().x() - help->ClientWidth() / 2), 1);
    EXPECT_EQ(help->StartButton->Top() + help->StartButton->Height(), help->ClientHeight() - 8);

    help->activateWindow();
    EXPECT_SOON(QApplication::activeWindow() == help);
    QTest::keyClick(help, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    ASSERT_NE(base->Popup(), nullptr);
    EXPECT_TRUE(base->Popup()->isVisible());
    EXPECT_TRUE(base->Pinned());
    EXPECT_TRUE(menuItem("BaseAddress1")->Checked());
}

} // namespace
