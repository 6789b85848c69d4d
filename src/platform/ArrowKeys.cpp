#include "platform/ArrowKeys.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// Row numbers in reading order: a control starts a new row when it lies
// wholly below the controls of the current one.
QList<int> rowsOf(const QList<QWidget *> &ordered)
{
    QList<int> rows;
    int row = 0;
    int rowBottom = 0;
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const QRect g = ordered[i]->geometry();
        if (i > 0 && g.top() > rowBottom) {
            ++row;
            rowBottom = g.bottom();
        } else {
            rowBottom = i > 0 ? std::max(rowBottom, g.bottom()) : g.bottom();
        }
        rows.append(row);
    }
    return rows;
}

} // namespace

QList<QWidget *> InReadingOrder(QList<QWidget *> controls)
{
    std::stable_sort(controls.begin(), controls.end(),
                     [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    const QList<int> rows = rowsOf(controls);
    QList<std::pair<int, QWidget *>> keyed;
    for (qsizetype i = 0; i < controls.size(); ++i)
        keyed.append({rows[i], controls[i]});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second->x() < b.second->x();
    });
    QList<QWidget *> ordered;
    for (const auto &[row, control] : keyed)
        ordered.append(control);
    return ordered;
}

QWidget *ArrowKeyTarget(const QList<QWidget *> &ordered, QWidget *from, int key)
{
    const qsizetype at = ordered.indexOf(from);
    if (at < 0 || ordered.isEmpty())
        return nullptr;
    const QList<int> rows = rowsOf(ordered);
    const bool oneRow = rows.last() == 0;
    switch (key) {
    case Qt::Key_Home: return ordered.first();
    case Qt::Key_End: return ordered.last();
    case Qt::Key_Left: return ordered[std::max<qsizetype>(at - 1, 0)];
    case Qt::Key_Right: return ordered[std::min(at + 1, ordered.size() - 1)];
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = key == Qt::Key_Up ? -1 : 1;
        if (oneRow)
            return ordered[std::clamp<qsizetype>(at + step, 0, ordered.size() - 1)];
        const int target = rows[at] + step;
        QWidget *nearest = from;
        int best = -1;
        const int centre = from->geometry().center().x();
        for (qsizetype i = 0; i < ordered.size(); ++i) {
            if (rows[i] != target)
                continue;
            const int distance = std::abs(ordered[i]->geometry().center().x() - centre);
            if (best < 0 || distance < best) {
                best = distance;
                nearest = ordered[i];
            }
        }
        return nearest;
    }
    default: return nullptr;
    }
}
