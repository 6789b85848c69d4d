// SPDX-License-Identifier: MIT
#include "platform/MainMenu.h"

#include "platform/MenuItem.h"

#include <QAction>
#include <QMenuBar>

TMainMenu::TMainMenu(QObject *parent) : QObject(parent), FItems(std::make_unique<TMenuItem>())
{
    FItems->FRootOf = this;
}

// Items may outlive the menu (their owner is another component); the root
// lets go of them as it goes.
TMainMenu::~TMainMenu() = default;

int TMainMenu::Count() const
{
    return FItems->Count();
}

TMenuItem *TMainMenu::Items(int index) const
{
    return FItems->Items(index);
}

int TMainMenu::IndexOf(const TMenuItem *item) const
{
    return FItems->IndexOf(item);
}

void TMainMenu::Add(TMenuItem *item)
{
    FItems->Add(item);
}

void TMainMenu::Insert(int index, TMenuItem *item)
{
    FItems->Insert(index, item);
}

void TMainMenu::Remove(TMenuItem *item)
{
    FItems->Remove(item);
}

void TMainMenu::AttachTo(QMenuBar *bar)
{
    if (FItems->FBar)
        FItems->FBar->clear();
    FItems->FBar = bar;
    if (!bar)
        return;
    bar->clear();
    for (int i = 0; i < Count(); ++i)
        bar->addAction(Items(i)->action());
}
