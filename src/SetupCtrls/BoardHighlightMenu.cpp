// SPDX-License-Identifier: MIT
// The highlight's entry in the menu bar, and the Previous and Next walk
// through the entries of its category.

#include "SetupCtrls/BoardHighlight.h"

#include "SetupCtrls/PopupForm.h"
#include "platform/ClassName.h"
#include "platform/Component.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"
#include "platform/Messages.h"

#include <algorithm>

namespace {

// A menu-bar category: the caption it is shown under, the prefix for the names of the items made
// for it, and the captions of the top-level items it must come before.
struct TCategory
{
    const char *caption;
    const char *prefix;
    QStringList before;
};

// Types outside 0 to 2 are clamped; a type of 5, for example, takes index 2, the Calibration
// category.
const TCategory &categoryOf(TBoardHighlight::THighlightType type)
{
    static const TCategory categories[] = {
        {"&Options", "Options", {QStringLiteral("&Help")}},
        {"&Settings", "Settings", {QStringLiteral("&Calibration"), QStringLiteral("&Options"), QStringLiteral("&Help")}},
        {"&Calibration", "Calibration", {QStringLiteral("&Options"), QStringLiteral("&Help")}},
    };
    return categories[std::clamp(int(type), 0, 2)];
}

// Compares the whole caption, ampersand included, with each top-level item; the first match wins,
// and nullptr means the category is not there yet.
TMenuItem *categoryItem(const TMainMenu *menu, const QString &caption)
{
    for (int i = 0; i < menu->Count(); ++i) {
        if (menu->Items(i)->Caption() == caption)
            return menu->Items(i);
    }
    return nullptr;
}

} // namespace

// The marker's entry in the menu bar, under the category of its type; made
// once, at the first paint.
void TBoardHighlight::AddMenuItem()
{
    if (!FMenu)
        return;
    const TCategory &category = categoryOf(FHighlightType);
    const QString caption = QLatin1String(category.caption);
    // New items belong to the menu's owner, or else to its Qt parent, so their names are made
    // unique among that object's components.
    QObject *owner = Owner(FMenu) ? Owner(FMenu) : FMenu->parent();
    auto newItem = [owner](const QString &prefix, const QString &text) {
        auto *item = new TMenuItem(owner);
        if (owner)
            SetOwner(item, owner);
        SetComponentName(item, UniqueComponentName(owner, prefix));
        item->setCaption(text);
        return item;
    };
    // An existing category that already holds this title returns early, so a second highlight of
    // the same group adds no second entry.
    TMenuItem *parent = categoryItem(FMenu, caption);
    if (parent) {
        for (int i = 0; i < parent->Count(); ++i) {
            if (parent->Items(i)->Caption() == FTitle)
                return;
        }
    } else {
        // The category goes before the first top-level item named in its list, or last if none is
        // found; Settings on a bar of &File, &Options, &Help lands at index 1.
        int place = FMenu->Count();
        for (int i = 0; i < FMenu->Count(); ++i) {
            if (category.before.contains(FMenu->Items(i)->Caption())) {
                place = i;
                break;
            }
        }
        parent = newItem(QLatin1String(category.prefix), caption);
        FMenu->Insert(place, parent);
    }
    // An untitled highlight still creates its category, but no entry.
    if (FTitle.isEmpty())
        return;
    TMenuItem *entry = newItem(FIdentText, FTitle);
    entry->OnClick = TNotifyEvent(this, &TBoardHighlight::MenuItemClick);
    parent->Add(entry);
}

// Looks in every top-level item with the category's caption, not only the first, and returns the
// first child whose caption equals the title.
TMenuItem *TBoardHighlight::findMenuItem() const
{
    if (!FMenu)
        return nullptr;
    const QString caption = QLatin1String(categoryOf(FHighlightType).caption);
    for (int i = 0; i < FMenu->Count(); ++i) {
        TMenuItem *category = FMenu->Items(i);
        if (category->Caption() != caption)
            continue;
        for (int j = 0; j < category->Count(); ++j) {
            if (category->Items(j)->Caption() == FTitle)
                return category->Items(j);
        }
    }
    return nullptr;
}

std::pair<int, int> TBoardHighlight::MenuOrder() const
{
    const TMenuItem *entry = findMenuItem();
    // With an entry, the pair is the category's index on the bar and the entry's index within it;
    // without one, the second value is -1 and Settings, naming three categories, gives 97.
    if (entry && entry->Parent())
        return {FMenu->IndexOf(entry->Parent()), entry->Parent()->IndexOf(entry)};
    // A category goes before the ones it names: the longer its list, the
    // earlier its place.
    const auto &category = categoryOf(FHighlightType);
    return {100 - int(category.before.size()), -1};
}

void TBoardHighlight::CheckMenuItem(bool Value)
{
    if (TMenuItem *entry = findMenuItem())
        entry->setChecked(Value);
}

void TBoardHighlight::MenuItemClick(QObject *Sender)
{
    // A checked entry stands for an open popup, so the click closes it; a member with no popup of
    // its own hands the click to each other group member that has one.
    if (IsClass(Sender, "TMenuItem") && static_cast<TMenuItem *>(Sender)->Checked()) {
        if (FPopup) {
            FPopup->Close();
            return;
        }
        for (const QPointer<TBoardHighlight> &member : groupMembers()) {
            if (member && member != this && member->FPopup)
                member->MenuItemClick(Sender);
        }
        return;
    }
    // An enter with WParam 0 lights the group and shows the popup, PinGroup pins it, and the leave
    // then keeps it open because it is pinned.
    SendMessage(this, Messages::CM_MOUSEENTER, 0, 0);
    PinGroup();
    SendMessage(this, Messages::CM_MOUSELEAVE, 0, 0);
}

void TBoardHighlight::PreviousButtonClick(QObject *)
{
    walkMenu(false);
}

void TBoardHighlight::NextButtonClick(QObject *)
{
    walkMenu(true);
}

// Closes this popup and opens the neighbouring entry's, wrapping around; a
// neighbour without a handler is passed over.
void TBoardHighlight::walkMenu(bool forward)
{
    TMenuItem *entry = findMenuItem();
    if (!entry || !entry->Parent())
        return;
    TMenuItem *category = entry->Parent();
    const int n = category->Count();
    int j = category->IndexOf(entry);
    if (FPopup)
        FPopup->Close();
    // At most one lap: with n entries, the last step lands back on this entry; with n = 4 and j =
    // 3, forward tries 0 first, backward 2.
    for (int step = 0; step < n; ++step) {
        j = forward ? (j + 1) % n : (j + n - 1) % n;
        TMenuItem *target = category->Items(j);
        if (target->OnClick) {
            const TNotifyEvent handler = target->OnClick;
            // The handler receives this highlight, not a menu item, so a neighbour's MenuItemClick
            // always takes its opening path.
            handler(this);
            return;
        }
    }
}
