// SPDX-License-Identifier: MIT
#pragma once

#include <QList>

class QWidget;

// Moving among a group of sibling controls with the arrow keys, as in a
// group of radio buttons.

// The controls as they read: rows from top to bottom, each from left to
// right. Controls whose vertical extents overlap share a row.
QList<QWidget *> InReadingOrder(QList<QWidget *> controls);

// Where a key moves from `from` among controls given in reading order:
// Left and Right to the previous and next control, Home and End to the
// first and last, Up and Down to the nearest control of the row above or
// below (to the previous and next control when all lie in one row). At an
// end, `from` itself; for any other key, nullptr.
QWidget *ArrowKeyTarget(const QList<QWidget *> &ordered, QWidget *from, int key);
