#include "CreateMainForm.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/AccessibleEvents.h"
#include "platform/Button.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"
#include "platform/Mouse.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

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

    // Opens the popup of a Settings entry and waits for it to be active.
    QWidget *open(const QString &caption)
    {
        TMainMenu *menu = form->Menu();
        for (int i = 0; i < menu->Count(); ++i) {
            if (menu->Items(i)->Caption() != QLatin1String("&Settings"))
                continue;
            for (int j = 0; j < menu->Items(i)->Count(); ++j) {
                if (menu->Items(i)->Items(j)->Caption() == caption)
                    menu->Items(i)->Items(j)->Click();
            }
        }
        QWidget *popup = QApplication::activeWindow();
        for (int i = 0; i < 200 && !qobject_cast<TPopupForm *>(popup); ++i) {
            QTest::qWait(10);
            popup = QApplication::activeWindow();
        }
        EXPECT_TRUE(qobject_cast<TPopupForm *>(popup)) << qPrintable(caption) << " did not open";
        return popup;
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
    const char *toggled; // the one jumper whose state changed, if any
    const char *heard;   // the name a screen reader read last, if any
};

// The filters are one row in two blocks, Filter 0 to 11 at the left and
// Filter 12 to 23 (right to left) after them: reading order runs TwoJumper1
// to 12, then 24 down to 13. A3 to A9 and IRQ 15 to IRQ 3 read left to right.
const PanelKeysCase panelKeysCases[] = {
    {"FiltersTabEntersAtTheFirst", "Filters", "Tab",
     "TwoJumper1", nullptr, "Filter 0"},
    {"FiltersRightToFilter5AndSpace", "Filters", "Tab Right Right Right Right Right Space",
     "TwoJumper6", "TwoJumper6", "Filter 5"},
    {"FiltersHomeAndLeftStopAtFilter0", "Filters", "Tab End Home Left",
     "TwoJumper1", nullptr, "Filter 0"},
    {"FiltersRightCrossesIntoTheSecondBlock", "Filters",
     "Tab Right Right Right Right Right Right Right Right Right Right Right Right", "TwoJumper24", nullptr, "Filter 12"},
    {"FiltersEndIsFilter23AndStops", "Filters", "Tab End Right",
     "TwoJumper13", nullptr, "Filter 23"},
    {"FiltersUpAndDownStepAlongTheRow", "Filters", "Tab Down Down Up",
     "TwoJumper2", nullptr, "Filter 1"},
    {"FiltersArrowOnThePanelEntersToo", "Filters", "Right Right",
     "TwoJumper2", nullptr, "Filter 1"},
    {"BaseTabReachesTheEditFirst", "&Base Address", "Tab",
     "BaseEdit", nullptr, nullptr},
    {"BaseJumpersComeAfterTheEdit", "&Base Address", "Tab Tab",
     "BaseJumper3", nullptr, "A3"},
    {"BaseEndLeftSpaceSetsA8", "&Base Address", "Tab Tab End Left Space",
     "BaseJumper8", "BaseJumper8", "A8"},
    {"BaseTabLeavesForPrevious", "&Base Address", "Tab Tab Tab",
     "PreviousButton", nullptr, "A3"},
    {"IrqJumpersComeAfterTheList", "&IRQ", "Tab Tab",
     "IRQJumper15", nullptr, "IRQ 15"},
    {"FiltersRememberedAfterReopening", "Filters", "Tab Right Right Right Reopen Tab",
     "TwoJumper4", nullptr, "Filter 3"},
    {"BaseRememberedAfterReopening", "&Base Address", "Tab Tab End Reopen Tab Tab",
     "BaseJumper9", nullptr, "A9"},
    {"IrqEndIsIrq3", "&IRQ", "Tab Tab Right End",
     "IRQJumper3", nullptr, "IRQ 3"},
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
    for (const QString &key : QString::fromLatin1(row.keys).split(QLatin1Char(' '))) {
        if (key != QLatin1String("Reopen")) {
            press(QKeySequence::fromString(key)[0].key());
            continue;
        }
        // Shown again, the popup keeps the focus itself, before the panel.
        popup->findChild<TButton *>(QStringLiteral("DoneButton"))->Click();
        ASSERT_FALSE(popup->isVisible());
        ASSERT_EQ(open(QLatin1String(row.entry)), popup);
    }
    EXPECT_EQ(focusName(), QLatin1String(row.focused));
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

// Space on a jumper runs the page's handlers as a click does; a screen
// reader hears the jumper's name as the focus reaches it.
TEST_F(PageKeyboard, SpaceOnAnAddressJumperSetsTheAddressText)
{
    open(QStringLiteral("&Base Address"));
    auto *edit = find<QLineEdit>("BaseEdit");
    ASSERT_EQ(edit->text(), QStringLiteral("300"));
    for (int key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_End, Qt::Key_Space})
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
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    for (int i = 0; i < 6; ++i)
        press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_EQ(heard.value(heard.size() - 1), QStringLiteral("IRQ 7"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("IRQ 7"));
    EXPECT_TRUE(find<TTwoJumper>("IRQJumper7")->Closed());
    EXPECT_FALSE(find<TTwoJumper>("IRQJumper5")->Closed());
}

} // namespace
