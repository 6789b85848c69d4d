// SPDX-License-Identifier: MIT
#include "platform/ArrowKeys.h"

#include <QHash>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// The row of each control: taken from the top down, a control starts a new
// row when it lies wholly below every control of the current one.
QHash<QWidget *, int> rowsOf(QList<QWidget *> controls)
{
    // The stable sort keeps controls with the same top in the order they were given.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    QHash<QWidget *, int> rows;
    int row = -1;
    int rowBottom = 0;
    for (QWidget *control : controls) {
        const QRect g = control->geometry();
        // rowBottom is the lowest bottom seen in the current row. With A at y 0, height 20 (bottom
        // 19) and B at y 10, height 20 (bottom 29), both share row 0. A control C with top 30 is
        // below 29 and starts row 1.
        if (row < 0 || g.top() > rowBottom) {
            ++row;
            rowBottom = g.bottom();
        } else {
            rowBottom = std::max(rowBottom, g.bottom());
        }
        rows.insert(control, row);
    }
    return rows;
}

} // namespace

QList<QWidget *> InReadingOrder(QList<QWidget *> controls)
{
    const QHash<QWidget *, int> rows = rowsOf(controls);
    // Sorted by row, then by x. The stable sort keeps controls with equal row and x in their given
    // order.
    std::stable_sort(controls.begin(), controls.end(), [&rows](QWidget *a, QWidget *b) {
        return rows[a] != rows[b] ? rows[a] < rows[b] : a->x() < b->x();
    });
    return controls;
}

QWidget *ArrowKeyTarget(const QList<QWidget *> &ordered, QWidget *from, int key)
{
    const qsizetype at = ordered.indexOf(from);
    // A control not in the list has no target.
    if (at < 0 || ordered.isEmpty())
        return nullptr;
    const QHash<QWidget *, int> rows = rowsOf(ordered);
    // In reading order rows only ascend, so equal first and last rows mean all controls lie in one
    // row.
    const bool oneRow = rows[ordered.last()] == rows[ordered.first()];
    switch (key) {
    case Qt::Key_Home: return ordered.first();
    case Qt::Key_End: return ordered.last();
    // Clamped, so Left on the first control and Right on the last return from itself.
    case Qt::Key_Left: return ordered[std::max<qsizetype>(at - 1, 0)];
    case Qt::Key_Right: return ordered[std::min(at + 1, ordered.size() - 1)];
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = key == Qt::Key_Up ? -1 : 1;
        if (oneRow)
            return ordered[std::clamp<qsizetype>(at + step, 0, ordered.size() - 1)];
        // Above the top row or below the bottom one, no control matches this row, and from is
        // returned.
        const int target = rows[from] + step;
        QWidget *nearest = from;
        int best = -1;
        const int centre = from->geometry().center().x();
        for (QWidget *control : ordered) {
            if (rows[control] != target)
                continue;
            // The distance is between horizontal centres. The strict '<' keeps the earlier control
            // in reading order on a tie, so the left of two equally near controls wins.
            const int distance = std::abs(control->geometry().center().x() - centre);
            if (best < 0 || distance < best) {
                best = distance;
                nearest = control;
            }
        }
        return nearest;
    }
    default: return nullptr;
    }
}
