// SPDX-License-Identifier: MIT
#include "platform/AtSpiEvents.h"

bool SendActiveDescendantToAtSpi(QObject *, QObject *)
{
    return false;
}
