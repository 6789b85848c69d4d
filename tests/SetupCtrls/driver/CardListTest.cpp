// SPDX-License-Identifier: MIT
#include "LLZEPDRV/LLZEPDRV.h"
#include "SetupCtrls/PCIForm.h"
#include "SetupCtrls/Register.h"
#include "SetupCtrls/SetupSupporter.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Form.h"
#include "platform/MainMenu.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/page/PageReader.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

// Each suite runs in a process of its own whose LD_LIBRARY_PATH leads to
// its stand-in driver (see CMakeLists.txt): CompleteDriver, PartialDriver
// (no GetNumCards), TruncatedDriver (no RelOutPortDWord, three cards) or
// NoDriver.

namespace {

// A card page that lists the installed cards.
class TCardPage : public TForm
{
    Q_OBJECT

public:
    // The card strings served by index; QStringList::value gives an empty string for an index past
    // the end.
    QStringList Texts;
    // Every index the supporter asked for, in order, so tests can check exactly which cards were
    // queried.
    QList<int> Asked;

public slots:
    // Handler that the page text names as the supporter's OnGetCardString; it logs the index
    // before answering.
    QString SetSupGetCardString(QObject *, int CardIndex)
    {
        Asked << CardIndex;
        return Texts.value(CardIndex);
    }
    // Empty handler for the Exit1 item named in the page text.
    void Exit1Click(QObject *) {}
};

// Page text: the first menu item is captioned 'File' without the ampersand, so tests can show that
// only the item captioned exactly &File, File1 at index 1, gets the new entry.
const char *const CardPage = R"(object CardPage: TCardPage
  Width = 400
  Height = 300
  Menu = MainMenu1
  object MainMenu1: TMainMenu
    object Edit1: TMenuItem
      Caption = 'File'
    end
    object File1: TMenuItem
      Caption = '&File'
      object Exit1: TMenuItem
        Caption = '&Exit'
        OnClick = Exit1Click
      end
    end
  end
  object SetSup: TSetupSupporter
    CompanyName = 'Quilon'
    CardNameA = 'AD-16'
    OnGetCardString = SetSupGetCardString
  end
end
)";

// The same page on a main window without a main menu.
QString menulessCardPage()
{
    QString text = QString::fromLatin1(CardPage);
    text.remove(QStringLiteral("  Menu = MainMenu1\n"));
    // The lazy .*?, with dot matching newlines, stops at the first line that is exactly two spaces
    // and end, which closes MainMenu1 because the nested ends are indented further.
    text.remove(QRegularExpression(QStringLiteral("  object MainMenu1: TMainMenu\n.*?\n  end\n"),
                                   QRegularExpression::DotMatchesEverythingOption));
    return text;
}

class CardList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char *scenario = std::getenv("ZEPDRV_SCENARIO");
        const std::string suite = ::testing::UnitTest::GetInstance()->current_test_suite()->name();
        ASSERT_TRUE(scenario && suite == scenario)
            << "run through ctest -R CardList, which gives each suite its driver";
        RegisterSetupCtrls();
        // Kept so TearDown can restore it, since freshPage makes each new page the main form.
        previousMain = TApplication::Instance()->MainForm();
        freshPage();
    }

    void TearDown() override { TApplication::Instance()->SetMainForm(previousMain); }

    // The page as the program starts it: the main window, shown.
    void freshPage(const QString &text = QString::fromLatin1(CardPage))
    {
        // Assigning a new page destroys the previous one, so sup is looked up again below.
        page = std::make_unique<TCardPage>();
        TPageReader::LoadFromText(page.get(), text, QStringLiteral("CardPage.page"));
        sup = page->findChild<TSetupSupporter *>(QStringLiteral("SetSup"));
        ASSERT_NE(sup, nullptr);
        TApplication::Instance()->SetMainForm(page.get());
        page->Show();
    }

    void build()
    {
        bool done = true;
        // The application is passed as the sender.
        sup->StartupIdle(TApplication::Instance(), done);
        ASSERT_NE(sup->PCIForm(), nullptr);
    }

    TMemo *memo() const { return sup->PCIForm()->PCIMemo; }

    // Items(1) is File1, because Edit1 comes first.
    TMenuItem *fileMenu() const { return page->Menu()->Items(1); }

    std::unique_ptr<TCardPage> page;
    TSetupSupporter *sup = nullptr;
    QWidget *previousMain = nullptr;
};

// What the stand-in driver's GetNumCards returns from now on.
void setNumCards(std::int32_t count)
{
    // RTLD_NOLOAD returns a handle only if the library is already in the process, so this does not
    // load a second copy; dlclose drops the reference this call took.
    void *driver = dlopen("libZEPDRV.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(driver, nullptr) << "the driver is loaded by the build";
    auto set = reinterpret_cast<void (*)(std::int32_t)>(dlsym(driver, "ZEPDRVTest_SetNumCards"));
    ASSERT_NE(set, nullptr);
    set(count);
    dlclose(driver);
}

using CompleteDriver = CardList;

// Cards with an empty text are left out of the memo; with none left, or a count of zero or below,
// the memo reads No Card Found and the header depends on bSeries. The page is asked once for each
// index below the count and not at all when the count is zero or below.
TEST_F(CompleteDriver, TheListShowsEveryCardWithAText)
{
    const struct {
        const char *name;
        int count;
        QStringList texts;
        bool series;
        QStringList memo;
        QString header;
    } cases[] = {
        {"three cards", 3, {"A", "B", "C"}, true, {"A", "B", "C"}, "AD-16 Series Settings Program"},
        {"the first without a text", 2, {"", "B"}, true, {"B"}, "AD-16 Series Settings Program"},
        {"every text empty", 2, {"", ""}, true, {"No Card Found"}, "No AD-16 Series Card Found"},
        {"no card", 0, {"A"}, true, {"No Card Found"}, "No AD-16 Series Card Found"},
        {"no card, not a series", 0, {"A"}, false, {"No Card Found"}, "No AD-16 Found"},
        {"a count below zero", -1, {"A"}, true, {"No Card Found"}, "No AD-16 Series Card Found"},
    };
    // The driver is bound by the first build and stays bound.
    LLZEPDRV::LoadDriverLibrary();
    ASSERT_TRUE(LLZEPDRV::DriverBound);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        freshPage();
        setNumCards(c.count);
        page->Texts = c.texts;
        sup->setProperty("bSeries", c.series);
        build();
        EXPECT_EQ(memo()->Lines(), c.memo);
        EXPECT_EQ(sup->HeaderLabel()->Caption(), c.header);
        QList<int> asked;
        for (int i = 0; i < c.count; ++i)
            asked << i;
        EXPECT_EQ(page->Asked, asked);
    }
}

TEST_F(CompleteDriver, TheWindowOpensAtOnceFittedAroundItsMemoAndButton)
{
    build();
    TPCIForm *pci = sup->PCIForm();
    EXPECT_TRUE(pci->isVisible());
    EXPECT_EQ(pci->Caption(), QStringLiteral("AD-16 Cards installed"));
    EXPECT_EQ(pci->FormStyle(), Vcl::fsStayOnTop);
    EXPECT_EQ(pci->Position(), Vcl::poDefaultPosOnly) << "where new windows go";
    EXPECT_EQ(Owner(pci), page.get());
    EXPECT_EQ(pci->ClientWidth(), 305);
    EXPECT_EQ(pci->ClientHeight(), 122);
    EXPECT_EQ(memo()->geometry(), QRect(0, 0, 305, 89));
    // 123 when placed in the 320-wide new window, 115 after fitting, and not
    // centred again.
    EXPECT_EQ(pci->CloseButton->geometry(), QRect(115, 97, 73, 25));
    EXPECT_EQ(pci->CloseButton->Caption(), QStringLiteral("Close"));
    EXPECT_TRUE(memo()->ReadOnly());
    EXPECT_EQ(memo()->font().family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(memo()->font().bold());
    EXPECT_EQ(memo()->font().pointSize(), 10);
    // The button comes first in the tab order.
    pci->activateWindow();
    // Focus arrives through the event loop, hence the SOON form of the check.
    EXPECT_EQ_SOON(QApplication::focusWidget(), static_cast<QWidget *>(pci->CloseButton));

    // The memo follows every edge, the button only the bottom.
    pci->setClientHeight(142);
    pci->setClientWidth(345);
    EXPECT_EQ(memo()->geometry(), QRect(0, 0, 345, 109));
    EXPECT_EQ(pci->CloseButton->y(), 117);

    // Close hides it; the File menu's entry shows it again.
    pci->CloseButton->Click();
    EXPECT_FALSE(pci->isVisible());
    TMenuItem *entry = fileMenu()->Items(0);
    EXPECT_EQ(entry->objectName(), QStringLiteral("DisplayPCI"));
    EXPECT_EQ(entry->Caption(), QStringLiteral("Display AD-16 Cards Installed"));
    EXPECT_EQ(Owner(entry), fileMenu());
    EXPECT_EQ(fileMenu()->Items(1)->Caption(), QStringLiteral("&Exit")) << "inserted above";
    EXPECT_EQ(page->Menu()->Items(0)->Count(), 0) << "only the item captioned exactly &File";
    entry->Click();
    EXPECT_TRUE(pci->isVisible());
}

TEST_F(CompleteDriver, WithoutAFileMenuTheWindowIsStillBuilt)
{
    // With no item captioned &File, no entry is added (the menu keeps its one item), but the help
    // text still mentions it.
    fileMenu()->setCaption(QStringLiteral("&Datei"));
    build();
    EXPECT_TRUE(sup->PCIForm()->isVisible());
    EXPECT_EQ(fileMenu()->Count(), 1);
    EXPECT_TRUE(sup->HelpText().contains("To see a list of AD-16 cards installed, click \"Display AD-16 Cards "
                                         "Installed\" under the File menu."));
}

TEST_F(CompleteDriver, WithoutAMainMenuTheWindowIsStillBuiltAndNothingElseBreaks)
{
    // Message boxes are recorded rather than shown, so any error report can be checked at the end.
    TRecordingMessageBoxes boxes;
    freshPage(menulessCardPage());
    ASSERT_EQ(page->Menu(), nullptr);
    ASSERT_EQ(page->findChild<TMainMenu *>(), nullptr);
    LLZEPDRV::LoadDriverLibrary();
    setNumCards(2);
    page->Texts = {"A", "B"};

    build();

    EXPECT_TRUE(sup->PCIForm()->isVisible());
    EXPECT_EQ(memo()->Lines(), QStringList({"A", "B"}));
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QStringLiteral("AD-16 Series Settings Program"));
    EXPECT_EQ(page->findChild<TMenuItem *>(QStringLiteral("DisplayPCI")), nullptr);
    EXPECT_TRUE(sup->HelpText().contains("To see a list of AD-16 cards installed"));
    EXPECT_SOON(sup->HelpForm()->isVisible());
    EXPECT_TRUE(sup->PCIForm()->isVisible()) << "both open at start-up";
    // Lets queued work run, so an error reported late would be recorded before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.Shown.isEmpty()) << "no error was reported";
}

using TruncatedDriver = CardList;

// GetNumCards alone serves the list, whatever else the library lacks.
TEST_F(TruncatedDriver, TheCountIsAskedForAndEveryCardListed)
{
    page->Texts = {"A", "B", "C"};
    build();
    EXPECT_EQ(LLZEPDRV::DriverState(), LLZEPDRV::dsIncomplete);
    EXPECT_EQ(page->Asked, QList<int>({0, 1, 2}));
    EXPECT_EQ(memo()->Lines(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QStringLiteral("AD-16 Series Settings Program"));
}

// Without a count, the list says why, the header says no card, and the
// page is never asked.
class NoCount : public CardList
{
protected:
    // Builds the list and checks the driver state, the reason in the memo, the no-card header, and
    // that no card text was ever asked for.
    void expectExplained(LLZEPDRV::TDriverState state, const QString &why)
    {
        build();
        EXPECT_EQ(LLZEPDRV::DriverState(), state);
        EXPECT_TRUE(memo()->Text().contains(why)) << memo()->Text().toStdString();
        EXPECT_EQ(sup->HeaderLabel()->Caption(), QStringLiteral("No AD-16 Series Card Found"));
        EXPECT_TRUE(page->Asked.isEmpty());
    }
};

using PartialDriver = NoCount;
using NoDriver = NoCount;

TEST_F(PartialDriver, TheListSaysTheDriverIsIncomplete)
{
    expectExplained(LLZEPDRV::dsIncomplete, QStringLiteral("libZEPDRV.so is incomplete"));
}

TEST_F(NoDriver, TheListSaysTheDriverWasNotFound)
{
    expectExplained(LLZEPDRV::dsNotFound, QStringLiteral("libZEPDRV.so was not found"));
}

} // namespace

#include "CardListTest.moc"
