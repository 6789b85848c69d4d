// SPDX-License-Identifier: MIT
#include "platform/FocusMark.h"

#include "platform/WindowSystem.h"

#include <QPainter>
#include <QWidget>

#include <cmath>
#include <limits>

namespace {

double linear(double channel)
{
    // Converts a gamma-encoded sRGB channel in 0..1 to linear light.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    // Relative luminance with the sRGB weights, from 0 for black to 1 for white.
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double leastContrast(const QColor &mark, const QList<QColor> &beside)
{
    // With no colours beside it the result stays at the largest double, so any mark passes.
    double least = std::numeric_limits<double>::max();
    for (const QColor &c : beside)
        least = std::min(least, ContrastRatio(mark, c));
    return least;
}

} // namespace

QRect UncoveredRect(const QWidget *control)
{
    QRect r = control->rect();
    const QWidget *parent = control->parentWidget();
    if (!parent)
        return r;
    const QObjectList &siblings = parent->children();
    // Only siblings after the control in child order, which are drawn above it, can cover it.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(control)) + 1; i < siblings.size(); ++i) {
        const auto *above = qobject_cast<const QWidget *>(siblings[i]);
        if (!above || WindowSystem::IsWindow(above) || above->isHidden())
            continue;
        // The sibling's bounds are moved into the control's own coordinates and clipped to what
        // remains of it.
        const QRect over = above->geometry().translated(-control->pos()) & r;
        if (over.isEmpty())
            continue;
        // An overlap shrinks the rectangle only when it spans the whole height or width and
        // reaches one edge. For a 100 by 20 control and a sibling covering x 0..29 over the full
        // height, the left edge becomes 30. An overlap in the middle, or one covering a corner
        // only, leaves the rectangle as it is.
        if (over.top() <= r.top() && over.bottom() >= r.bottom()) {
            if (over.left() <= r.left())
                r.setLeft(over.right() + 1);
            else if (over.right() >= r.right())
                r.setRight(over.left() - 1);
        } else if (over.left() <= r.left() && over.right() >= r.right()) {
            if (over.top() <= r.top())
                r.setTop(over.bottom() + 1);
            else if (over.bottom() >= r.bottom())
                r.setBottom(over.top() - 1);
        }
    }
    return r;
}

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio runs from 1 for equal luminance up to 21 for black against white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusMarkColor(const QColor &highlight, const QList<QColor> &beside)
{
    constexpr double Needed = 3.0;
    if (leastContrast(highlight, beside) >= Needed)
        return highlight;
    // The highlight's hue at each lightness, nearest first: the mark stays
    // recognisably the desktop's own where any shade of it will do.
    const QColor hsl = highlight.toHsl();
    // Lightness is tried at distance 1, 2 and so on, the darker shade before the lighter one at
    // each distance, and values outside 0..255 are skipped.
    for (int step = 1; step <= 255; ++step) {
        for (const int lightness : {hsl.lightness() - step, hsl.lightness() + step}) {
            if (lightness < 0 || lightness > 255)
                continue;
            const QColor shade = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
            if (leastContrast(shade, beside) >= Needed)
                return shade;
        }
    }
    // When no shade of the hue reaches the ratio, black or white is used, whichever contrasts
    // better with the least contrasting neighbour.
    return leastContrast(Qt::black, beside) >= leastContrast(Qt::white, beside) ? QColor(Qt::black) : QColor(Qt::white);
}

void DrawFocusMark(QPainter &painter, const QWidget *control, const QList<QColor> &beside)
{
    constexpr int Width = 2;
    const QRect r = UncoveredRect(control);
    // The mark needs at least 5 pixels each way so that the two 2-pixel bands on opposite sides do
    // not meet.
    if (r.width() < 2 * Width + 1 || r.height() < 2 * Width + 1)
        return;
    const QColor color = FocusMarkColor(control->palette().color(QPalette::Highlight), beside);
    painter.save();
    // Antialiasing is off so that each band covers whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The four bands overlap at the corners; the top and bottom bands run the full width.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), Width), color);
    painter.fillRect(QRect(r.left(), r.bottom() - Width + 1, r.width(), Width), color);
    painter.fillRect(QRect(r.left(), r.top(), Width, r.height()), color);
    painter.fillRect(QRect(r.right() - Width + 1, r.top(), Width, r.height()), color);
    painter.restore();
}
