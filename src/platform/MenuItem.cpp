// SPDX-License-Identifier: MIT
#include "platform/MenuItem.h"

#include "platform/Application.h"
#include "platform/MainMenu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>

TMenuItem::TMenuItem(QObject *parent) : QObject(parent), FAction(new QAction(this))
{
    connect(FAction, &QAction::triggered, this, [this] {
        setChecked(FChecked);
        Guard([this] { Click(); });
    });
    // Constructed under its parent, so the parent is complete already.
    if (auto *item = qobject_cast<TMenuItem *>(parent))
        item->Add(this);
    else if (auto *menu = qobject_cast<TMainMenu *>(parent))
        menu->Add(this);
}

TMenuItem::~TMenuItem()
{
    // Children die after this body, as QObject children; they must not
    // reach back into this half-destroyed item.
    for (TMenuItem *item : std::as_const(FItems))
        item->FParent = nullptr;
    if (FParent)
        FParent->Remove(this);
    delete FSubMenu;
}

void TMenuItem::setCaption(const QString &caption)
{
    FCaption = caption;
    FAction->setSeparator(false);
    FAction->setText(caption);
}

void TMenuItem::setDeclaredCaption(const QString &caption)
{
    const bool line = caption == QLatin1String("-");
    FCaption = caption;
    FAction->setSeparator(line);
    FAction->setText(line ? QString() : caption);
}

QString TMenuItem::ShortCut() const
{
    return FAction->shortcut().toString(QKeySequence::PortableText);
}

void TMenuItem::setShortCut(const QString &keys)
{
    FAction->setShortcut(QKeySequence(keys, QKeySequence::PortableText));
}

bool TMenuItem::Checked() const
{
    return FChecked;
}

void TMenuItem::setChecked(bool checked)
{
    FChecked = checked;
    // Only a checkable action shows the mark; Qt toggles it on a click,
    // which the trigger handler undoes before OnClick runs.
    const QSignalBlocker blocker(FAction);
    FAction->setCheckable(checked);
    FAction->setChecked(checked);
}

bool TMenuItem::Enabled() const
{
    return FAction->isEnabled();
}

void TMenuItem::setEnabled(bool enabled)
{
    FAction->setEnabled(enabled);
}

bool TMenuItem::Visible() const
{
    return FAction->isVisible();
}

void TMenuItem::setVisible(bool visible)
{
    FAction->setVisible(visible);
}

void TMenuItem::Insert(int index, TMenuItem *item)
{
    if (item->FParent)
        item->FParent->Remove(item);
    index = std::clamp(index, 0, Count());
    QAction *before = index < Count() ? FItems.at(index)->action() : nullptr;
    FItems.insert(index, item);
    item->FParent = this;
    if (QWidget *shown = childrenShownIn())
        shown->insertAction(before, item->action());
}

void TMenuItem::Remove(TMenuItem *item)
{
    if (!FItems.removeOne(item))
        return;
    item->FParent = nullptr;
    if (QWidget *shown = FRootOf ? static_cast<QWidget *>(FBar) : FSubMenu)
        shown->removeAction(item->action());
}

// A main menu's root shows its children on the menu bar, when attached;
// any other item in its submenu, made with its first child.
QWidget *TMenuItem::childrenShownIn()
{
    if (FRootOf)
        return FBar;
    if (!FSubMenu) {
        FSubMenu = new QMenu;
        FAction->setMenu(FSubMenu);
    }
    return FSubMenu;
}

void TMenuItem::Click()
{
    OnClick(this);
}
