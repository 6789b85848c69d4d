// SPDX-License-Identifier: MIT
// The bare card on its cloth: the board's outline with the bus tab, the
// masked face, the gold fingers and the shadow the card casts.

#include "photo/Photo.h"

#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>

namespace Photo {

QPainterPath boardOutline()
{
    QPainterPath path;
    path.moveTo(-2, BoardTop);
    path.lineTo(BoardRight - 3, BoardTop);
    path.quadTo(BoardRight, BoardTop, BoardRight, BoardTop + 3);
    path.lineTo(BoardRight, BoardBottom - 3);
    path.quadTo(BoardRight, BoardBottom, BoardRight - 3, BoardBottom);
    path.lineTo(TabRight, BoardBottom);
    path.lineTo(TabRight, TabBottom - 3);
    path.lineTo(TabRight - 3, TabBottom);
    // The key notch between the 8-bit and 16-bit rows of fingers.
    const double notch = SixteenBitFirst - 13;
    path.lineTo(notch + 4, TabBottom);
    path.lineTo(notch + 4, TabBottom - 21);
    path.quadTo(notch, TabBottom - 25, notch - 4, TabBottom - 21);
    path.lineTo(notch - 4, TabBottom);
    path.lineTo(TabLeft + 3, TabBottom);
    path.lineTo(TabLeft, TabBottom - 3);
    path.lineTo(TabLeft, BoardBottom + 6);
    path.lineTo(TabLeft - 6, BoardBottom);
    path.lineTo(-2, BoardBottom);
    path.closeSubpath();
    return path;
}

std::vector<double> fingerXs()
{
    std::vector<double> xs;
    for (int i = 0; i < 31; ++i)
        xs.push_back(EightBitFirst + i * FingerPitch);
    for (int i = 0; i < 18; ++i)
        xs.push_back(SixteenBitFirst + i * FingerPitch);
    return xs;
}

QPointF fingerA(int n)
{
    return QPointF(EightBitFirst + (n - 1) * FingerPitch, FingerJoin);
}

namespace {

// The card rests on its soldered leads, a few millimetres above the cloth:
// a soft shadow offset away from the lamp, and a wider, fainter one from
// the light of the room. At the oversampled size, black with alpha.
QImage boardShadow(const QPainterPath &outline)
{
    const int W = PhotoWidth * Oversample, H = PhotoHeight * Oversample;
    auto mask = [&](QPointF offset, int radius) {
        QImage img(W, H, QImage::Format_Alpha8);
        img.fill(0);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(Oversample, Oversample);
        p.fillPath(outline.translated(offset), Qt::black);
        p.end();
        return blurAlpha(img, radius, 3);
    };
    const QImage near = mask(QPointF(1.8, 2.6), 6);
    const QImage wide = mask(QPointF(5, 7.5), 16);
    QImage shadow(W, H, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < H; ++y) {
        const uchar *a = near.constScanLine(y), *b = wide.constScanLine(y);
        auto *row = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        // Integer blending: the same bytes from every build.
        for (int x = 0; x < W; ++x) {
            const int keep = (255 - a[x] * 100 / 255) * (255 - b[x] * 48 / 255) / 255;
            row[x] = qRgba(0, 0, 0, 255 - keep);
        }
    }
    return shadow;
}

} // namespace

void drawBoard(QPainter &p, TRandom &random)
{
    // The backdrop: a pale linen cloth, brighter towards the lamp.
    QRadialGradient cloth(QPointF(120, 60), 760);
    cloth.setColorAt(0, shade(Backdrop, 1.015));
    cloth.setColorAt(1, shade(Backdrop, 0.985));
    p.fillRect(QRectF(0, 0, PhotoWidth, PhotoHeight), cloth);
    // Broad unevenness of the cloth, from a generator of its own so that
    // the board's texture and wiring do not depend on it.
    TRandom folds{0x11AE7};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const QPointF at = folds.point(-40, PhotoWidth + 40, -40, PhotoHeight + 40);
        const double r = folds.range(25, 80);
        QRadialGradient g(at, r);
        g.setColorAt(0, folds.uniform() < 0.5 ? QColor(255, 255, 250, 30) : QColor(120, 110, 95, 22));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.setBrush(g);
        p.drawEllipse(at, r, r);
    }
    // Its weave, faintly: loose threads and fibres.
    for (int i = 0; i < 900; ++i) {
        const QPointF at = random.point(0, PhotoWidth, 0, PhotoHeight);
        // The width before the colour: the order GCC once drew them in.
        const double width = random.range(0.4, 1.0);
        const int alpha = int(random.range(3, 10)) * 3;
        p.setPen(QPen(QColor(110, 100, 86, alpha), width));
        p.drawLine(at, at + random.point(-6, 6, -6, 6));
    }

    const QPainterPath outline = boardOutline();
    p.save();
    p.resetTransform();
    p.drawImage(0, 0, boardShadow(outline));
    p.restore();
    // Cut FR4 edge, then the masked face just inside it.
    p.fillPath(outline, QColor(150, 150, 110));
    p.save();
    p.setClipPath(outline);
    p.fillPath(outline.translated(0.9, 0.9), Substrate);

    // Unevenness of the mask: broad faint blotches.
    for (int i = 0; i < 60; ++i) {
        const QPointF at = random.point(0, PhotoWidth, 0, PhotoHeight);
        const double r = random.range(30, 90);
        QRadialGradient g(at, r);
        const bool light = random.uniform() < 0.5;
        g.setColorAt(0, light ? QColor(90, 160, 110, 12) : QColor(0, 20, 0, 14));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(at, r, r);
    }
    p.restore();
}

// Gold edge fingers on the bare tab; joined ones get a short plated lead
// up to the mask.
void drawFingers(TCanvas &c, const std::vector<double> &joined)
{
    QPainter &b = c.board;
    b.fillRect(QRectF(TabLeft + 3, FingerJoin + 3, TabRight - TabLeft - 6, TabBottom - FingerJoin - 3),
               QColor(38, 96, 58));
    for (double x : joined) {
        QLinearGradient g(QPointF(x - 0.8, 0), QPointF(x + 0.8, 0));
        g.setColorAt(0, QColor(240, 210, 130));
        g.setColorAt(1, QColor(160, 120, 50));
        b.fillRect(QRectF(x - 0.8, FingerJoin, 1.6, FingerTop - FingerJoin + 2), g);
    }
    for (double x : fingerXs()) {
        const QRectF f(x - 3.1, FingerTop, 6.2, FingerBottom - FingerTop);
        QLinearGradient g(f.topLeft(), f.topRight());
        g.setColorAt(0, QColor(250, 226, 150));
        g.setColorAt(0.3, QColor(232, 194, 104));
        g.setColorAt(0.7, QColor(200, 158, 70));
        g.setColorAt(1, QColor(150, 108, 40));
        b.setPen(Qt::NoPen);
        b.setBrush(g);
        b.drawRoundedRect(f, 2.6, 2.6);
        // A streak of reflected light running across the fingers, and the
        // dull wear where the slot's springs have rubbed.
        QLinearGradient v(f.topLeft(), f.bottomLeft());
        v.setColorAt(0, QColor(255, 255, 255, 0));
        v.setColorAt(0.35, QColor(255, 250, 220, 110));
        v.setColorAt(0.55, QColor(255, 255, 255, 0));
        v.setColorAt(0.75, QColor(90, 70, 30, 40));
        v.setColorAt(1, QColor(60, 40, 0, 30));
        b.setBrush(v);
        b.drawRoundedRect(f, 2.6, 2.6);
    }
}

} // namespace Photo
