// SPDX-License-Identifier: MIT
// What a user sets the card with and plugs its cables into: the rows of
// two-pin jumpers and the shrouded port headers, their posts where the
// window's highlight circles fall.

#include "photo/Photo.h"

#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>

namespace Photo {

// A row of two-pin jumpers standing upright: pins one above the other.
// strip: one continuous header (2 x n); otherwise separate headers.
void drawJumpers(TCanvas &c, double centreX, double centreY, double pitch, const std::vector<bool> &closed,
                 bool strip)
{
    const int n = int(closed.size());
    const double x0 = centreX - (n - 1) * pitch / 2;
    QPainter &p = c.parts;
    const double w = 9.6, h = 19.6;
    if (strip) {
        const QRectF base(x0 - w / 2, centreY - h / 2, (n - 1) * pitch + w, h);
        silkRect(c.board, base.adjusted(-2, -2, 2, 2));
        QLinearGradient g(base.topLeft(), base.bottomLeft());
        g.setColorAt(0, QColor(52, 52, 54));
        g.setColorAt(1, QColor(20, 20, 22));
        standingBlock(c, base, 0.8, 4, g, QPen(QColor(8, 8, 8), 0.5));
    }
    for (int i = 0; i < n; ++i) {
        const double x = x0 + i * pitch;
        const QRectF base(x - w / 2, centreY - h / 2, w, h);
        if (!strip) {
            silkRect(c.board, base.adjusted(-1.6, -1.6, 1.6, 1.6));
            QLinearGradient g(base.topLeft(), base.bottomRight());
            g.setColorAt(0, QColor(58, 58, 60));
            g.setColorAt(1, QColor(18, 18, 20));
            standingBlock(c, base, 0.8, 4, g, QPen(QColor(8, 8, 8), 0.5));
        }
        // The plastic between the two pins dips a little.
        p.setPen(QPen(QColor(10, 10, 10, 160), 0.6));
        p.drawLine(QPointF(x - w / 2 + 0.6, centreY), QPointF(x + w / 2 - 0.6, centreY));
        for (double y : {centreY - 4.9, centreY + 4.9}) {
            QRadialGradient hole(QPointF(x, y), 3.4);
            hole.setColorAt(0, QColor(16, 16, 16));
            hole.setColorAt(1, QColor(40, 40, 42, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(hole);
            p.drawEllipse(QPointF(x, y), 3.4, 3.4);
        }
        if (closed[std::size_t(i)]) {
            const QRectF shunt(x - 5.3, centreY - 11.2, 10.6, 22.4);
            QLinearGradient g(shunt.topLeft(), shunt.topRight());
            g.setColorAt(0, QColor(64, 64, 68));
            g.setColorAt(0.25, QColor(36, 36, 40));
            g.setColorAt(1, QColor(10, 10, 12));
            standingBlock(c, shunt, 1.4, 9, g, QPen(QColor(4, 4, 4), 0.5));
            // Grip ridges on the top end; the pin tips show through the
            // two openings.
            p.setPen(QPen(QColor(86, 86, 92, 150), 0.6));
            for (double ry : {centreY - 9.6, centreY - 8.4})
                p.drawLine(QPointF(x - 4, ry), QPointF(x + 4, ry));
            p.setPen(Qt::NoPen);
            for (double y : {centreY - 3.8, centreY + 4.9}) {
                p.setBrush(QColor(6, 6, 6));
                p.drawRect(QRectF(x - 1.9, y - 1.9, 3.8, 3.8));
                p.setBrush(QColor(176, 142, 64, 190));
                p.drawRect(QRectF(x - 1.0, y - 1.0, 2.0, 2.0));
            }
            p.setBrush(QColor(255, 255, 255, 26));
            p.drawRoundedRect(QRectF(x - 4.4, centreY - 10.6, 2.2, 21.2), 1, 1);
        } else {
            for (double y : {centreY - 4.9, centreY + 4.9}) {
                const QRectF pin(x - 1.4, y - 1.4, 2.8, 2.8);
                QPainterPath square;
                square.addRect(pin);
                castShadow(c.shadow, square, 9);
                // A square gold post with a pyramid tip: four lit faces.
                QLinearGradient g(pin.topLeft(), pin.bottomRight());
                g.setColorAt(0, QColor(255, 240, 170));
                g.setColorAt(0.45, Gold);
                g.setColorAt(1, QColor(120, 88, 30));
                p.setBrush(g);
                p.drawRect(pin);
                p.setBrush(QColor(255, 250, 220, 200));
                p.drawEllipse(QPointF(x - 0.45, y - 0.45), 0.6, 0.6);
            }
        }
    }
}

// A shrouded 2 x 25 header for the port cable; the key slot faces the
// board edge.
void drawShroud(TCanvas &c, QPointF centre, bool keyLeft, const QString &label, const QString &ref)
{
    const double w = 40, h = 282;
    c.place(centre, 0);
    for (int r = 0; r < 25; ++r)
        for (double x : {-5.0, 5.0})
            pad(c.board, QPointF(x, (r - 12) * 10.0), 2.7, r == 0 && x < 0);
    const QRectF outer(-w / 2, -h / 2, w, h);
    silkRect(c.board, outer.adjusted(-2.5, -2.5, 2.5, 2.5));
    c.unplace();
    silkText(c.board, label, centre + QPointF(0, -h / 2 - 11), 8.5, true);
    silkText(c.board, QStringLiteral("1"), centre + QPointF(keyLeft ? -w / 2 - 7 : w / 2 + 7, -120), 6);
    silkText(c.board, QStringLiteral("49"), centre + QPointF(keyLeft ? -w / 2 - 8 : w / 2 + 8, 120), 6);
    silkText(c.board, ref, centre + QPointF(0, h / 2 + 10), 6.5);

    c.place(centre, 0);
    QPainter &p = c.parts;
    castShadow(c.shadow, roundedRect(outer, 2), 14);
    // Walls: lit from the upper left, so the left and top faces are
    // brighter.
    QLinearGradient wall(outer.topLeft(), outer.topRight());
    wall.setColorAt(0, QColor(76, 76, 80));
    wall.setColorAt(0.12, QColor(46, 46, 49));
    wall.setColorAt(0.88, QColor(34, 34, 37));
    wall.setColorAt(1, QColor(16, 16, 17));
    p.setPen(QPen(QColor(8, 8, 8), 0.6));
    p.setBrush(wall);
    p.drawRoundedRect(outer, 2, 2);
    const QRectF well(-w / 2 + 4, -h / 2 + 5, w - 8, h - 10);
    QLinearGradient floor(well.topLeft(), well.topRight());
    floor.setColorAt(0, QColor(10, 10, 11));
    floor.setColorAt(0.3, QColor(24, 24, 26));
    floor.setColorAt(1, QColor(30, 30, 33));
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawRect(well);
    // The wall's own shadow falls into the well.
    QLinearGradient inner(well.topLeft(), well.topLeft() + QPointF(0, 8));
    inner.setColorAt(0, QColor(0, 0, 0, 150));
    inner.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(inner);
    p.drawRect(well);
    // Key slot in the outer wall, and the latch recesses at both ends.
    const double kx = keyLeft ? -w / 2 : w / 2 - 4;
    p.setBrush(QColor(14, 14, 15));
    p.drawRect(QRectF(kx, -9, 4, 18));
    p.setBrush(QColor(24, 24, 26));
    p.drawRect(QRectF(-7, -h / 2 + 0.6, 14, 3.0));
    p.drawRect(QRectF(-7, h / 2 - 3.6, 14, 3.0));
    // Square gold posts.
    for (int r = 0; r < 25; ++r) {
        for (double x : {-5.0, 5.0}) {
            const QPointF at(x, (r - 12) * 10.0);
            QLinearGradient g(at - QPointF(1.4, 1.4), at + QPointF(1.4, 1.4));
            g.setColorAt(0, QColor(255, 238, 168));
            g.setColorAt(0.5, Gold);
            g.setColorAt(1, QColor(116, 84, 28));
            p.setBrush(QColor(0, 0, 0, 90));
            p.drawRect(QRectF(at.x() - 0.6, at.y() - 0.2, 3.6, 3.6));
            p.setBrush(g);
            p.drawRect(QRectF(at.x() - 1.4, at.y() - 1.4, 2.8, 2.8));
            p.setBrush(QColor(255, 252, 226, 190));
            p.drawEllipse(at - QPointF(0.4, 0.4), 0.55, 0.55);
        }
    }
    p.setBrush(QColor(255, 255, 255, 38));
    p.drawRect(QRectF(-w / 2 + 0.8, -h / 2 + 1, 1.6, h - 2));
    c.unplace();
}

} // namespace Photo
