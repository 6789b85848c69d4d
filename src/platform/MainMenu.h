// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <memory>

class QMenuBar;
class TMenuItem;

// A window's menu bar as the page describes it: a list of top-level items,
// shown on the menu bar of the form that names this menu. The list is a
// root item's children, as every item keeps its own, so that inserting and
// removing are written once.
class TMainMenu : public QObject
{
    Q_OBJECT

public:
    explicit TMainMenu(QObject *parent = nullptr);
    ~TMainMenu() override;

    int Count() const;
    TMenuItem *Items(int index) const;
    int IndexOf(const TMenuItem *item) const;
    void Add(TMenuItem *item);
    void Insert(int index, TMenuItem *item);
    void Remove(TMenuItem *item);

    void AttachTo(QMenuBar *bar);

private:
    // Owned here and no QObject child, so that no search for the page's
    // items finds it.
    std::unique_ptr<TMenuItem> FItems;
};
