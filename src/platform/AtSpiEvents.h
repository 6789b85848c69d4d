// SPDX-License-Identifier: MIT
#pragma once

class QObject;

// Qt's bridge to AT-SPI drops some of the events screen readers need; this
// sends them on the bridge's own connection. Each returns false where no
// such bridge is listening, so that the caller can say it another way.
bool SendActiveDescendantToAtSpi(QObject *container, QObject *child);
