// SPDX-License-Identifier: MIT
// Lays the netlist with the router, then sends the pins and fingers left
// over through vias, as on any two-layer card of the time.

#include "photo/Photo.h"
#include "photo/Router.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Photo {

// Lays every trace and via on the board layer; returns the fingers that
// got a trace.
std::vector<double> drawWiring(QPainter &b, TRandom &random)
{
    TRouter router;

    // The board's edges, the bracket and the bare tab are out of bounds.
    const QPainterPath outline = boardOutline();
    for (int y = 0; y < router.rows; ++y) {
        for (int x = 0; x < router.cols; ++x) {
            const QPointF at = router.pointOf(QPoint(x, y));
            bool ok = at.x() > 12 && at.y() < FingerJoin + 1;
            for (QPointF o : {QPointF(-4, -4), QPointF(4, -4), QPointF(-4, 4), QPointF(4, 4)})
                ok = ok && outline.contains(at + o);
            if (!ok)
                router.owner[std::size_t(router.index(QPoint(x, y)))] = -1;
        }
    }
    // Keep the card's name readable.
    router.block(QRectF(254, 440, 86, 50));

    std::vector<TNet> nets = netlist();
    const std::vector<TPad> pads = allPads();
    auto near = [](QPointF a, QPointF b) { return QLineF(a, b).length() < 0.01; };

    // Each pad belongs to the net that names it, or to a net of its own.
    // Connections that meet on a pad are one net.
    std::vector<int> padNet(pads.size(), 0);
    std::vector<int> netIds(nets.size(), 0);
    for (std::size_t n = 0; n < nets.size(); ++n) {
        for (QPointF pt : nets[n].points) {
            for (std::size_t i = 0; i < pads.size(); ++i) {
                if (!near(pads[i].at, pt))
                    continue;
                if (!netIds[n]) {
                    netIds[n] = padNet[i] ? padNet[i] : router.newNet();
                } else if (padNet[i] && padNet[i] != netIds[n]) {
                    const int merged = padNet[i];
                    std::replace(padNet.begin(), padNet.end(), merged, netIds[n]);
                    std::replace(netIds.begin(), netIds.end(), merged, netIds[n]);
                }
                padNet[i] = netIds[n];
            }
        }
        if (!netIds[n])
            netIds[n] = router.newNet();
    }
    std::vector<QPointF> vias;
    std::vector<double> joined;
    for (std::size_t n = 0; n < nets.size(); ++n) {
        for (QPointF pt : nets[n].points) {
            if (std::any_of(pads.begin(), pads.end(), [&](const TPad &p) { return near(p.at, pt); }))
                continue;
            if (std::abs(pt.y() - FingerJoin) < 0.01)
                joined.push_back(pt.x());
            else
                vias.push_back(pt);
            router.claimDisc(pt, 2.4, netIds[n]);
        }
    }
    for (std::size_t i = 0; i < pads.size(); ++i) {
        if (!padNet[i])
            padNet[i] = router.newNet();
        router.claimDisc(pads[i].at, pads[i].radius, padNet[i]);
    }
    // Fingers without a net block their column too.
    for (double x : fingerXs()) {
        if (std::find(joined.begin(), joined.end(), x) == joined.end())
            router.claimDisc(QPointF(x, FingerJoin), 1.0, router.newNet());
    }

    int failed = 0;
    for (std::size_t n = 0; n < nets.size(); ++n) {
        const TNet &net = nets[n];
        for (std::size_t i = 1; i < net.points.size(); ++i) {
            QPainterPath path;
            if (!router.route(net.points[i], net.points[i - 1], netIds[n], path)) {
                ++failed;
                continue;
            }
            trace(b, path, net.width);
            router.claimPath(path, net.width / 2, netIds[n]);
        }
    }
    if (failed)
        std::fprintf(stderr, "makephoto: %d connections found no way through\n", failed);

    // Pins nobody joined: most leave for the other side through a via
    // close by, as on any two-layer card.
    for (std::size_t i = 0; i < pads.size(); ++i) {
        if (!pads[i].stubbable || random.uniform() < 0.3)
            continue;
        bool used = false;
        for (const TNet &net : nets)
            for (QPointF pt : net.points)
                used = used || near(pt, pads[i].at);
        if (used)
            continue;
        const QPointF at = pads[i].at;
        // Away from the part: try the four directions, nearest via first.
        const QPointF dirs[4] = {QPointF(0, -1), QPointF(0, 1), QPointF(-1, 0), QPointF(1, 0)};
        const int startDir = int(random.uniform() * 4);
        const double length = random.uniform() < 0.5 ? 7.5 : 12.5;
        for (int k = 0; k < 4; ++k) {
            const QPointF end = at + dirs[(startDir + k) % 4] * length;
            bool clear = router.isFree(end, 4.4, padNet[i]);
            for (double s = 3.5; clear && s < length; s += 1.0)
                clear = router.isFree(at + dirs[(startDir + k) % 4] * s, 2.0, padNet[i]);
            if (!clear)
                continue;
            const QPainterPath path = polyline({at, end});
            trace(b, path);
            router.claimPath(path, 0.65, padNet[i]);
            router.claimDisc(end, 2.3, padNet[i]);
            vias.push_back(end);
            break;
        }
    }
    // Idle fingers mostly get a stub and a via as well.
    for (double x : fingerXs()) {
        if (std::find(joined.begin(), joined.end(), x) != joined.end() || random.uniform() < 0.35)
            continue;
        const int net = router.newNet();
        for (double len : {7.0, 13.0}) {
            const QPointF end(x, FingerJoin - len);
            if (!router.isFree(end, 4.4, net))
                continue;
            trace(b, polyline({QPointF(x, FingerJoin + 2), end}), 1.6);
            router.claimDisc(end, 2.3, net);
            vias.push_back(end);
            joined.push_back(x);
            break;
        }
    }
    for (QPointF at : vias)
        via(b, at);
    for (double x : joined)
        trace(b, polyline({QPointF(x, FingerJoin - 1), QPointF(x, FingerJoin + 2)}), 1.6);
    return joined;
}

} // namespace Photo
