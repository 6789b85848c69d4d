// SPDX-License-Identifier: MIT
#include "CreateMainForm.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/AccessibleEvents.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/FocusMark.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"
#include "platform/Messages.h"
#include "platform/Mouse.h"
#include "platform/WindowSystem.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// The real page, worked from the keyboard: each popup opened from the
// Settings menu, as Enter on its entry opens it.
class PageKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
        // The cursor away from every circle, so that no popup opens by itself.
        Mouse::SetCursorPosOverride(QPoint(-1000, -1000));
        // What a screen reader would read as the focus moves.
        SetFocusWatcher([this](QObject *o) {
            heard.append(QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name));
        });
    }

    void TearDown() override
    {
            Mouse::SetCursorPosOverride(std::nullopt);
    }

    // Opens the popup of a Settings entry, as a key chooses it, and waits
    // for it to be active.
    QWidget *open(const QString &caption)
    {
        lastInputByKeyboard();
        TMainMenu *menu = form->Menu();
        for (int i = 0; i < menu->Count(); ++i) {
            if (menu->Items(i)->Caption() != QLatin1String("&Settings"))
                continue;
            for (int j = 0; j < menu->Items(i)->Count(); ++j) {
                if (menu->Items(i)->Items(j)->Caption() == caption)
                    menu->Items(i)->Items(j)->Click();
            }
        }
        // Another popup may still be active: wait for this one.
        const QString title = TBoardHighlight::StripAmpersands(caption);
        QWidget *popup = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            popup = ActiveWindow();
            return qobject_cast<TPopupForm *>(popup) && popup->windowTitle() == title;
        }, SoonCeilingMs)) << qPrintable(caption) << " did not open";
        return popup;
    }

    // What the application hears of a person's last input, as the key
    // choosing a menu entry or the mouse moving onto a circle.
    void lastInputByKeyboard() { QTest::keyClick(form.get(), Qt::Key_Shift); }
    void lastInputByMouse()
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &move);
    }

    // Opens the popup of a circle as the mouse does, moving onto it.
    QWidget *hover(const char *highlight)
    {
        auto *marker = find<TBoardHighlight>(highlight);
        Mouse::SetCursorPosOverride(marker->mapToGlobal(marker->rect().center()));
        lastInputByMouse();
        SendMessage(marker, Messages::CM_MOUSEENTER, 0, 0);
        EXPECT_SOON(marker->Popup() && ActiveWindow() == marker->Popup());
        return marker->Popup();
    }

    // Where the window system delivers a key: the active window's focused
    // control, else the window itself; a window being shown is waited for.
    static QWidget *keyTarget()
    {
        (void)QTest::qWaitFor([] { return ActiveWindow() != nullptr; }, SoonCeilingMs);
        QWidget *active = ActiveWindow();
        QWidget *focused = QApplication::focusWidget();
        return focused && WindowSystem::WindowOf(focused) == active ? focused : active;
    }

    static void press(int key)
    {
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(key));
    }

    static QString focusName()
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QStringLiteral("(none)");
    }

    std::map<QString, bool> states() const
    {
        std::map<QString, bool> s;
        for (TTwoJumper *j : form->findChildren<TTwoJumper *>())
            s[j->objectName()] = j->Closed();
        return s;
    }

    template <class T>
    T *find(const char *name) const
    {
        return form->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<TMainForm> form;
    QStringList heard;
};

struct PanelKeysCase
{
    const char *name;
    const char *entry;
    // Pressed in turn from the popup just opened, its panel focused; Reopen
    // closes the popup with Done and opens it again from the menu.
    const char *keys;
    const char *focused;
    const char *current; // the panel's current jumper
    const char *toggled; // the one jumper whose state changed, if any
    const char *heard;   // the name a screen reader read last, if any
};

// The filters are one row in two blocks, Filter 0 to 11 at the left and
// Filter 12 to 23 (right to left) after them: reading order runs TwoJumper1
// to 12, then 24 down to 13. A3 to A9 and IRQ 15 to IRQ 3 read left to right.
// At the start A3 to A7 and IRQ 5 are installed.
const PanelKeysCase panelKeysCases[] = {
    {"FiltersOpenOnTheFirst", "Filters", "", "filterPanel", "TwoJumper1", nullptr, "Filter 0"},
    {"FiltersRightToFilter5AndSpace", "Filters", "Right Right Right Right Right Space", "filterPanel", "TwoJumper6",
     "TwoJumper6", "Filter 5"},
    {"FiltersHomeAndLeftStopAtFilter0", "Filters", "End Home Left", "filterPanel", "TwoJumper1", nullptr, "Filter 0"},
    {"FiltersRightCrossesIntoTheSecondBlock", "Filters",
     "Right Right Right Right Right Right Right Right Right Right Right Right", "filterPanel", "TwoJumper24", nullptr,
     "Filter 12"},
    {"FiltersEndIsFilter23AndStops", "Filters", "End Right", "filterPanel", "TwoJumper13", nullptr, "Filter 23"},
    {"FiltersUpAndDownStepAlongTheRow", "Filters", "Down Down Up", "filterPanel", "TwoJumper2", nullptr, "Filter 1"},
    {"FiltersTabGoesToPrevious", "Filters", "Tab", "PreviousButton", "TwoJumper1", nullptr, "Filter 0"},
    {"FiltersCtrlUpFromDoneReturns", "Filters", "Right Tab Tab Tab Ctrl+Up", "filterPanel", "TwoJumper2", nullptr,
     "Filter 1"},
    // Shown again, the popup takes the focus itself, not its panel.
    {"FiltersRememberedAfterReopening", "Filters", "Right Right Right Reopen Ctrl+Up", "filterPanel", "TwoJumper4",
     nullptr, "Filter 3"},
    {"BaseOpensOnTheFirstInstalled", "&Base Address", "", "BasePanel", "BaseJumper3", nullptr, "A3"},
    {"BaseTabReachesTheEdit", "&Base Address", "Tab", "BaseEdit", "BaseJumper3", nullptr, "A3"},
    {"BaseTabLeavesForPrevious", "&Base Address", "Tab Tab", "PreviousButton", "BaseJumper3", nullptr, "A3"},
    // Up without Ctrl is the control's own key, never a way back to the
    // jumpers: the edit box keeps it, a button walks to the control before.
    {"BaseUpInTheEditStaysThere", "&Base Address", "Tab Up", "BaseEdit", "BaseJumper3", nullptr, "A3"},
    {"IrqUpOnPreviousWalksBack", "&IRQ", "Tab Tab Up", "IRQCombo", "IRQJumper5", nullptr, "IRQ 5"},
    {"BaseCtrlUpFromTheEditReturns", "&Base Address", "End Tab Ctrl+Up", "BasePanel", "BaseJumper3", nullptr, "A3"},
    {"BaseEndLeftSpaceSetsA8", "&Base Address", "End Left Space", "BasePanel", "BaseJumper8", "BaseJumper8", "A8"},
    {"IrqOpensOnTheInstalledOne", "&IRQ", "", "IRQPanel", "IRQJumper5", nullptr, "IRQ 5"},
    {"IrqTabReachesTheList", "&IRQ", "Tab", "IRQCombo", "IRQJumper5", nullptr, "IRQ 5"},
    {"IrqTabLeavesForPrevious", "&IRQ", "Tab Tab", "PreviousButton", "IRQJumper5", nullptr, "IRQ 5"},
    {"IrqEndIsIrq3", "&IRQ", "End", "IRQPanel", "IRQJumper3", nullptr, "IRQ 3"},
    // Reached with Next and Previous, a popup shown the first time opens on
    // its panel just the same.
    {"IrqByNextOpensOnItsPanel", "&Base Address", "Tab Tab Tab Return Right", "IRQPanel", "IRQJumper4", nullptr,
     "IRQ 4"},
    {"FiltersByPreviousOpensOnItsPanel", "&Base Address", "Tab Tab Return End Space", "filterPanel", "TwoJumper13",
     "TwoJumper13", "Filter 23"},
};

void PrintTo(const PanelKeysCase &row, std::ostream *os)
{
    *os << row.name;
}

class PanelKeys : public PageKeyboard, public ::testing::WithParamInterface<PanelKeysCase>
{
};

TEST_P(PanelKeys, MoveAndSet)
{
    const PanelKeysCase &row = GetParam();
    QWidget *popup = open(QLatin1String(row.entry));
    const std::map<QString, bool> before = states();
    for (const QString &key : QString::fromLatin1(row.keys).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (key != QLatin1String("Reopen")) {
            const QKeyCombination combination = QKeySequence::fromString(key)[0];
            QTest::keyClick(keyTarget(), combination.key(), combination.keyboardModifiers());
            continue;
        }
        popup->findChild<TButton *>(QStringLiteral("DoneButton"))->Click();
        ASSERT_FALSE(popup->isVisible());
        ASSERT_EQ(open(QLatin1String(row.entry)), popup);
    }
    EXPECT_EQ(focusName(), QLatin1String(row.focused));
    // The popup the keys ended in: Next and Previous lead to another.
    const QWidget *panel = ActiveWindow()->findChild<TRadioPanel *>();
    ASSERT_NE(panel, nullptr);
    const TTwoJumper *current = static_cast<const TRadioPanel *>(panel)->CurrentJumper();
    EXPECT_EQ(current ? current->objectName() : QString(), QLatin1String(row.current));
    for (TTwoJumper *j : form->findChildren<TTwoJumper *>())
        EXPECT_EQ(j->focusPolicy(), Qt::NoFocus) << qPrintable(j->objectName());
    const std::map<QString, bool> after = states();
    QStringList changed;
    for (const auto &[name, closed] : after) {
        if (before.at(name) != closed)
            changed.append(name);
    }
    EXPECT_EQ(changed, row.toggled ? QStringList({QLatin1String(row.toggled)}) : QStringList());
    EXPECT_EQ(heard.value(heard.size() - 1), row.heard ? QLatin1String(row.heard) : QString());
}

INSTANTIATE_TEST_SUITE_P(Rows, PanelKeys, ::testing::ValuesIn(panelKeysCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct HoverKeysCase
{
    const char *name;
    // How the popup opened: "hover" (the mouse onto its circle) or "menu"
    // (its entry chosen by a key).
    const char *how;
    const char *highlight;
    // Pressed in turn; "Click:NAME" clicks that control, any other word is
    // a key, and "Type:TEXT" types the text.
    const char *steps;
    const char *text;    // the address box afterwards
    const char *toggled; // the jumpers whose state changed, space-separated
};

// At 300, A3 to A7 and IRQ 5 are installed; an address bit that is set
// has its jumper removed (2F8: A3 to A7 and A9 out, A8 in). A popup the mouse opened holds
// the focus in its panel, yet a key pressed there sets nothing until the
// keyboard or a click starts the work: Space meant to scroll, or a shortcut
// meant for another window, must not change the card's settings.
const HoverKeysCase hoverKeysCases[] = {
    {"HoverThenSpace", "hover", "BaseHighlight", "Space", "300", ""},
    {"HoverThenALetter", "hover", "BaseHighlight", "Type:F", "300", ""},
    {"HoverThenDigits", "hover", "BaseHighlight", "Type:2F8", "300", ""},
    {"HoverIrqThenSpace", "hover", "IRQHighlight", "Space", "300", ""},
    {"HoverFiltersThenSpace", "hover", "filterHighLight1", "Space", "300", ""},
    {"HoverArrowStartsTheKeys", "hover", "BaseHighlight", "Right Space", "310", "BaseJumper4"},
    {"HoverTabStartsTheKeys", "hover", "BaseHighlight", "Tab Type:2F8", "2F8",
     "BaseJumper3 BaseJumper4 BaseJumper5 BaseJumper6 BaseJumper7 BaseJumper8"},
    {"HoverClickIntoTheEditThenDigits", "hover", "BaseHighlight", "Click:BaseEdit End Type:8", "3008",
     "BaseJumper3 BaseJumper8 BaseJumper9"},
    {"HoverClickIntoThePanelThenSpace", "hover", "BaseHighlight", "Click:BasePanel Space", "308", "BaseJumper3"},
    {"MenuThenSpace", "menu", "&Base Address", "Space", "308", "BaseJumper3"},
    {"MenuThenDigits", "menu", "&Base Address", "Type:2F8", "2F8",
     "BaseJumper3 BaseJumper4 BaseJumper5 BaseJumper6 BaseJumper7 BaseJumper8"},
    {"MenuIrqThenSpace", "menu", "&IRQ", "Space", "300", "IRQJumper5"},
};

void PrintTo(const HoverKeysCase &row, std::ostream *os)
{
    *os << row.name;
}

class HoverKeys : public PageKeyboard, public ::testing::WithParamInterface<HoverKeysCase>
{
};

TEST_P(HoverKeys, ActOnlyOnceTheKeyboardOrAClickStartedThem)
{
    const HoverKeysCase &row = GetParam();
    if (QLatin1String(row.how) == QLatin1String("hover"))
        hover(row.highlight);
    else
        open(QLatin1String(row.highlight));
    const std::map<QString, bool> before = states();
    for (const QString &step : QString::fromLatin1(row.steps).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1String("Type:"))) {
            QTest::keyClicks(keyTarget(), step.mid(5));
        } else if (step.startsWith(QLatin1String("Click:"))) {
            auto *control = form->findChild<QWidget *>(step.mid(6));
            ASSERT_NE(control, nullptr) << qPrintable(step);
            // A corner of the panel that no jumper covers.
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
        } else {
            const QKeyCombination combination = QKeySequence::fromString(step)[0];
            QTest::keyClick(keyTarget(), combination.key(), combination.keyboardModifiers());
        }
    }
    EXPECT_EQ(find<QLineEdit>("BaseEdit")->text(), QLatin1String(row.text));
    QStringList changed;
    for (const auto &[name, closed] : states()) {
        if (before.at(name) != closed)
            changed.append(name);
    }
    EXPECT_EQ(changed.join(QLatin1Char(' ')), QLatin1String(row.toggled));
}

INSTANTIATE_TEST_SUITE_P(Rows, HoverKeys, ::testing::ValuesIn(hoverKeysCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Each popup's Tab order from its panel: the panel's own control, then
// Previous, Next and Done, and no jumper between.
TEST_F(PageKeyboard, EachPopupTabsThroughItsControlsAsThePageOrdersThem)
{
    const struct
    {
        const char *entry;
        QStringList order;
    } rows[] = {
        {"&Base Address", {"BaseEdit", "PreviousButton", "NextButton", "DoneButton"}},
        {"&IRQ", {"IRQCombo", "PreviousButton", "NextButton", "DoneButton"}},
        {"Filters", {"PreviousButton", "NextButton", "DoneButton"}},
    };
    for (const auto &row : rows) {
        QWidget *popup = open(QLatin1String(row.entry));
        QStringList visited;
        for (qsizetype i = 0; i < row.order.size(); ++i) {
            press(Qt::Key_Tab);
            visited.append(focusName());
        }
        EXPECT_EQ(visited, row.order) << row.entry;
        popup->findChild<TButton *>(QStringLiteral("DoneButton"))->Click();
    }
}

// The panel's enter event, which shows in the list the IRQ the jumpers
// select, fires when the real focus comes from outside the panel (back from
// Previous), and the keyboard work inside it adds no entry: a list set apart
// from the jumpers by the program stays so through Ctrl+Up and Tab.
TEST_F(PageKeyboard, TheIrqPanelIsEnteredOnlyFromOutside)
{
    open(QStringLiteral("&IRQ"));
    auto *combo = find<TComboBox>("IRQCombo");
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQ 5"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("IRQCombo"));
    // IRQ 5 to IRQ 9: IRQ 6, 7 and 9 follow in the list.
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down})
        press(key);
    ASSERT_EQ(combo->currentText(), QStringLiteral("IRQ 9"));
    ASSERT_TRUE(find<TTwoJumper>("IRQJumper9")->Closed());
    EXPECT_EQ(focusName(), QStringLiteral("IRQCombo")) << "choosing with the arrows keeps the focus in the list";

    const struct
    {
        const char *name;
        std::function<void()> before; // what happens with the focus in the panel
        const char *shown;            // the list after the focus came back
    } rows[] = {
        {"IRQ 9 chosen", [] {}, "IRQ 9"},
        {"every jumper open", [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
             ASSERT_EQ(focusName(), QStringLiteral("IRQPanel"));
             press(Qt::Key_Space);
             ASSERT_EQ(combo->currentText(), QStringLiteral("IRQs Disabled"));
             press(Qt::Key_Tab);
             ASSERT_EQ(focusName(), QStringLiteral("IRQCombo"));
         }, "IRQs Disabled"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        row.before();
        combo->setItemIndex(3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(focusName(), QStringLiteral("IRQPanel"));
        press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), QStringLiteral("IRQCombo"));
        EXPECT_EQ(combo->currentText(), QStringLiteral("IRQ 5")) << "the focus stayed inside the panel";
        press(Qt::Key_Tab);
        ASSERT_EQ(focusName(), QStringLiteral("PreviousButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(focusName(), QStringLiteral("IRQCombo"));
        EXPECT_EQ(combo->currentText(), QLatin1String(row.shown));
    }
}

// Enter presses the focused button, Escape does what Done does, and Ctrl+Tab
// or F6 (Shift: backwards) walk the main window and the open popups in the
// order they were made.
TEST_F(PageKeyboard, EnterEscapeAndTheWalkThroughTheWindows)
{
    QWidget *base = open(QStringLiteral("&Base Address"));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("NextButton"));
    press(Qt::Key_Return);
    QWidget *irq = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        irq = ActiveWindow();
        return irq && irq != base && qobject_cast<TPopupForm *>(irq);
    }, SoonCeilingMs)) << "Enter on Next opened the IRQ popup";
    ASSERT_EQ(irq->windowTitle(), QStringLiteral("IRQ"));
    EXPECT_FALSE(base->isVisible()) << "Next leaves the popup it was pressed in";
    QWidget *filters = open(QStringLiteral("Filters"));

    // A popup reached so gives the focus back to the control that had it, so
    // that the arrows and Space go on working there at once.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget *then;
        const char *focused; // in a popup
    } walk[] = {
        {Qt::Key_Tab, Qt::ControlModifier, form.get(), nullptr},
        {Qt::Key_Tab, Qt::ControlModifier, irq, "IRQPanel"},
        {Qt::Key_F6, Qt::NoModifier, filters, "filterPanel"},
        {Qt::Key_F6, Qt::ShiftModifier, irq, "IRQPanel"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, form.get(), nullptr},
        {Qt::Key_F6, Qt::ShiftModifier, filters, "filterPanel"},
    };
    for (const auto &step : walk) {
        QTest::keyClick(keyTarget(), step.key, step.modifiers);
        EXPECT_EQ_SOON(ActiveWindow(), step.then);
        if (step.focused)
            EXPECT_EQ_SOON(focusName(), QLatin1String(step.focused));
    }
    auto *filterPanel = find<TRadioPanel>("filterPanel");
    const std::map<QString, bool> before = states();
    QTest::keyClick(keyTarget(), Qt::Key_Right);
    QTest::keyClick(keyTarget(), Qt::Key_Space);
    EXPECT_EQ(filterPanel->CurrentJumper(), find<TTwoJumper>("TwoJumper2"));
    EXPECT_NE(states(), before) << "Space set Filter 1 right after the walk";

    QTest::keyClick(keyTarget(), Qt::Key_Escape);
    EXPECT_FALSE(filters->isVisible()) << "Escape closed the popup as Done does";
    EXPECT_TRUE(irq->isVisible());
}

// The current jumper wears the focus mark as soon as the keyboard brings the
// focus to its panel, before any arrow is pressed; the focus that hovering
// gives shows none.
TEST_F(PageKeyboard, TheMarkShowsAsSoonAsTheKeyboardBringsTheFocus)
{
    hover("IRQHighlight");
    ASSERT_EQ(focusName(), QStringLiteral("IRQPanel"));
    EXPECT_FALSE(find<TRadioPanel>("IRQPanel")->ShowsCurrentJumper()) << "hovered";

    open(QStringLiteral("&Base Address"));
    auto *panel = find<TRadioPanel>("BasePanel");
    auto *a3 = find<TTwoJumper>("BaseJumper3");
    ASSERT_EQ(panel->CurrentJumper(), a3);
    EXPECT_TRUE(panel->ShowsCurrentJumper()) << "opened from the menu by keys";
    const QImage marked = Render(a3);
    press(Qt::Key_Tab);
    const QImage unmarked = Render(a3);
    EXPECT_NE(marked, unmarked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_TRUE(panel->ShowsCurrentJumper()) << "right after Ctrl+Up";
    EXPECT_EQ(Render(a3), marked);
}

// The popup's read-only memo is a Tab stop; reached by Tab it wears the same
// mark, in the colour that stands out from its background; clicked, none.
TEST_F(PageKeyboard, TheMemoReachedByTabIsMarked)
{
    open(QStringLiteral("&Base Address"));
    for (int i = 0; i < 4; ++i)
        press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("DoneButton"));
    auto *memo = ActiveWindow()->findChild<QWidget *>(QStringLiteral("StatusMemo"));
    ASSERT_NE(memo, nullptr);
    const QImage unmarked = Render(memo);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("StatusMemo"));
    const QImage marked = Render(memo);
    EXPECT_NE(marked, unmarked);
    // The ring's outer corner is the viewport's own.
    const QPoint corner = static_cast<QAbstractScrollArea *>(memo)->viewport()->geometry().topLeft();
    const QColor expected = FocusMarkColor(memo->palette().color(QPalette::Highlight),
                                           {memo->palette().color(QPalette::Base), memo->palette().color(QPalette::Window)});
    EXPECT_EQ(Rgb(marked, corner.x(), corner.y()), expected.rgb() & 0xFFFFFFu);

    press(Qt::Key_Tab);
    EXPECT_EQ(Render(memo), unmarked) << "the mark leaves with the focus";
    QTest::mouseClick(static_cast<QAbstractScrollArea *>(memo)->viewport(), Qt::LeftButton, {}, QPoint(150, 5));
    ASSERT_EQ(focusName(), QStringLiteral("StatusMemo"));
    EXPECT_EQ(Render(memo), unmarked) << "a click shows no mark";
}

// Space on the current jumper runs the page's handlers as a click does.
TEST_F(PageKeyboard, SpaceOnAnAddressJumperSetsTheAddressText)
{
    open(QStringLiteral("&Base Address"));
    auto *edit = find<QLineEdit>("BaseEdit");
    ASSERT_EQ(edit->text(), QStringLiteral("300"));
    for (int key : {Qt::Key_End, Qt::Key_Space})
        press(key);
    EXPECT_EQ(heard, QStringList({"A3", "A9"}));
    EXPECT_TRUE(find<TTwoJumper>("BaseJumper9")->Closed());
    EXPECT_EQ(edit->text(), QStringLiteral("100"));
    // And a click undoes it the same way.
    QTest::mouseClick(find<TTwoJumper>("BaseJumper9"), Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("300"));
}

TEST_F(PageKeyboard, SpaceOnAnIrqJumperSelectsItsIrqInTheList)
{
    open(QStringLiteral("&IRQ"));
    auto *combo = find<QComboBox>("IRQCombo");
    ASSERT_EQ(combo->currentText(), QStringLiteral("IRQ 5"));
    // From IRQ 5, the ninth jumper of fifteen to three, two to the right.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(heard.value(heard.size() - 1), QStringLiteral("IRQ 3"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQ 3"));
    EXPECT_TRUE(find<TTwoJumper>("IRQJumper3")->Closed());
    EXPECT_FALSE(find<TTwoJumper>("IRQJumper5")->Closed());
}

// Typed straight after the Base Address popup opens, an address replaces
// the one shown and sets the jumpers.
TEST_F(PageKeyboard, AnAddressTypedAtThePanelGoesIntoItsEditBox)
{
    open(QStringLiteral("&Base Address"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2A0"));
    EXPECT_EQ(find<QLineEdit>("BaseEdit")->text(), QStringLiteral("2A0"));
    // 2A0 has bits 5, 7 and 9 set: those jumpers come out, A8 goes in.
    EXPECT_FALSE(find<TTwoJumper>("BaseJumper5")->Closed());
    EXPECT_TRUE(find<TTwoJumper>("BaseJumper8")->Closed());
}

} // namespace
