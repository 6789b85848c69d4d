// SPDX-License-Identifier: MIT
#include "platform/AtSpiEvents.h"

// Without an AT-SPI bridge each sender returns false, so callers always take their other way.
bool SendActiveDescendantToAtSpi(QObject *, QObject *)
{
    return false;
}

bool SendActiveDescendantToAtSpi(QAccessibleInterface *, QAccessibleInterface *)
{
    return false;
}

bool SendDescriptionChangeToAtSpi(QObject *)
{
    return false;
}
