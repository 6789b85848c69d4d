// SPDX-License-Identifier: MIT
#pragma once

class QObject;
class QAccessibleInterface;

// Qt's bridge to AT-SPI drops some of the events screen readers need; this
// sends them on the bridge's own connection. Each returns false where no
// such bridge is listening, so that the caller can say it another way.
bool SendActiveDescendantToAtSpi(QObject *container, QObject *child);
bool SendActiveDescendantToAtSpi(QAccessibleInterface *container, QAccessibleInterface *child);
// Qt's bridge tells a new description as a reference to the object itself,
// which a screen reader cannot speak: this tells the text.
bool SendDescriptionChangeToAtSpi(QObject *object);
