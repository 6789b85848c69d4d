// SPDX-License-Identifier: MIT
#include "BoardHighlightFixture.h"
#include "platform/Button.h"
#include "platform/Memo.h"
#include "platform/Screen.h"

#include <algorithm>

#include <functional>

namespace {

// The life of one group under the mouse, step by step: what is lit, whether
// the popup shows, is pinned, and whether the menu entry is checked.
TEST_F(Hover, AGroupFollowsTheMouseClicksAndClosing)
{
    // Enter and EnterAgain act alike; they are separate steps only so that the expectations can
    // differ. LeaveIntoPopup puts the mouse over the popup before the marker's leave arrives.
    enum Step { Enter, LeaveOut, LeaveIntoPopup, Click, CloseBox, EnterAgain };
    struct Expect
    {
        // closeOnLeave is compared with the popup's FCloseOnLeave, not with the marker.
        bool lit, shown, pinned, checked, closeOnLeave;
    };
    const struct Row {
        const char *name;
        const char *group; // the member the steps act on
        const char *other; // another member, or nullptr
        const char *title;
        // Steps run in order on one marker, and each expectation depends on the state the previous
        // steps left.
        QList<std::pair<Step, Expect>> steps;
    } rows[] = {
        {"single marker: hover, then off onto the photograph", "BaseHighlight", nullptr, "&Base Address",
         {{Enter, {true, true, false, false, false}}, {LeaveOut, {false, false, false, false, false}}}},
        {"single marker: into its popup", "IRQHighlight", nullptr, "&IRQ",
         {{Enter, {true, true, false, false, false}}, {LeaveIntoPopup, {true, true, true, true, true}},
          {CloseBox, {false, false, true, false, false}}}},
        {"single marker: click pins", "port0Highlight", nullptr, "Port 0 Header",
         {{Enter, {true, true, false, false, false}}, {Click, {true, true, true, true, false}},
          {LeaveOut, {true, true, true, true, false}}, {CloseBox, {false, false, true, false, false}},
          {EnterAgain, {true, true, false, false, false}}}},
        {"filters: the other member's click pins the same popup", "filterHighLight2", "filterHighLight1", "Filters",
         {{Enter, {true, true, false, false, false}}, {Click, {true, true, true, true, false}},
          {LeaveOut, {true, true, true, true, false}}, {CloseBox, {false, false, true, false, false}}}},
    };
    // All rows run on the same form, so popups built by earlier rows still exist while later rows
    // run; the Filters count after the loop relies on that.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TBoardHighlight *m = marker(row.group);
        TBoardHighlight *other = row.other ? marker(row.other) : nullptr;
        // When there is another member, clicks go to it. In the Filters row the pin therefore
        // comes through filterHighLight1, while the enters, leaves and closing act on
        // filterHighLight2.
        TBoardHighlight *clicked = other ? other : m;
        for (const auto &[step, want] : row.steps) {
            switch (step) {
            case Enter:
            case EnterAgain:
                // Parking first moves the mouse away, so every enter starts from a known cursor
                // position.
                park();
                enter(m);
                break;
            case LeaveOut:
                // Parking before the leave means the leave finds the cursor outside the popup,
                // which is what lets an unpinned popup hide.
                park();
                leave(m);
                break;
            case LeaveIntoPopup: {
                // The popup must already exist from an earlier Enter; the mouse is then placed
                // over it before the leave, so the popup stays and is pinned.
                TPopupForm *p = m->Popup();
                ASSERT_NE(p, nullptr);
                over(p);
                leave(m);
                break;
            }
            case Click:
                clicked->Click();
                break;
            case CloseBox:
                // CloseBox closes through m's own popup, so every row that uses it must have m as
                // the owner. In the Filters row m was entered first, so it owns the popup.
                ASSERT_NE(m->Popup(), nullptr);
                m->Popup()->Close();
                break;
            }
            // A closed popup is hidden, not destroyed, so it is still found here. It is looked for
            // on m first, then on the other member.
            const TPopupForm *p = m->Popup() ? m->Popup() : other ? other->Popup() : nullptr;
            ASSERT_NE(p, nullptr) << "step " << step;
            EXPECT_EQ(m->Lit(), want.lit) << "step " << step;
            if (other) {
                EXPECT_EQ(other->Lit(), want.lit) << "the other member, step " << step;
            }
            EXPECT_EQ(p->isVisible(), want.shown) << "step " << step;
            // Pinned is read from the popup's owner. After CloseBox it still reads true, as the
            // rows expect; in the single-marker row only the next EnterAgain clears it.
            EXPECT_EQ(p->FOwnerHighlight->Pinned(), want.pinned) << "step " << step;
            EXPECT_EQ(p->FCloseOnLeave, want.closeOnLeave) << "step " << step;
            // The menu category follows the marker's type: htOptions markers sit under &Options,
            // every other type under &Settings.
            TMenuItem *e = entry(QLatin1String(m->HighlightType() == TBoardHighlight::htOptions ? "&Options" : "&Settings"),
                                 QLatin1String(row.title));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->Checked(), want.checked) << "step " << step;
        }
    }
    // Counts Filters-captioned popups across all rows; exactly one proves that both circles share
    // a single popup.
    int filterPopups = 0;
    for (const TPopupForm *p : popups())
        filterPopups += p->Caption() == QStringLiteral("Filters");
    EXPECT_EQ(filterPopups, 1) << "one popup serves both Filters circles";
}

TEST_F(Hover, EnteringALitMarkerOrLeavingAnUnlitOneDoesNothing)
{
    TBoardHighlight *base = marker("BaseHighlight");
    // With the marker unlit, this leave must not build a popup.
    park();
    leave(base);
    EXPECT_EQ(base->Popup(), nullptr);
    enter(base);
    TPopupForm *p = base->Popup();
    ASSERT_NE(p, nullptr);
    // The popup is moved by (40, 30) so the later reshow can be checked against this new place.
    p->move(p->Left() + 40, p->Top() + 30); // where the user puts it
    const QPoint where = p->pos();
    // A second enter while the marker is already lit builds no further popup.
    enter(base);
    EXPECT_EQ(popups().size(), 1);
    // The mouse is still parked, so this leave hides the unpinned popup.
    leave(base);
    EXPECT_FALSE(p->isVisible());
    enter(base);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->pos(), where) << "shown again where the user left it";
    EXPECT_FALSE(base->Pinned());
}

// Only a popup the mouse carried in from its circle closes when the mouse
// leaves it; one opened any other way stays open until it is closed.
TEST_F(Hover, OnlyAHoveredPopupClosesWhenTheMouseLeavesIt)
{
    // Next from Base Address opens the IRQ popup, the following menu entry, so the popup opens
    // without hover.
    const auto nextFromBase = [this] {
        entry(QStringLiteral("&Settings"), QStringLiteral("&Base Address"))->Click();
        marker("BaseHighlight")->Popup()->findChild<TButton *>(QStringLiteral("NextButton"))->Click();
    };
    const struct {
        const char *name;
        const char *opened; // the circle whose popup opens
        std::function<void()> open;
        bool closes;
    } rows[] = {
        {"hover", "IRQHighlight", [this] { enter(marker("IRQHighlight")); }, true},
        {"click", "IRQHighlight", [this] { enter(marker("IRQHighlight")); marker("IRQHighlight")->Click(); }, false},
        {"menu", "IRQHighlight", [this] { entry(QStringLiteral("&Settings"), QStringLiteral("&IRQ"))->Click(); }, false},
        {"tour", "BaseHighlight", [this] { SendMessage(image, Messages::WM_STARTTOUR, 0, 0); }, false},
        {"Next", "IRQHighlight", nextFromBase, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        park();
        // Each way of opening leaves the mouse parked until over() puts it inside the popup.
        row.open();
        TBoardHighlight *m = marker(row.opened);
        TPopupForm *p = m->Popup();
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->isVisible());
        // From the circle into the popup, then out of it onto the photograph.
        over(p);
        leave(m);
        park();
        // The popup's own leave arrives after parking, so the cursor is outside it; only a hovered
        // popup then closes and unlights its marker.
        SendMessage(p, Messages::CM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(p->isVisible(), !row.closes);
        EXPECT_EQ(m->Lit(), !row.closes);
        // Closing here makes every row start with no popup open.
        p->Close();
    }
}

// The Filters popup belongs to the circle the mouse entered first; leaving
// the other circle lets that owner decide, through the forwarded leave.
TEST_F(Hover, LeavingAMemberWithoutThePopupLetsTheOwnerDecide)
{
    TBoardHighlight *owner = marker("filterHighLight1");
    TBoardHighlight *member = marker("filterHighLight2");
    const struct {
        const char *name;
        bool intoPopup;
    } rows[] = {{"into the popup", true}, {"onto the photograph", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        park();
        enter(owner);
        TPopupForm *p = owner->Popup();
        ASSERT_NE(p, nullptr);
        // The member has no popup of its own, so its leave can only act through the owner.
        ASSERT_EQ(member->Popup(), nullptr);
        if (row.intoPopup)
            over(p);
        // With the cursor over the popup, the owner keeps it open, pinned and closing on leave,
        // and both circles stay lit. With the cursor on the photograph, the popup hides and both
        // circles go dark.
        leave(member);
        EXPECT_EQ(p->isVisible(), row.intoPopup);
        EXPECT_EQ(p->FCloseOnLeave, row.intoPopup);
        EXPECT_EQ(owner->Pinned(), row.intoPopup);
        EXPECT_EQ(owner->Lit(), row.intoPopup);
        EXPECT_EQ(member->Lit(), row.intoPopup);
        p->Close();
    }
}

TEST_F(Hover, ThePopupsBorderIsExact)
{
    TBoardHighlight *irq = marker("IRQHighlight");
    const struct {
        const char *name;
        // A negative offset counts back from the right or bottom edge, zero means exactly the
        // width or height, a positive offset is taken as is, and -10000 marks the origin.
        int dx, dy;
        bool stays;
    } rows[] = {
        {"last column", -1, 10, true},     {"one past the right edge", 0, 10, false},
        {"last row", 10, -1, true},        {"one below the bottom", 10, 0, false},
        {"the caption's first pixel", -10000, -10000, true},
    };
    for (const auto &row : rows) {
        park();
        enter(irq);
        TPopupForm *p = irq->Popup();
        ASSERT_NE(p, nullptr);
        // For a popup 201 wide, dx -1 gives x 200, its last column, and dx 0 gives x 201, one past
        // it.
        const int x = row.dx == -10000 ? 0 : row.dx < 0 ? p->Width() + row.dx : (row.dx ? row.dx : p->Width());
        const int y = row.dy == -10000 ? 0 : row.dy < 0 ? p->Height() + row.dy : (row.dy ? row.dy : p->Height());
        Mouse::SetCursorPosOverride(ScreenTopLeft(p) + QPoint(x, y));
        leave(irq);
        EXPECT_EQ(p->isVisible(), row.stays) << row.name;
        // Leaving the popup closes it only once the mouse is outside it.
        if (row.stays) {
            // The first leave comes while the cursor is still inside and must keep the popup.
            // After parking, the same leave closes it.
            SendMessage(p, Messages::CM_MOUSELEAVE, 0, 0);
            EXPECT_TRUE(p->isVisible()) << row.name << ": the mouse is still inside";
            park();
            SendMessage(p, Messages::CM_MOUSELEAVE, 0, 0);
            EXPECT_FALSE(p->isVisible()) << row.name << ": closed on leaving";
            EXPECT_FALSE(irq->Lit());
        }
    }
}

TEST_F(Hover, ThePopupHoldsThePanelTheMemoAndTheButtons)
{
    TBoardHighlight *base = marker("BaseHighlight");
    QWidget *panel = form->findChild<QWidget *>(QStringLiteral("BasePanel"));
    enter(base);
    TPopupForm *p = base->Popup();
    ASSERT_NE(p, nullptr);
    // A 201 x 129 panel with a 58-high memo: client 201 x (129 + 58 + 51).
    EXPECT_EQ(p->ClientWidth(), 201);
    // 238 is the 129-high panel plus the 58-high memo plus 51 for the buttons and status.
    EXPECT_EQ(p->ClientHeight(), 238);
    EXPECT_EQ(panel->parentWidget(), p->ClientArea()) << "moved in";
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 201, 129));
    EXPECT_TRUE(panel->isVisible());
    // Its text keeps the page's face and size in the popup built in code.
    auto *edit = panel->findChild<QWidget *>(QStringLiteral("BaseEdit"));
    EXPECT_EQ(edit->font().family().toStdString(), form->font().family().toStdString());
    EXPECT_EQ(edit->font().pixelSize(), form->font().pixelSize());
    EXPECT_EQ(edit->font().hintingPreference(), form->font().hintingPreference());
    const struct {
        const char *name;
        QRect bounds;
    } children[] = {
        {"PopupStatus", {0, 219, 201, 19}}, {"PreviousButton", {6, 194, 58, 25}}, {"NextButton", {71, 194, 58, 25}},
        {"DoneButton", {137, 194, 58, 25}}, {"StatusMemo", {6, 130, 189, 58}},
    };
    for (const auto &c : children) {
        QWidget *w = p->findChild<QWidget *>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.bounds) << c.name;
    }
    auto *memo = p->findChild<TMemo *>(QStringLiteral("StatusMemo"));
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_TRUE(memo->Lines().first().startsWith(QStringLiteral("Enter the base address")));
    EXPECT_EQ(p->Caption(), QStringLiteral("Base Address"));
    EXPECT_EQ(p->Tag(), 1);
    EXPECT_EQ(p->FormStyle(), Vcl::fsStayOnTop);
    EXPECT_EQ(p->BorderStyle(), TForm::bsSizeToolWin);
    // The place the panel had on the page, moved as the image moved.
    EXPECT_EQ(p->pos(), QPoint(image->x() - (image->HomeLeft() - 608), image->y() - (image->HomeTop() - 24)));

    // A 9-high panel: client 9 + 58 + 51 = 118, the memo from row 10.
    TBoardHighlight *port = marker("port0Highlight");
    enter(port);
    ASSERT_NE(port->Popup(), nullptr);
    EXPECT_EQ(port->Popup()->ClientHeight(), 118);
    // The memo starts one row below the 9-high panel.
    EXPECT_EQ(port->Popup()->findChild<QWidget *>(QStringLiteral("StatusMemo"))->y(), 10);

    // Grown by the user, the controls keep their places against the edges.
    p->setClientWidth(301);
    p->setClientHeight(338);
    // Lets the resize reach the popup's layout before the geometries are read.
    QCoreApplication::processEvents();
    // Growing the popup by 100 each way moves Done from (137, 194) to (237, 294). The memo keeps
    // its top-left and grows from 189 × 58 to 289 × 158.
    EXPECT_EQ(p->findChild<QWidget *>(QStringLiteral("DoneButton"))->geometry(), QRect(237, 294, 58, 25));
    EXPECT_EQ(p->findChild<QWidget *>(QStringLiteral("StatusMemo"))->geometry(), QRect(6, 130, 289, 158));
}

// Each popup opens where its panel sits on the page, moved with the
// photograph and kept inside the area it lies in: the screen, or the main
// window's client area where the program may not place its windows.
TEST_F(Hover, EachPopupOpensAtItsPanelsPlaceOnThePage)
{
    // Where the window system does not let the program place windows, popups are embedded and kept
    // within the main window's client area.
    const bool inside = !WindowSystem::PlacesWindows();
    const QSize area = inside ? form->ClientArea()->size() : QSize(Screen::Width(), Screen::Height());
    for (const char *name : {"BaseHighlight", "IRQHighlight", "filterHighLight1"}) {
        SCOPED_TRACE(name);
        TBoardHighlight *m = marker(name);
        const TRadioPanel *panel = m->RadioPanel();
        ASSERT_NE(panel, nullptr);
        // The panel's page position moved by the image's offset from its home.
        QPoint want = image->pos() - QPoint(image->HomeLeft(), image->HomeTop()) + QPoint(panel->Left(), panel->Top());
        park();
        enter(m);
        TPopupForm *p = m->Popup();
        ASSERT_NE(p, nullptr);
        // Clamping keeps the whole popup inside the area. For example, in an area 800 wide, a
        // popup 213 wide wanted at x 700 lands at 587.
        want.setX(std::clamp(want.x(), 0, area.width() - p->Width()));
        want.setY(std::clamp(want.y(), 0, area.height() - p->Height()));
        EXPECT_EQ(QPoint(p->Left(), p->Top()), want);
        EXPECT_EQ(p->Embedded(), inside);
        EXPECT_EQ(p->parentWidget() == form->ClientArea(), inside);
        park();
        // Leaving with the mouse parked hides this popup before the next marker is tried.
        leave(m);
    }
}

TEST_F(Hover, ActivationMakesTheWholeGroupGlow)
{
    TBoardHighlight *f1 = marker("filterHighLight1");
    TBoardHighlight *f2 = marker("filterHighLight2");
    enter(f2);
    // Either Filters circle may own the shared popup.
    TPopupForm *p = f2->Popup() ? f2->Popup() : f1->Popup();
    ASSERT_NE(p, nullptr);
    // A tool window counts as active with its main window, so wait for the
    // activation itself.
    p->BringToFront();
    ASSERT_TRUE(becomesActive(p));
    EXPECT_TRUE(f1->PopupActive());
    EXPECT_TRUE(f2->PopupActive());
    // A later place among the image's children means drawn later, which puts the Filters circle in
    // front of port1Highlight.
    EXPECT_EQ(image->children().indexOf(f1) > image->children().indexOf(marker("port1Highlight")), true)
        << "brought to the front";
    form->BringToFront();
    // Activating the main window clears the glow on both members.
    ASSERT_TRUE(becomesActive(form.get()));
    EXPECT_FALSE(f1->PopupActive());
    EXPECT_FALSE(f2->PopupActive());
}

} // namespace
