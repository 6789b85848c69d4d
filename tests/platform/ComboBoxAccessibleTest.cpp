// SPDX-License-Identifier: MIT
#include "AccessibleEventLog.h"
#include "TestSupport.h"
#include "platform/ComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A named list as a screen reader meets it: Orca reads a list's value from
// its text, and hears a new choice as the list's active item.
class ComboBoxAccessible : public ::testing::Test
{
protected:
    void SetUp() override
    {
        list = new TComboBox(&window);
        list->setStyle(Vcl::csDropDownList);
        list->setItems({QStringLiteral("Off"), QStringLiteral("IRQ 3"), QStringLiteral("IRQ 4"),
                        QStringLiteral("IRQ 5")});
        list->setAccessibleName(QStringLiteral("IRQ"));
        list->OnChange = [this](QObject *) { ++changes; };
        other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QAccessibleInterface *face() const { return QAccessible::queryAccessibleInterface(list); }

    QString shownText() const
    {
        QAccessibleTextInterface *text = face()->textInterface();
        return text ? text->text(0, text->characterCount()) : QStringLiteral("(no text)");
    }

    // The items announced as the list's active one since the log began.
    QStringList announced() const
    {
        QStringList items;
        for (const auto &e : events.Of(QAccessible::ActiveDescendantChanged, list))
            items << e.Text;
        return items;
    }

    QWidget window;
    TComboBox *list = nullptr;
    QLineEdit *other = nullptr;
    int changes = 0;
    TAccessibleEventLog events;
};

TEST_F(ComboBoxAccessible, TheChoiceIsTheTextAndTheValueUnderTheGivenName)
{
    EXPECT_EQ(face()->text(QAccessible::Name), QStringLiteral("IRQ"));
    EXPECT_EQ(shownText(), QString()) << "no choice yet";
    list->setItemIndex(3);
    EXPECT_EQ(face()->text(QAccessible::Name), QStringLiteral("IRQ"));
    EXPECT_EQ(face()->text(QAccessible::Value), QStringLiteral("IRQ 5"));
    EXPECT_EQ(shownText(), QStringLiteral("IRQ 5"));
    QAccessibleTextInterface *text = face()->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(4, 5), QStringLiteral("5"));
    EXPECT_EQ(text->text(2, -1), QStringLiteral("Q 5"));
    EXPECT_EQ(face()->childCount(), 4);
    EXPECT_EQ(face()->child(2)->text(QAccessible::Name), QStringLiteral("IRQ 4"));
    EXPECT_TRUE(face()->child(3)->state().selected);
    EXPECT_FALSE(face()->child(2)->state().selected);
    EXPECT_EQ(face()->indexOfChild(face()->child(2)), 2);
    EXPECT_EQ(face()->child(2)->parent(), face());
    EXPECT_FALSE(face()->state().editable) << "the text is what the list shows, not an entry";
}

// Each row: the choice before, the key pressed in the focused list, the
// item then told.
struct KeyCase
{
    const char *name;
    int before;
    Qt::Key key;
    const char *told;
};

void PrintTo(const KeyCase &row, std::ostream *os)
{
    *os << row.name;
}

class ComboBoxKeys : public ComboBoxAccessible, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(ComboBoxKeys, EachChoiceFromTheKeysIsToldAsTheActiveItem)
{
    const KeyCase &c = GetParam();
    list->setItemIndex(c.before);
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    events.Entries.clear();
    QTest::keyClick(list, c.key);
    EXPECT_EQ(list->currentText(), QLatin1String(c.told));
    EXPECT_EQ(announced(), QStringList{QLatin1String(c.told)});
    EXPECT_EQ(shownText(), QLatin1String(c.told));
    EXPECT_EQ(changes, 1);
}

const KeyCase keyCases[] = {
    {"DownFromNone", -1, Qt::Key_Down, "Off"},
    {"Down", 1, Qt::Key_Down, "IRQ 4"},
    {"Up", 3, Qt::Key_Up, "IRQ 4"},
    {"End", 0, Qt::Key_End, "IRQ 5"},
    {"Home", 3, Qt::Key_Home, "Off"},
};
INSTANTIATE_TEST_SUITE_P(Rows, ComboBoxKeys, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

// Set by the program, or chosen while the focus is elsewhere, the choice is
// no news: nothing is told, and the list changes as before.
TEST_F(ComboBoxAccessible, AChoiceNotMadeInTheFocusedListIsNotTold)
{
    other->setFocus(Qt::TabFocusReason);
    list->setItemIndex(2);
    EXPECT_TRUE(announced().isEmpty());
    EXPECT_EQ(changes, 0) << "set by the program: no change event";

    // The mouse alone: the list opened and an item clicked.
    list->showPopup();
    QAbstractItemView *view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect item = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_SOON(!view->isVisible());
    EXPECT_EQ(list->currentText(), QStringLiteral("IRQ 3"));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(announced().isEmpty()) << "chosen in the open list, whose items speak for themselves";
}

} // namespace
