// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Event.h"

#include <QList>
#include <QMenuBar>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class TMainMenu;

// One entry of a main menu. An item with children opens a submenu. Items
// are placed under the menu or item that is their QObject parent, or
// inserted in code into any menu whoever owns them; an item removes itself
// from its menu when destroyed. Checked is the program's state alone: a
// click never changes it, so a handler sees the mark as it was.
class TMenuItem : public QObject
{
    Q_OBJECT
    // As a page declares it: the caption "-" makes the item a separator.
    Q_PROPERTY(QString Caption READ Caption WRITE setDeclaredCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE setChecked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ Visible WRITE setVisible)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    // The keys as Qt writes them ("Ctrl+S").
    Q_PROPERTY(QString ShortCut READ ShortCut WRITE setShortCut)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)

public:
    explicit TMenuItem(QObject *parent = nullptr);
    ~TMenuItem() override;

    QString Caption() const { return FCaption; }
    // Shown exactly as given, "-" included: for entries made in code.
    void setCaption(const QString &caption);
    // The page's caption; "-" makes the item a separator line, which has
    // no text of its own, so that neither the style nor a screen reader
    // shows the "-".
    void setDeclaredCaption(const QString &caption);
    QString ShortCut() const;
    void setShortCut(const QString &keys);
    bool Checked() const;
    void setChecked(bool checked);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    int Tag() const { return FTag; }
    void setTag(int tag) { FTag = tag; }

    int Count() const { return int(FItems.size()); }
    TMenuItem *Items(int index) const { return FItems.at(index); }
    int IndexOf(const TMenuItem *item) const { return int(FItems.indexOf(item)); }
    void Add(TMenuItem *item) { Insert(Count(), item); }
    void Insert(int index, TMenuItem *item);
    void Remove(TMenuItem *item);
    // The item this one is a child of; for a top-level item, its menu's
    // root item.
    TMenuItem *Parent() const { return FParent; }
    // The menu bar list this item is a top-level item of, if any.
    TMainMenu *MainMenu() const { return FParent ? FParent->FRootOf : nullptr; }

    // Raises OnClick as a user's choice would.
    void Click();

    // What a menu bar or a parent menu shows for this item.
    QAction *action() const { return FAction; }

    TNotifyEvent OnClick;

private:
    QWidget *childrenShownIn();

    QAction *FAction;
    QMenu *FSubMenu = nullptr;
    QString FCaption;
    int FTag = 0;
    TMenuItem *FParent = nullptr;
    // Set on a main menu's root item, whose children show on a menu bar.
    TMainMenu *FRootOf = nullptr;
    QPointer<QMenuBar> FBar;
    QList<TMenuItem *> FItems;
    bool FChecked = false;

    friend class TMainMenu;
};
