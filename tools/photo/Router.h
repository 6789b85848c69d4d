// SPDX-License-Identifier: MIT
// The maze router that lays the card's traces: a grid over the photograph
// that remembers which net may pass where, and a search through it.

#pragma once

#include "photo/Photo.h"

#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <vector>

namespace Photo {

// A small maze router. Traces laid by it look like those of an auto-routed
// card of the time: long straight runs, 45-degree bends, even spacing and
// detours round whatever is in the way.
struct TRouter
{
    // Grid points at 2 + 2.5k photo pixels; most pins sit on them.
    static constexpr double Cell = 2.5;
    static constexpr double Origin = 2.0;
    static constexpr double Clearance = 1.25;
    static constexpr double HalfTrace = 0.65;

    int cols = int((PhotoWidth - Origin) / Cell) + 1;
    int rows = int((PhotoHeight - Origin) / Cell) + 1;
    // Which net's trace may be centred on a grid point: 0 any, -1 none.
    std::vector<int> owner = std::vector<int>(std::size_t(cols * rows), 0);
    int nets = 0;

    int newNet() { return ++nets; }
    QPoint cellOf(QPointF p) const
    {
        return QPoint(qRound((p.x() - Origin) / Cell), qRound((p.y() - Origin) / Cell));
    }
    QPointF pointOf(QPoint c) const { return QPointF(Origin + c.x() * Cell, Origin + c.y() * Cell); }
    bool inside(QPoint c) const { return c.x() >= 0 && c.y() >= 0 && c.x() < cols && c.y() < rows; }
    int index(QPoint c) const { return c.y() * cols + c.x(); }

    void claim(QPoint c, int net);
    void claimDisc(QPointF centre, double radius, int net);
    void claimPath(const QPainterPath &path, double halfWidth, int net);
    bool isFree(QPointF at, double radius, int net) const;
    void block(const QRectF &area);

    bool route(QPointF from, QPointF to, int net, QPainterPath &path) const;
};

} // namespace Photo
