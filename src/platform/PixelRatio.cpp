// SPDX-License-Identifier: MIT
#include "platform/PixelRatio.h"

#include <QPaintEngine>
#include <QPainter>

qreal DevicePixelRatio(const QPainter &painter)
{
    // QPainter::device() names the widget even while its painting is
    // redirected; the engine's device is the target.
    const QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *device = engine ? engine->paintDevice() : painter.device();
    return device ? device->devicePixelRatio() : 1.0;
}
