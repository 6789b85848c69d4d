// SPDX-License-Identifier: MIT
#pragma once

#include "platform/WaylandOutputs.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

class QScreen;
class QWidget;

// What the window system lets a program do with its windows, decided once
// from the platform Qt runs on. X11 and Windows let a program place its
// top-level windows and read the pointer anywhere on the screen; Wayland
// does neither, so there a small window the program must place lives
// inside its main window instead.
namespace WindowSystem {
bool PlacesWindows();
// A test can pretend either answer; std::nullopt returns to the platform's.
void SetPlacesWindowsOverride(std::optional<bool> places);

// Whether a widget is a window of its own: a top-level window, or a small
// window inside the main window that stands for one (a sub-window).
bool IsWindow(const QWidget *widget);
// The window a widget is in, in that sense.
QWidget *WindowOf(const QWidget *widget);

// A screen's size in the logical pixels its windows are sized in.
QSize ScreenSize(const QScreen *screen);
// The same from what Qt reports of the screen and what the compositor says
// of its outputs: GNOME's compositor lays its monitors out in device
// pixels, which Qt then takes for logical ones, twice too large at 2×.
QSize LogicalScreenSize(const QRect &geometry, const QList<TWaylandOutput> &outputs);
} // namespace WindowSystem
