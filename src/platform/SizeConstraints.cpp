// SPDX-License-Identifier: MIT
#include "platform/SizeConstraints.h"

#include <QWidget>

// The control becomes the QObject parent, so these constraints are deleted with it.
TSizeConstraints::TSizeConstraints(QWidget *control) : QObject(control), FControl(control) {}

void TSizeConstraints::setMaxWidth(int v)
{
    FMaxWidth = v;
    apply();
}

void TSizeConstraints::setMaxHeight(int v)
{
    FMaxHeight = v;
    apply();
}

void TSizeConstraints::setMinWidth(int v)
{
    FMinWidth = v;
    apply();
}

void TSizeConstraints::setMinHeight(int v)
{
    FMinHeight = v;
    apply();
}

void TSizeConstraints::apply()
{
    FControl->setMinimumSize(FMinWidth, FMinHeight);
    // A maximum of 0 or less means no limit and becomes QWIDGETSIZE_MAX; minimums pass as given,
    // since 0 already means none.
    FControl->setMaximumSize(FMaxWidth > 0 ? FMaxWidth : QWIDGETSIZE_MAX, FMaxHeight > 0 ? FMaxHeight : QWIDGETSIZE_MAX);
}
