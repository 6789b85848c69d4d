#include "platform/Form.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList barCaptions(TForm &form)
{
    QStringList captions;
    for (const QAction *action : form.menuBar()->actions())
        captions.append(action->text());
    return captions;
}

TEST(Menu, AClickLeavesTheCheckMarkToTheHandler)
{
    TMainMenu menu;
    auto *item = new TMenuItem(&menu);
    QList<bool> seen;
    item->OnClick = [&](QObject *) { seen.append(item->Checked()); };

    item->action()->trigger();
    EXPECT_FALSE(item->Checked()) << "an unchecked item stays unchecked";
    item->setChecked(true);
    item->action()->trigger();
    EXPECT_TRUE(item->Checked()) << "a checked item stays checked";
    EXPECT_TRUE(item->action()->isChecked()) << "and keeps showing its mark";
    EXPECT_EQ(seen, (QList<bool>{false, true})) << "the handler sees the state as it was";

    // A handler that toggles the mark itself is obeyed.
    item->OnClick = [&](QObject *) { item->setChecked(!item->Checked()); };
    item->action()->trigger();
    EXPECT_FALSE(item->Checked());
    EXPECT_FALSE(item->action()->isChecked());
}

TEST(Menu, ItemsOwnedElsewhereAreInsertedAtAnIndexAndLeaveWhenDestroyed)
{
    TForm form;
    auto *menu = new TMainMenu(&form);
    auto *file = new TMenuItem(menu);
    file->setCaption(QStringLiteral("&File"));
    auto *help = new TMenuItem(menu);
    help->setCaption(QStringLiteral("&Help"));
    form.setMenu(menu);

    // Owned by the form, placed in the menu: as categories added at run time.
    auto *settings = new TMenuItem(&form);
    settings->setCaption(QStringLiteral("&Settings"));
    menu->Insert(1, settings);
    auto *entry = new TMenuItem(&form);
    entry->setCaption(QStringLiteral("&Base Address"));
    settings->Add(entry);
    auto *first = new TMenuItem(&form);
    first->setCaption(QStringLiteral("Filters"));
    settings->Insert(0, first);

    EXPECT_EQ(barCaptions(form), (QStringList{QStringLiteral("&File"), QStringLiteral("&Settings"), QStringLiteral("&Help")}));
    ASSERT_EQ(settings->Count(), 2);
    EXPECT_EQ(settings->Items(0), first);
    EXPECT_EQ(settings->action()->menu()->actions().first(), first->action());

    delete first;
    EXPECT_EQ(settings->Count(), 1);
    EXPECT_EQ(settings->Items(0), entry);
    delete settings;
    EXPECT_EQ(menu->Count(), 2);
    EXPECT_EQ(barCaptions(form), (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
    EXPECT_EQ(entry->Parent(), nullptr) << "the entry outlives its category without a dangling parent";
}

TEST(Menu, AMenuDestroyedBeforeItsItemsLeavesThemSafe)
{
    auto owner = std::make_unique<QObject>();
    auto menu = std::make_unique<TMainMenu>();
    auto *item = new TMenuItem(owner.get());
    menu->Add(item);
    EXPECT_EQ(item->MainMenu(), menu.get());
    menu.reset();
    EXPECT_EQ(item->MainMenu(), nullptr);
    owner.reset(); // destroying the item must not reach the menu
}

} // namespace
