// SPDX-License-Identifier: MIT
#include "platform/MainMenu.h"

#include "platform/MenuItem.h"

#include <QAction>
#include <QMenuBar>

TMainMenu::TMainMenu(QObject *parent) : QObject(parent) {}

TMainMenu::~TMainMenu()
{
    // Items may outlive the menu (their owner is another component); they
    // must not reach back into it.
    for (TMenuItem *item : std::as_const(FItems))
        item->FMainMenu = nullptr;
    FItems.clear();
}

void TMainMenu::Insert(int index, TMenuItem *item)
{
    if (item->FParent)
        item->FParent->Remove(item);
    if (item->FMainMenu)
        item->FMainMenu->Remove(item);
    index = std::clamp(index, 0, Count());
    QAction *before = index < Count() ? FItems.at(index)->action() : nullptr;
    FItems.insert(index, item);
    item->FMainMenu = this;
    if (FBar)
        FBar->insertAction(before, item->action());
}

void TMainMenu::Remove(TMenuItem *item)
{
    if (!FItems.removeOne(item))
        return;
    item->FMainMenu = nullptr;
    if (FBar)
        FBar->removeAction(item->action());
}

void TMainMenu::AttachTo(QMenuBar *bar)
{
    if (FBar)
        FBar->clear();
    FBar = bar;
    if (!bar)
        return;
    bar->clear();
    for (TMenuItem *item : FItems)
        bar->addAction(item->action());
}
