// SPDX-License-Identifier: MIT
#include "platform/Form.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Collects the text of each action on the form's menu bar, left to right, so the order of
// top-level items can be compared after they are inserted, removed and added back.
QStringList barCaptions(TForm &form)
{
    QStringList captions;
    for (const QAction *action : form.menuBar()->actions())
        captions.append(action->text());
    return captions;
}

// Triggering an item runs OnClick but does not flip its check mark; the handler decides, and it
// reads Checked as it stood before the click.
TEST(Menu, AClickLeavesTheCheckMarkToTheHandler)
{
    TMainMenu menu;
    auto *item = new TMenuItem(&menu);
    QList<bool> seen;
    item->OnClick = [&](QObject *) { seen.append(item->Checked()); };

    item->action()->trigger();
    EXPECT_FALSE(item->Checked()) << "an unchecked item stays unchecked";
    // The item is checked before the second trigger, so the test shows that a click on a checked
    // item clears the mark neither in Checked() nor on the QAction.
    item->setChecked(true);
    item->action()->trigger();
    EXPECT_TRUE(item->Checked()) << "a checked item stays checked";
    EXPECT_TRUE(item->action()->isChecked()) << "and keeps showing its mark";
    EXPECT_EQ(seen, (QList<bool>{false, true})) << "the handler sees the state as it was";

    // A handler that toggles the mark itself is obeyed.
    item->OnClick = [&](QObject *) { item->setChecked(!item->Checked()); };
    // With the toggling handler, one trigger takes the item from checked to unchecked, and the
    // QAction follows.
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
    // Once the menu is the form's, barCaptions reads its items: File at 0, Help at 1.
    form.setMenu(menu);

    // Owned by the form, placed in the menu: as categories added at run time.
    auto *settings = new TMenuItem(&form);
    settings->setCaption(QStringLiteral("&Settings"));
    // Index 1 falls between File and Help, giving File, Settings, Help, although settings is owned
    // by the form and not by the menu.
    menu->Insert(1, settings);
    auto *entry = new TMenuItem(&form);
    entry->setCaption(QStringLiteral("&Base Address"));
    settings->Add(entry);
    auto *first = new TMenuItem(&form);
    first->setCaption(QStringLiteral("Filters"));
    // Index 0 puts Filters before Base Address, which was added first; the submenu's QActions must
    // follow the same order as Items.
    settings->Insert(0, first);

    EXPECT_EQ(barCaptions(form), (QStringList{QStringLiteral("&File"), QStringLiteral("&Settings"), QStringLiteral("&Help")}));
    ASSERT_EQ(settings->Count(), 2);
    EXPECT_EQ(settings->Items(0), first);
    EXPECT_EQ(settings->action()->menu()->actions().first(), first->action());

    // Deleting an item takes it out of its parent: two items become one, and Base Address moves to
    // index 0.
    delete first;
    EXPECT_EQ(settings->Count(), 1);
    EXPECT_EQ(settings->Items(0), entry);
    // Deleting the category takes it off the bar and cuts entry loose, while entry, owned by the
    // form, lives on.
    delete settings;
    EXPECT_EQ(menu->Count(), 2);
    EXPECT_EQ(barCaptions(form), (QStringList{QStringLiteral("&File"), QStringLiteral("&Help")}));
    EXPECT_EQ(entry->Parent(), nullptr) << "the entry outlives its category without a dangling parent";

    // Taken off the bar, though it lives on, and put back at its end.
    menu->Remove(file);
    // Remove clears the item's MainMenu while the item still exists; Add then appends it, so File
    // comes after Help.
    EXPECT_EQ(file->MainMenu(), nullptr);
    EXPECT_EQ(barCaptions(form), QStringList{QStringLiteral("&Help")});
    menu->Add(file);
    EXPECT_EQ(file->MainMenu(), menu);
    EXPECT_EQ(barCaptions(form), (QStringList{QStringLiteral("&Help"), QStringLiteral("&File")}));
}

// A page's "-" is a line and nothing else: drawn as Qt draws its own
// separator, with no name for a screen reader. An entry made in code shows
// "-" as its text.
TEST(Menu, OnlyThePagesDashIsASeparator)
{
    TMainMenu menu;
    auto *file = new TMenuItem(&menu);
    file->setCaption(QStringLiteral("&File"));
    // These captions are set as a page sets them, and only this path turns "-" into a separator.
    for (const char *caption : {"&Save", "-", "E&xit"})
        (new TMenuItem(file))->setDeclaredCaption(QLatin1String(caption));
    auto *entry = new TMenuItem(file);
    entry->setCaption(QStringLiteral("-"));

    // Qt's own menu gets the same four rows: Save, a separator, Exit and a text "-". Render must
    // give the same picture for both menus.
    QMenu *shown = file->action()->menu();
    QMenu plain;
    plain.addAction(QStringLiteral("&Save"));
    plain.addSeparator();
    plain.addAction(QStringLiteral("E&xit"));
    plain.addAction(QStringLiteral("-"));
    // Both menus are sized to their contents first, so the two pictures are taken at the same
    // size.
    shown->adjustSize();
    plain.adjustSize();
    EXPECT_EQ(Render(shown), Render(&plain)) << "the line alone, no text beside it";

    // The declared item keeps "-" as its Caption even though its QAction is a separator.
    EXPECT_EQ(file->Items(1)->Caption(), QStringLiteral("-"));
    EXPECT_TRUE(file->Items(1)->action()->isSeparator());
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(shown);
    ASSERT_NE(list, nullptr);
    // Four children in row order: Save, the separator at 1, Exit, and the entry made in code at 3.
    ASSERT_EQ(list->childCount(), 4);
    EXPECT_EQ(list->child(1)->role(), QAccessible::Separator);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QString());

    EXPECT_FALSE(entry->action()->isSeparator()) << "an entry made in code";
    EXPECT_EQ(entry->action()->text(), QStringLiteral("-"));
    EXPECT_EQ(list->child(3)->text(QAccessible::Name), QStringLiteral("-"));

    // Declared again as text, the line becomes an entry.
    file->Items(1)->setDeclaredCaption(QStringLiteral("&Open"));
    // Declared again with text, the same item is an ordinary entry.
    EXPECT_FALSE(file->Items(1)->action()->isSeparator());
    EXPECT_EQ(file->Items(1)->action()->text(), QStringLiteral("&Open"));
}

TEST(Menu, AMenuDestroyedBeforeItsItemsLeavesThemSafe)
{
    // The item's owner is separate from the menu, so the menu can be destroyed first while the
    // item lives on.
    auto owner = std::make_unique<QObject>();
    auto menu = std::make_unique<TMainMenu>();
    auto *item = new TMenuItem(owner.get());
    menu->Add(item);
    EXPECT_EQ(item->MainMenu(), menu.get());
    // Destroying the menu clears MainMenu on the items placed in it.
    menu.reset();
    EXPECT_EQ(item->MainMenu(), nullptr);
    owner.reset(); // destroying the item must not reach the menu
}

} // namespace
