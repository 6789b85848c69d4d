// SPDX-License-Identifier: MIT
// The router's bookkeeping of who may pass where, and its search for a
// way through.

#include "photo/Router.h"

#include <QLineF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <queue>
#include <utility>

namespace Photo {

void TRouter::claim(QPoint c, int net)
{
    if (!inside(c))
        return;
    // owner holds 0 for a free point and a net id for a point one net has claimed. It holds -1
    // once a second net claims the point, or when the point is blocked. A -1 never changes back
    // here, and a net claiming its own point again changes nothing.
    int &o = owner[std::size_t(index(c))];
    if (o == 0)
        o = net;
    else if (o != net)
        o = -1;
}

// Copper of the given radius at centre: no other net's trace may come
// closer than the clearance.
void TRouter::claimDisc(QPointF centre, double radius, int net)
{
    // Growing the radius by Clearance and HalfTrace leaves room for a trace's half width plus
    // clearance. Copper of radius 1.0 claims every grid point within 2.9 of its centre.
    const double r = radius + Clearance + HalfTrace;
    const QPoint lo = cellOf(centre - QPointF(r, r)), hi = cellOf(centre + QPointF(r, r));
    for (int y = lo.y(); y <= hi.y(); ++y)
        for (int x = lo.x(); x <= hi.x(); ++x)
            if (QLineF(pointOf(QPoint(x, y)), centre).length() < r)
                claim(QPoint(x, y), net);
}

void TRouter::claimPath(const QPainterPath &path, double halfWidth, int net)
{
    for (int i = 0; i + 1 < path.elementCount(); ++i) {
        const QPointF a = path.elementAt(i), b = path.elementAt(i + 1);
        // Each segment is stamped with discs at most 0.5 apart, ends included: a segment 3.2 long
        // gets 6 steps and 7 discs. Only element points are used, so curve control points are
        // treated as corners.
        const int steps = std::max(1, int(QLineF(a, b).length() / 0.5));
        for (int s = 0; s <= steps; ++s)
            claimDisc(a + (b - a) * (double(s) / steps), halfWidth, net);
    }
}

bool TRouter::isFree(QPointF at, double radius, int net) const
{
    const QPoint lo = cellOf(at - QPointF(radius, radius)), hi = cellOf(at + QPointF(radius, radius));
    for (int y = lo.y(); y <= hi.y(); ++y) {
        for (int x = lo.x(); x <= hi.x(); ++x) {
            const QPoint c(x, y);
            // Any part of the box past the grid's edge counts as taken.
            if (!inside(c))
                return false;
            const int o = owner[std::size_t(index(c))];
            // A point owned by another net, or by -1, blocks only if it lies within radius of at.
            if (o != 0 && o != net && QLineF(pointOf(c), at).length() <= radius)
                return false;
        }
    }
    return true;
}

void TRouter::block(const QRectF &area)
{
    // Unlike claim, this overrides any net's claim.
    const QPoint lo = cellOf(area.topLeft()), hi = cellOf(area.bottomRight());
    for (int y = lo.y(); y <= hi.y(); ++y)
        for (int x = lo.x(); x <= hi.x(); ++x)
            if (inside(QPoint(x, y)))
                owner[std::size_t(index(QPoint(x, y)))] = -1;
}

// A* over (grid point, heading): a heading change costs extra, so runs
// stay straight; sharper than 90 degrees is not allowed.
bool TRouter::route(QPointF from, QPointF to, int net, QPainterPath &path) const
{
    // Headings 0 to 7 step east, then round through south (y grows downward), west and north, and
    // odd headings are diagonal. A state is cell * 9 + heading, where heading 8 means no step has
    // been taken yet.
    static constexpr int Dx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int Dy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    const QPoint start = cellOf(from), goal = cellOf(to);
    if (!inside(start) || !inside(goal))
        return false;
    const int margin = 36;
    // The search stays within 36 cells (90 pixels) of the box around both ends, so a detour that
    // needs more room is not found.
    const int x0 = std::max(0, std::min(start.x(), goal.x()) - margin);
    const int x1 = std::min(cols - 1, std::max(start.x(), goal.x()) + margin);
    const int y0 = std::max(0, std::min(start.y(), goal.y()) - margin);
    const int y1 = std::min(rows - 1, std::max(start.y(), goal.y()) + margin);
    auto estimate = [&](QPoint c) {
        const int dx = std::abs(c.x() - goal.x()), dy = std::abs(c.y() - goal.y());
        // The estimate is a distance with diagonal moves that ignores turns and obstacles. For dx
        // 5 and dy 2 it is 10*5 + 4*2 = 58, the cost of three straight steps (30) and two diagonal
        // ones (28).
        return 10 * std::max(dx, dy) + 4 * std::min(dx, dy);
    };
    const std::size_t states = std::size_t(cols * rows) * 9;
    std::vector<int> cost(states, INT_MAX);
    std::vector<int> back(states, -1);
    using TEntry = std::pair<int, int>; // estimated total, state
    std::priority_queue<TEntry, std::vector<TEntry>, std::greater<TEntry>> open;
    const int first = index(start) * 9 + 8;
    cost[std::size_t(first)] = 0;
    open.push({estimate(start), first});
    int found = -1;
    while (!open.empty()) {
        const auto [f, state] = open.top();
        open.pop();
        const int cell = state / 9, heading = state % 9;
        const QPoint c(cell % cols, cell / cols);
        const int g = cost[std::size_t(state)];
        // A state pushed again at a lower cost leaves its older entry in the queue, and this skips
        // that entry.
        if (f > g + estimate(c))
            continue;
        if (c == goal) {
            found = state;
            break;
        }
        for (int d = 0; d < 8; ++d) {
            int turn = 0;
            if (heading != 8) {
                // diff counts 45-degree steps between headings, the shorter way round. No turn is
                // free, 45 degrees costs 7 and 90 degrees costs 45.
                int diff = std::abs(d - heading);
                diff = std::min(diff, 8 - diff);
                if (diff > 2)
                    continue;
                turn = diff == 1 ? 7 : diff == 2 ? 45 : 0;
            }
            const QPoint n(c.x() + Dx[d], c.y() + Dy[d]);
            if (n.x() < x0 || n.x() > x1 || n.y() < y0 || n.y() > y1)
                continue;
            const int o = owner[std::size_t(index(n))];
            // The goal may be entered whoever owns it, and the start cell is never checked.
            if (n != goal && o != 0 && o != net)
                continue;
            const int ng = g + (d % 2 ? 14 : 10) + turn;
            const int ns = index(n) * 9 + d;
            if (ng < cost[std::size_t(ns)]) {
                cost[std::size_t(ns)] = ng;
                back[std::size_t(ns)] = state;
                open.push({ng + estimate(n), ns});
            }
        }
    }
    if (found < 0)
        return false;
    std::vector<QPoint> cells;
    // The first state's back stays -1, which ends the walk.
    for (int s = found; s >= 0; s = back[std::size_t(s)])
        cells.push_back(QPoint((s / 9) % cols, (s / 9) / cols));
    std::reverse(cells.begin(), cells.end());
    // Keep the corners only.
    path = QPainterPath(from);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // A cell is dropped when the steps into and out of it are equal. The path runs from the
        // exact from point to the exact to point, so its ends may jog onto the grid.
        if (i > 0 && i + 1 < cells.size() && cells[i] - cells[i - 1] == cells[i + 1] - cells[i])
            continue;
        path.lineTo(pointOf(cells[i]));
    }
    path.lineTo(to);
    return true;
}

} // namespace Photo
