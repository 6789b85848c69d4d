// SPDX-License-Identifier: MIT
// Built where there is no Wayland client library: no outputs to read.
#include "platform/WaylandOutputs.h"

QList<TWaylandOutput> WaylandOutputs()
{
    return {};
}
