// SPDX-License-Identifier: MIT
// The small helpers every painted piece shares: shading a colour, markings
// as font outlines, silk-screen ink, the shadow a part casts, and paths.

#include "photo/Photo.h"

#include <QPen>

namespace Photo {

QColor shade(const QColor &c, double factor)
{
    auto ch = [factor](int v) { return qBound(0, qRound(v * factor), 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()), c.alpha());
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QFont markingFont(bool bold)
{
    QFont font(FontFamily);
    // Outlines at a large size, scaled afterwards: independent of screen
    // resolution and hinting.
    font.setPixelSize(100);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

namespace {

// Text as an outline whose ink box is centred on the origin (or starts
// there, for left-aligned text).
QPainterPath textPath(const QString &text, double size, bool bold = false, double stretch = 1.0,
                      bool leftAligned = false)
{
    QPainterPath path;
    path.addText(0, 0, markingFont(bold), text);
    const double s = size / 100.0;
    path = QTransform::fromScale(s * stretch, s).map(path);
    const QRectF ink = path.boundingRect();
    const double dx = leftAligned ? -ink.left() : -ink.center().x();
    return path.translated(dx, -ink.center().y());
}

} // namespace

void drawText(QPainter &p, const QString &text, QPointF at, double size, const QColor &color,
              bool bold, double stretch, double angle, bool leftAligned)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.fillPath(textPath(text, size, bold, stretch, leftAligned), color);
    p.restore();
}

// Silk-screen ink spreads a little; a faint wider copy under the text
// gives that soft rim.
void silkText(QPainter &p, const QString &text, QPointF at, double size, bool bold,
              double angle, bool leftAligned)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    const QPainterPath path = textPath(text, size, bold, 1.0, leftAligned);
    p.strokePath(path, QPen(withAlpha(Silk, 60), 0.5));
    p.fillPath(path, withAlpha(Silk, 235));
    p.restore();
}

void silkRect(QPainter &p, const QRectF &r, double radius)
{
    p.save();
    p.setPen(QPen(withAlpha(Silk, 225), 0.9));
    p.setBrush(Qt::NoBrush);
    if (radius > 0)
        p.drawRoundedRect(r, radius, radius);
    else
        p.drawRect(r);
    p.restore();
}

void castShadow(QPainter &shadow, const QPainterPath &outline, double height)
{
    // Light from the upper left, as from a window beside the desk.
    shadow.fillPath(outline.translated(height * 0.42, height * 0.62), QColor(0, 0, 0, 200));
    // Where the part meets the board the light never reaches.
    shadow.fillPath(outline, QColor(0, 0, 0, 120));
}

QPainterPath roundedRect(const QRectF &r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

void standingBlock(const TCanvas &c, const QRectF &r, double radius, double height, const QBrush &fill,
                   const QPen &edge)
{
    castShadow(c.shadow, roundedRect(r, radius), height);
    c.parts.setPen(edge);
    c.parts.setBrush(fill);
    c.parts.drawRoundedRect(r, radius, radius);
}

QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (QPointF pt : points) {
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    return path;
}

} // namespace Photo
