// SPDX-License-Identifier: MIT
// The metal of the board itself: traces and vias under the green mask,
// and the tinned pads the mask leaves bare.

#include "photo/Photo.h"

#include <QPen>
#include <QRadialGradient>

namespace Photo {

// Copper under the green mask: lighter where it stands proud, with a
// faint sheen on the edge that faces the light.
void trace(QPainter &p, const QPainterPath &path, double width)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(shade(Copper, 0.93), width + 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(0.25, 0.3));
    p.setPen(QPen(Copper, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(120, 190, 120, 45), width * 0.45, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(-0.25, -0.3));
    p.restore();
}

// Vias are covered by the mask: a small copper ring with a dimple.
void via(QPainter &p, QPointF at, double radius)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(shade(Copper, 1.05));
    p.drawEllipse(at, radius, radius);
    QRadialGradient hole(at + QPointF(0.25, 0.3), radius * 0.55);
    hole.setColorAt(0, QColor(14, 44, 26));
    hole.setColorAt(1, QColor(30, 84, 50, 0));
    p.setBrush(hole);
    p.drawEllipse(at, radius * 0.6, radius * 0.6);
    p.restore();
}

// A tinned pad left bare by the mask.
void pad(QPainter &p, QPointF at, double radius, bool square)
{
    p.save();
    p.setPen(Qt::NoPen);
    QRadialGradient g(at - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    g.setColorAt(0, QColor(236, 238, 236));
    g.setColorAt(0.6, Tin);
    g.setColorAt(1, QColor(140, 142, 140));
    p.setBrush(g);
    if (square)
        p.drawRect(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius));
    else
        p.drawEllipse(at, radius, radius);
    p.restore();
}

} // namespace Photo
