// SPDX-License-Identifier: MIT
#include "app/AppIcon.h"

#include <QPainter>
#include <QRectF>
#include <QString>

#include <array>

namespace {

struct TIconShape
{
    enum TKind { Rect, Ring } Kind;
    QRectF Bounds; // in grid units
    const char *Color;
    double Radius = 0; // corner radius of a rect, stroke width of a ring
};

constexpr double Grid = 16;

// Painted in order, back to front.
const std::array IconShapes = {
    // The board and its edge-connector tab.
    TIconShape{TIconShape::Rect, {1, 2, 14, 10}, "#2e7d32", 1},
    TIconShape{TIconShape::Rect, {3, 11, 10, 3}, "#2e7d32"},
    TIconShape{TIconShape::Rect, {4, 12, 1, 2}, "#f2c14e"},
    TIconShape{TIconShape::Rect, {6, 12, 1, 2}, "#f2c14e"},
    TIconShape{TIconShape::Rect, {8, 12, 1, 2}, "#f2c14e"},
    TIconShape{TIconShape::Rect, {10, 12, 1, 2}, "#f2c14e"},
    TIconShape{TIconShape::Rect, {12, 12, 1, 2}, "#f2c14e"},
    // A chip, so that the board reads as a card.
    TIconShape{TIconShape::Rect, {11, 4, 3, 3}, "#263238"},
    // The pin header with one cap on it.
    TIconShape{TIconShape::Rect, {3, 6, 6, 3}, "#1b1b1b"},
    TIconShape{TIconShape::Rect, {6, 5, 2, 5}, "#1e88e5"},
    // The highlight ring over the jumper block.
    TIconShape{TIconShape::Ring, {1.5, 3, 9, 9}, "#ffb300", 1},
};

} // namespace

QImage DrawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / Grid, size / Grid);
    for (const TIconShape &shape : IconShapes) {
        const QColor color(QString::fromLatin1(shape.Color));
        if (shape.Kind == TIconShape::Ring) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(color, shape.Radius));
            // The pen is centred on the outline: inset by half its width.
            const double inset = shape.Radius / 2;
            painter.drawEllipse(shape.Bounds.adjusted(inset, inset, -inset, -inset));
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRoundedRect(shape.Bounds, shape.Radius, shape.Radius);
        }
    }
    return image;
}

QByteArray AppIconSvg()
{
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 16 16\">\n");
    for (const TIconShape &shape : IconShapes) {
        const QRectF &b = shape.Bounds;
        if (shape.Kind == TIconShape::Ring) {
            const double r = (b.width() - shape.Radius) / 2;
            svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" "
                                  "stroke-width=\"%5\"/>\n")
                       .arg(b.center().x())
                       .arg(b.center().y())
                       .arg(r)
                       .arg(QLatin1String(shape.Color))
                       .arg(shape.Radius);
        } else {
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
                       .arg(b.x())
                       .arg(b.y())
                       .arg(b.width())
                       .arg(b.height())
                       .arg(shape.Radius)
                       .arg(QLatin1String(shape.Color));
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

QIcon AppIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(DrawAppIcon(size)));
    return icon;
}
