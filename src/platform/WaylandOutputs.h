// SPDX-License-Identifier: MIT
// The compositor's own word on its outputs, which Qt keeps to itself.
#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

struct TWaylandOutput
{
    QPoint Position; // in the compositor's layout
    QSize Mode;      // in device pixels
    int Scale = 1;
};

// The outputs of the Wayland compositor the program runs on, read on a
// short connection of its own; none where there is no Wayland.
QList<TWaylandOutput> WaylandOutputs();
