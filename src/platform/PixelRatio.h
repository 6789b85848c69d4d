// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

class QPainter;

// Device pixels per logical pixel of what the painter really draws into. A
// widget rendered into an image or a pixmap paints that target, whose ratio
// may differ from the one of the widget's screen.
qreal DevicePixelRatio(const QPainter &painter);
