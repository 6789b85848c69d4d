// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>

// The program's icon: a card with a jumper block under a highlight ring, as
// the main window shows them. Drawn from one list of shapes on a 16-unit
// grid, so that the 16-pixel image lands on whole pixels and the SVG, the
// PNGs and the window icon are the same picture.
QImage DrawAppIcon(int size);
QByteArray AppIconSvg();
// The window icon at the sizes window managers ask for.
QIcon AppIcon();
