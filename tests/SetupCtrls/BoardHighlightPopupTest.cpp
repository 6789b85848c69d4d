// SPDX-License-Identifier: MIT
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ClassName.h"
#include "platform/Component.h"
#include "platform/Form.h"
#include "platform/MainMenu.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/Messages.h"
#include "platform/Mouse.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Waits until the window is the active one. QTest's own QTRY macros would
// end a GoogleTest case silently instead of failing it.
bool becomesActive(const QWidget *window)
{
    // qWaitFor keeps processing events until the lambda holds, returning false once SoonCeilingMs
    // has passed so the caller's ASSERT fails.
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, SoonCeilingMs);
}

// A form with a board image, a menu ("&File", "&Help") and markers added
// by each test, painted so that they register.
class Board : public ::testing::Test
{
protected:
    // The board image sits at (40, 30) with size 300 by 200 in the client area, and its markers'
    // categories go into this menu.
    void SetUp() override
    {
        form.resize(700, 600);
        menu = new TMainMenu(&form);
        SetOwner(menu, &form);
        for (const char *caption : {"&File", "&Help"}) {
            auto *item = new TMenuItem(menu);
            SetOwner(item, &form);
            item->setCaption(QLatin1String(caption));
        }
        form.setMenu(menu);
        board = new TBoardImage(form.ClientArea());
        board->setAutoSize(false);
        board->setCenterOnForm(false);
        board->SetBounds(40, 30, 300, 200);
        board->setMenu(menu);
        // The pointer is placed off the screen, so no marker or popup reads it as being over
        // itself.
        Mouse::SetCursorPosOverride(QPoint(-500, -500));
        // Outer sizes of windows not yet framed follow the main window's.
        previousMain = TApplication::Instance()->MainForm();
        TApplication::Instance()->SetMainForm(&form);
    }

    // Restores the main form and clears both overrides, so the next test sees the real pointer and
    // screen.
    void TearDown() override
    {
        TApplication::Instance()->SetMainForm(previousMain);
        Mouse::SetCursorPosOverride(std::nullopt);
        Screen::SetSizeOverride(std::nullopt);
    }

    // The new marker is already a child of the board when counted, so the first is placed at x 80
    // and the second at x 150, each 60 by 30 at y 10.
    TBoardHighlight *add(const char *title, TBoardHighlight::THighlightType type, TRadioPanel *panel = nullptr)
    {
        auto *m = new TBoardHighlight(board);
        m->SetBounds(10 + 70 * board->findChildren<TBoardHighlight *>().size(), 10, 60, 30);
        m->setTitle(QLatin1String(title));
        m->setHighlightType(type);
        m->SetRadioPanel(panel);
        return m;
    }

    // Each panel is placed on the form at at, (500, 40) by default, with two lines.
    TRadioPanel *panel(int w, int h, QPoint at = {500, 40})
    {
        auto *p = new TRadioPanel(form.ClientArea());
        p->SetBounds(at.x(), at.y(), w, h);
        p->setLines({QStringLiteral("one"), QStringLiteral("two")});
        return p;
    }

    // The extra event pass lets markers paint; the ASSERT only returns from this helper.
    void show()
    {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
    }

    QStringList topCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < menu->Count(); ++i)
            captions.append(menu->Items(i)->Caption());
        return captions;
    }

    TForm form;
    QWidget *previousMain = nullptr;
    TMainMenu *menu = nullptr;
    TBoardImage *board = nullptr;
};

// Markers are added as Options, Settings, Calibration, yet their categories take a fixed order
// before "&Help".
TEST_F(Board, CategoriesTakeTheirPlacesAndUniqueNames)
{
    // Already taken, in another letter case: the category becomes Settings2.
    auto *taken = new QObject(&form);
    SetOwner(taken, &form);
    SetComponentName(taken, QStringLiteral("SETTINGS1"));
    add("Port 0 Header", TBoardHighlight::htOptions);
    add("&Base Address", TBoardHighlight::htSettings);
    add("", TBoardHighlight::htCalibration);
    add("123", TBoardHighlight::htSettings);
    show();
    EXPECT_EQ(topCaptions(), (QStringList{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
    EXPECT_EQ(menu->Items(1)->objectName(), QStringLiteral("Settings2"));
    EXPECT_EQ(menu->Items(2)->Count(), 0) << "a marker without a title makes its category only";
    ASSERT_EQ(menu->Items(1)->Count(), 2);
    // The marker titled "123" is the second Settings entry.
    const QString odd = menu->Items(1)->Items(1)->objectName();
    EXPECT_FALSE(odd.isEmpty());
    EXPECT_FALSE(odd[0].isDigit()) << "a title without identifier characters still gets a valid name: "
                                   << odd.toStdString();
}

TEST_F(Board, NextPassesOverAnEntryWithoutAHandler)
{
    TBoardHighlight *a = add("Alpha", TBoardHighlight::htSettings);
    TBoardHighlight *b = add("Beta", TBoardHighlight::htSettings);
    show();
    // An item the page itself put between them, with no handler.
    TMenuItem *settings = menu->Items(1);
    // Inserted at index 1, so Beta's entry moves to index 2.
    auto *plain = new TMenuItem(&form);
    plain->setCaption(QStringLiteral("Plain"));
    settings->Insert(1, plain);

    // Opens Alpha's popup as the mouse would, so Next has a popup to act from.
    SendMessage(a, Messages::CM_MOUSEENTER, 0, 0);
    ASSERT_NE(a->Popup(), nullptr);
    a->Popup()->findChild<TButton *>(QStringLiteral("NextButton"))->Click();
    EXPECT_FALSE(a->Popup()->isVisible());
    ASSERT_NE(b->Popup(), nullptr);
    EXPECT_TRUE(b->Popup()->isVisible());
    EXPECT_TRUE(b->Pinned());
    EXPECT_TRUE(settings->Items(2)->Checked());
    b->Popup()->findChild<TButton *>(QStringLiteral("PreviousButton"))->Click();
    EXPECT_TRUE(a->Popup()->isVisible()) << "back over the plain item";
}

TEST_F(Board, AMenuWithoutTheListedCaptionsGetsTheCategoryAtItsEnd)
{
    // Items(1) is "&Help"; without it the category goes after "&File".
    delete menu->Items(1); // "&Help"
    add("Filters", TBoardHighlight::htSettings);
    show();
    EXPECT_EQ(topCaptions(), (QStringList{"&File", "&Settings"}));
}

TEST_F(Board, WithoutAPanelThePopupSitsBelowTheImageWithDoneFocused)
{
    TBoardHighlight *m = add("Info", TBoardHighlight::htOptions);
    show();
    SendMessage(m, Messages::CM_MOUSEENTER, 0, 0);
    TPopupForm *p = m->Popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(QSize(p->Width(), p->Height()), QSize(194, 141));
    // The popup's left edge matches the image's at 40, and its top is 30 + 200 + 38 = 268, 38
    // below the image's bottom edge.
    EXPECT_EQ(p->pos(), QPoint(40, 30 + 200 + 38));
    EXPECT_EQ(p->findChild<TMemo *>(QStringLiteral("StatusMemo"))->height(), 58);
    EXPECT_TRUE(p->findChild<TMemo *>(QStringLiteral("StatusMemo"))->Lines().isEmpty());
    EXPECT_EQ(p->focusWidget(), p->findChild<TButton *>(QStringLiteral("DoneButton")));
    // Alone in its category, Previous and Next close the popup and open it
    // again at once, pinned and checked: a popup the mouse had carried in
    // then no longer closes when the mouse leaves it.
    TMenuItem *entry = menu->Items(1)->Items(0);
    // Each round reopens the popup as the mouse would carry it in, so that the button's effect on
    // FCloseOnLeave shows.
    for (const char *button : {"PreviousButton", "NextButton"}) {
        p->Close();
        Mouse::SetCursorPosOverride(QPoint(-500, -500));
        SendMessage(m, Messages::CM_MOUSEENTER, 0, 0);
        // The pointer lies inside the popup when the marker is left, so the popup stays open but
        // is marked to close on leave.
        Mouse::SetCursorPosOverride(QPoint(p->Left() + 5, p->Top() + 5));
        SendMessage(m, Messages::CM_MOUSELEAVE, 0, 0);
        ASSERT_TRUE(p->FCloseOnLeave) << button;
        p->findChild<TButton *>(QLatin1String(button))->Click();
        EXPECT_TRUE(p->isVisible()) << button;
        EXPECT_TRUE(m->Lit()) << button;
        EXPECT_TRUE(m->Pinned()) << button;
        EXPECT_TRUE(entry->Checked()) << button;
        EXPECT_FALSE(p->FCloseOnLeave) << button << ": closed and opened again";
    }
    p->findChild<TButton *>(QStringLiteral("DoneButton"))->Click();
    EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(m->Lit());
}

// Without an entry of its own (no title, or an image without a menu) a
// popup has nowhere to walk: Previous and Next leave it open, Done closes.
TEST_F(Board, PreviousAndNextNeedAMenuEntry)
{
    // This image gets no setMenu, so its marker has no menu entry even with a title.
    auto *bare = new TBoardImage(form.ClientArea());
    bare->setAutoSize(false);
    bare->setCenterOnForm(false);
    bare->SetBounds(40, 300, 300, 100);
    auto *unlisted = new TBoardHighlight(bare);
    unlisted->setTitle(QStringLiteral("Unlisted"));
    const struct {
        const char *name;
        TBoardHighlight *marker;
    } rows[] = {
        {"no title", add("", TBoardHighlight::htSettings)},
        {"no menu", unlisted},
    };
    show();
    for (const auto &row : rows) {
        for (const char *button : {"PreviousButton", "NextButton"}) {
            SCOPED_TRACE(testing::Message() << row.name << ", " << button);
            // Each round opens the popup afresh, since Done closed it in the round before.
            SendMessage(row.marker, Messages::CM_MOUSEENTER, 0, 0);
            TPopupForm *p = row.marker->Popup();
            ASSERT_NE(p, nullptr);
            p->findChild<TButton *>(QLatin1String(button))->Click();
            EXPECT_TRUE(p->isVisible());
            EXPECT_TRUE(row.marker->Lit());
            p->findChild<TButton *>(QStringLiteral("DoneButton"))->Click();
            EXPECT_FALSE(p->isVisible());
            EXPECT_FALSE(row.marker->Lit());
        }
    }
}

TEST_F(Board, ANarrowPanelGetsTheMinimumWidth)
{
    // 100 by 40 is narrower than the popup's width of 194.
    TRadioPanel *narrow = panel(100, 40);
    TBoardHighlight *m = add("Narrow", TBoardHighlight::htSettings, narrow);
    show();
    SendMessage(m, Messages::CM_MOUSEENTER, 0, 0);
    TPopupForm *p = m->Popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 194);
    EXPECT_EQ(narrow->geometry(), QRect(0, 0, 100, 40)) << "the panel keeps its size";
    const int cw = p->ClientWidth();
    // Done sits 64 points in from the right of the client area, and the status bar spans the whole
    // width.
    EXPECT_EQ(p->findChild<QWidget *>(QStringLiteral("DoneButton"))->x(), cw - 64);
    EXPECT_EQ(p->findChild<QWidget *>(QStringLiteral("PopupStatus"))->width(), cw);
    EXPECT_EQ(p->focusWidget(), narrow);
    // The popup cannot be shrunk below the size it first took.
    EXPECT_EQ(p->minimumSize(), p->size()) << "not smaller than its first size";
}

TEST_F(Board, PopupsStayOnTheScreen)
{
    // Each row puts the panel, and so the popup, past one edge of the overridden screen, which
    // must pull it back to that edge.
    enum Clamp { Left, Right, Top, Bottom };
    const struct {
        const char *name;
        QPoint panelAt;
        QSize screen;
        Clamp clamp;
    } rows[] = {
        {"left of the screen", {-60, 40}, {1280, 1024}, Left},
        {"beyond the right edge", {500, 40}, {600, 1024}, Right},
        {"above the screen", {500, -60}, {1280, 1024}, Top},
        {"beyond the bottom", {500, 40}, {1280, 200}, Bottom},
    };
    for (const auto &row : rows) {
        Screen::SetSizeOverride(row.screen);
        // Markers and panels from earlier rows stay; only the popup from the last row is closed.
        TBoardHighlight *m = add(row.name, TBoardHighlight::htSettings, panel(201, 129, row.panelAt));
        show();
        SendMessage(m, Messages::CM_MOUSEENTER, 0, 0);
        TPopupForm *p = m->Popup();
        ASSERT_NE(p, nullptr) << row.name;
        // The image has not moved from its place, so the popup takes the
        // panel's place on the page before the correction.
        switch (row.clamp) {
        case Left: EXPECT_EQ(p->pos(), QPoint(0, 40)) << row.name; break;
        case Right: EXPECT_EQ(p->pos(), QPoint(600 - p->Width(), 40)) << row.name; break;
        case Top: EXPECT_EQ(p->pos(), QPoint(500, 0)) << row.name; break;
        case Bottom: EXPECT_EQ(p->pos(), QPoint(500, 200 - p->Height())) << row.name; break;
        }
        p->Close();
    }
}

TEST_F(Board, AWindowWithTheSameCaptionAndTagBlocksThePopup)
{
    TForm other;
    // Matches the marker's title without its '&', and the tag matches its type.
    other.setCaption(QStringLiteral("Base Address"));
    other.setTag(TBoardHighlight::htSettings);
    TBoardHighlight *m = add("&Base Address", TBoardHighlight::htSettings);
    show();
    SendMessage(m, Messages::CM_MOUSEENTER, 0, 0);
    EXPECT_EQ(m->Popup(), nullptr);
    // No popup opens, yet the marker still lights.
    EXPECT_TRUE(m->Lit());
}

TEST_F(Board, WithoutPopupsAGroupLightsAndStaysLit)
{
    TBoardHighlight *a = add("Group", TBoardHighlight::htSettings);
    TBoardHighlight *b = add("Group", TBoardHighlight::htSettings);
    TBoardHighlight *other = add("Group", TBoardHighlight::htOptions);
    for (TBoardHighlight *m : {a, b, other})
        m->setCreatePopup(false);
    show();
    SendMessage(a, Messages::CM_MOUSEENTER, 0, 0);
    EXPECT_TRUE(b->Lit()) << "the entry reaches the group";
    EXPECT_FALSE(other->Lit()) << "another type is another group";
    SendMessage(a, Messages::CM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(a->Lit());
    EXPECT_TRUE(b->Lit());
}

TEST_F(Board, ThePanelsActivationEventsAreCopiedWhenThePopupIsBuilt)
{
    TRadioPanel *p = panel(201, 129);
    QStringList calls;
    // Each handler records its label, with " from elsewhere" added when the sender is not a
    // TPopupForm.
    const auto record = [&](const char *what) {
        return [&calls, what](QObject *sender) {
            calls.append(QLatin1String(what) + (IsClass(sender, "TPopupForm") ? "" : " from elsewhere"));
        };
    };
    p->OnActivate = record("activate");
    p->OnDeactivate = record("deactivate");
    TBoardHighlight *m = add("Copied", TBoardHighlight::htSettings, p);
    show();
    SendMessage(m, Messages::CM_MOUSEENTER, 0, 0);
    TPopupForm *popup = m->Popup();
    ASSERT_NE(popup, nullptr);
    // Set after the popup is built, these must never be called if the popup kept the earlier
    // handlers.
    p->OnActivate = record("later");
    p->OnDeactivate = record("later");
    // A tool window counts as active with its main window, so wait for each
    // activation itself.
    form.activateWindow();
    ASSERT_TRUE(becomesActive(&form));
    // Drops whatever showing the popup and the first activation recorded.
    calls.clear();
    popup->activateWindow();
    ASSERT_TRUE(becomesActive(popup));
    form.activateWindow();
    ASSERT_TRUE(becomesActive(&form));
    // The main window shares its activation with its tool windows, so each
    // event may come more than once.
    calls.removeDuplicates();
    EXPECT_EQ(calls, (QStringList{"activate", "deactivate"})) << "copies, taken then, raised by the popup";
}

// The tour plays the entry and exit with the WParam it received: with 1,
// as from a group member, they reach no other member.
TEST_F(Board, TheTourPassesItsWParamOn)
{
    // With WParam 0 the tour's entry lights the other group member; with 1 it does not.
    const struct {
        std::intptr_t wParam;
        bool forwarded;
    } rows[] = {{0, true}, {1, false}};
    for (const auto &row : rows) {
        // A title per row keeps the second row's markers out of the first row's group.
        const char *title = row.wParam ? "One" : "Zero";
        TBoardHighlight *first = add(title, TBoardHighlight::htSettings);
        TBoardHighlight *member = add(title, TBoardHighlight::htSettings);
        board->setFirst(first);
        show();
        // Starts the tour at the marker set with setFirst, passing the row's WParam.
        SendMessage(board, Messages::WM_STARTTOUR, row.wParam, 0);
        ASSERT_NE(first->Popup(), nullptr) << row.wParam;
        EXPECT_TRUE(first->Popup()->isVisible()) << row.wParam;
        EXPECT_TRUE(first->Pinned()) << row.wParam;
        EXPECT_EQ(member->Lit(), row.forwarded) << row.wParam;
        first->Popup()->Close();
    }
}

// Off a board image a marker has no group: a click pins its own popup
// without taking the focus from where it is.
TEST_F(Board, AClickOffTheBoardPinsWithoutFocusing)
{
    // Parented to the client area rather than a board image, so no group or menu entry applies.
    auto *m = new TBoardHighlight(form.ClientArea());
    m->SetBounds(400, 300, 60, 30);
    m->setTitle(QStringLiteral("Loose"));
    show();
    SendMessage(m, Messages::CM_MOUSEENTER, 0, 0);
    ASSERT_NE(m->Popup(), nullptr);
    form.activateWindow();
    ASSERT_TRUE(becomesActive(&form));
    m->Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m->Pinned());
    EXPECT_TRUE(m->Popup()->isVisible());
    // The form stays the active window after the click.
    EXPECT_EQ(QApplication::activeWindow(), &form);
}

} // namespace
