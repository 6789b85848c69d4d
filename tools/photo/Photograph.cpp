// SPDX-License-Identifier: MIT
// Puts the card together on its three layers and photographs it: the
// parts' shadows, dust, the softness of the lens, the lamp's light and the
// sensor's grain.

#include "photo/Photo.h"

#include <QPen>
#include <algorithm>
#include <cmath>

namespace Photo {

// Each pass blurs every row, then every column, with a running box sum 2*radius+1 wide. Pixels
// past an edge take the edge pixel's value. With radius 5 the window is 11 wide and each output is
// (sum + 5) / 11, rounded to nearest. Only the alpha channel survives the conversion, one byte per
// pixel, which the row indexing below relies on.
QImage blurAlpha(const QImage &source, int radius, int passes)
{
    // Repeated box blurs approach a Gaussian; integer sums keep it exact
    // from build to build.
    QImage img = source.convertToFormat(QImage::Format_Alpha8);
    const int w = img.width(), h = img.height();
    // One buffer sized for the longer side serves both rows and columns. Each line is copied out
    // before being written, so the sliding sum reads values from before this pass and not ones it
    // has already blurred.
    std::vector<int> line(std::size_t(std::max(w, h)));
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            uchar *row = img.scanLine(y);
            for (int x = 0; x < w; ++x)
                line[std::size_t(x)] = row[x];
            int sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += line[std::size_t(qBound(0, x, w - 1))];
            for (int x = 0; x < w; ++x) {
                row[x] = uchar((sum + span / 2) / span);
                // Slides the window one step: the pixel entering on the right is added and the one
                // leaving on the left is dropped, both clamped to the line's ends.
                sum += line[std::size_t(qMin(x + radius + 1, w - 1))] - line[std::size_t(qMax(x - radius, 0))];
            }
        }
        // The column pass reads the row pass's output, so one pass is a full two-dimensional box
        // blur.
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y)
                line[std::size_t(y)] = img.constScanLine(y)[x];
            int sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += line[std::size_t(qBound(0, y, h - 1))];
            for (int y = 0; y < h; ++y) {
                img.scanLine(y)[x] = uchar((sum + span / 2) / span);
                sum += line[std::size_t(qMin(y + radius + 1, h - 1))] - line[std::size_t(qMax(y - radius, 0))];
            }
        }
    }
    return img;
}

namespace {

void applyShadow(QImage &board, const QImage &shadow, double strength)
{
    // The strength becomes a fixed-point factor out of 256. At 0.62, k is 159, and a fully opaque
    // shadow pixel (255) gives keep = 256 - 158 = 98, so the board keeps about 38% of its
    // brightness. A zero alpha gives keep 256 and leaves the pixel unchanged. The shadow image
    // must be one byte per pixel and at least the board's size, as blurAlpha returns.
    const int k = qRound(strength * 256);
    for (int y = 0; y < board.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(board.scanLine(y));
        const uchar *a = shadow.constScanLine(y);
        for (int x = 0; x < board.width(); ++x) {
            const int keep = 256 - (a[x] * k >> 8);
            const QRgb c = row[x];
            row[x] = qRgb(qRed(c) * keep >> 8, qGreen(c) * keep >> 8, qBlue(c) * keep >> 8);
        }
    }
}

// Nobody photographs a card straight out of the clean room.
void drawDust(QPainter &p, TRandom &random)
{
    p.setPen(Qt::NoPen);
    // Specks are placed in photo pixels, since the painter passed in is already scaled. Every call
    // draws from the shared generator, so the number and order of draws here decide the specks and
    // everything drawn from it afterwards.
    for (int i = 0; i < 70; ++i) {
        const QPointF at = random.point(10, PhotoWidth - 10, 10, PhotoHeight - 30);
        const double r = random.range(0.25, 0.8);
        p.setBrush(QColor(220, 220, 210, int(random.range(40, 130))));
        p.drawEllipse(at, r, r * random.range(0.6, 1.0));
    }
    for (int i = 0; i < 5; ++i) {
        const QPointF a = random.point(40, PhotoWidth - 40, 30, PhotoHeight - 80);
        const QPointF b = a + random.point(-14, 14, -14, 14);
        // The control points last to first, as GCC once drew them.
        const QPointF towardsB = b + random.point(-8, 8, -8, 8);
        // Swapping this line with the one above would hand each control point the other's random
        // numbers and change the hairs.
        const QPointF fromA = a + random.point(-8, 8, -8, 8);
        QPainterPath hair(a);
        hair.cubicTo(fromA, towardsB, b);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(210, 210, 200, 70), 0.35));
        p.drawPath(hair);
    }
}

// No lens draws a one-pixel edge: spread a little of each pixel to its
// neighbours.
void soften(QImage &photo)
{
    // Reading from an untouched copy keeps each output from mixing in neighbours already softened
    // earlier in this sweep.
    const QImage source = photo.copy();
    const int w = photo.width(), h = photo.height();
    for (int y = 0; y < h; ++y) {
        const auto *up = reinterpret_cast<const QRgb *>(source.constScanLine(qMax(y - 1, 0)));
        const auto *mid = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        const auto *down = reinterpret_cast<const QRgb *>(source.constScanLine(qMin(y + 1, h - 1)));
        auto *out = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int l = qMax(x - 1, 0), r = qMin(x + 1, w - 1);
            auto mix = [&](int (*channel)(QRgb)) {
                // The centre weighs 8 and each of the four neighbours 1, twelve in all, with +6
                // rounding to nearest. A pixel of 120 among black neighbours becomes (960 + 6) /
                // 12 = 80. At the edges the missing neighbour is replaced by the edge pixel
                // itself.
                return (channel(mid[x]) * 8 + channel(mid[l]) + channel(mid[r]) + channel(up[x])
                        + channel(down[x]) + 6)
                       / 12;
            };
            out[x] = qRgb(mix(qRed), mix(qGreen), mix(qBlue));
        }
    }
}

// Light falloff, lens vignetting and sensor noise on the final picture.
void develop(QImage &photo, TRandom &random)
{
    // r below runs from 0 at the photo's centre to 1 at its corners. lamp is the distance from the
    // point (140, 90) in units of 700 pixels, so a pixel 700 pixels from that point loses 0.14 of
    // its light.
    const double cx = PhotoWidth / 2.0, cy = PhotoHeight / 2.0;
    const double diag = std::hypot(cx, cy);
    for (int y = 0; y < photo.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const double r = std::hypot(x - cx, y - cy) / diag;
            const double lamp = std::hypot(x - 140.0, y - 90.0) / 700.0;
            // A window to the upper left, and the lens darkening the corners;
            // gently, or the pale cloth turns grey in the far corner.
            const double light = 1.05 - 0.14 * lamp - 0.05 * r * r * r * r;
            // The glossy mask mirrors a broad, soft band of the window.
            const double band = ((x - 610.0) * 0.55 + (y - 30.0)) / 80.0;
            // The sheen peaks at 9 levels along the line where band is 0. It falls to about 3.3
            // where band is ±1, which is 80 pixels away along y.
            const double sheen = 9.0 * std::exp(-band * band);
            const QRgb c = row[x];
            // One grain value per pixel is shared by all three channels, so it shifts brightness.
            // Each channel also draws its own smaller noise inside out, which adds colour noise.
            // That makes four draws per pixel.
            const double grain = random.gauss() * 2.0;
            // Warm light: a touch more red, a touch less blue.
            auto out = [&](int v, double gain, double tint) {
                const double value = v * light * gain + sheen * tint + grain + random.gauss() * 0.9;
                // Rounded half away from zero and clamped to 0..255, so sheen on pale cloth
                // saturates instead of wrapping round.
                return qBound(0, int(std::lround(value)), 255);
            };
            // Each channel draws noise, so their order is spelled out: blue
            // first, as GCC evaluated them when the photograph was first made.
            const int blue = out(qBlue(c), 0.95, 1.1);
            const int green = out(qGreen(c), 1.0, 1.0);
            const int red = out(qRed(c), 1.03, 0.9);
            row[x] = qRgb(red, green, blue);
        }
    }
}

} // namespace

QImage renderPhoto()
{
    // Everything is drawn at Oversample times the photo size. The painters are scaled, so the
    // drawing code works in photo pixels. The smooth downscale near the end averages the extra
    // samples.
    const int W = PhotoWidth * Oversample, H = PhotoHeight * Oversample;
    QImage board(W, H, QImage::Format_RGB32);
    // Only the shadow layer's alpha is used later. The parts sit on their own transparent layer so
    // that the shadow can darken the board beneath them without darkening the parts.
    QImage shadow(W, H, QImage::Format_ARGB32_Premultiplied);
    QImage parts(W, H, QImage::Format_ARGB32_Premultiplied);
    board.fill(Qt::black);
    shadow.fill(Qt::transparent);
    parts.fill(Qt::transparent);

    QPainter pb(&board), ps(&shadow), pp(&parts);
    for (QPainter *p : {&pb, &ps, &pp}) {
        p->setRenderHint(QPainter::Antialiasing);
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->scale(Oversample, Oversample);
    }
    TCanvas canvas{pb, ps, pp};
    // With a fixed seed, every run makes the same picture. The generator is shared by all the
    // drawing below, so adding, removing or reordering a call that draws from it changes
    // everything drawn after it.
    TRandom random{0x7720};

    drawBoard(pb, random);
    // drawWiring returns the x positions of the edge fingers it gave a trace, and drawFingers
    // receives them.
    const std::vector<double> joined = drawWiring(pb, random);
    drawFingers(canvas, joined);

    drawShroud(canvas, QPointF(Port0X, PortY), true, QStringLiteral("PORT 0"), QStringLiteral("J1"));
    drawShroud(canvas, QPointF(Port1X, PortY), false, QStringLiteral("PORT 1"), QStringLiteral("J2"));

    const std::vector<TDip> &chips = dips();
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const TDip &d = chips[i];
        drawDip(canvas, d, random);
        // Horizontal chips (angle 0) get their label 8 beyond the left end of the body, rotated
        // -90. Other chips get it unrotated, 9 beyond the body's end, above when the angle is
        // positive and below otherwise. Labels count from U1 in the order dips() lists the chips.
        const QPointF at = d.angle == 0 ? d.centre + QPointF(-d.length() / 2 - 8, 0)
                                        : d.centre + QPointF(0, (d.angle > 0 ? -1 : 1) * (d.length() / 2 + 9));
        silkText(pb, QStringLiteral("U%1").arg(i + 1), at, 6.5, false, d.angle == 0 ? -90 : 0);
    }
    drawPlcc(canvas, PlccCentre);
    drawOscillator(canvas, OscCentre);

    drawSip(canvas, Rn1Centre, 9, 0.6, QStringLiteral("L091S103"), QColor(40, 40, 44), QStringLiteral("RN1"),
            QPointF(-56, 0));
    drawSip(canvas, Rn2Centre, 13, -0.4, QStringLiteral("L131S472"), QColor(178, 146, 72), QStringLiteral("RN2"),
            QPointF(-76, 0));
    drawSip(canvas, Rn3Centre, 13, 0.5, QStringLiteral("L131S472"), QColor(178, 146, 72), QStringLiteral("RN3"),
            QPointF(76, 0));

    const QColor blue(50, 90, 170), yellow(214, 170, 60);
    const struct
    {
        QColor colour;
        double tilt;
        QPointF ref;
    } ceramicLooks[] = {{blue, 3, QPointF(13, 0)},    {blue, -4, QPointF(0, 7)},  {yellow, 2, QPointF(-14, 0)},
                        {yellow, -3, QPointF(14, 0)}, {blue, 5, QPointF(0, -7)},  {blue, 4, QPointF(-8, 0)},
                        {yellow, -2, QPointF(0, -7)}, {blue, 3, QPointF(9, 0)}};
    // ceramicLooks holds eight entries, paired by index with Ceramics, and the labels run from C3
    // to C10.
    for (int i = 0; i < 8; ++i)
        drawCeramic(canvas, Ceramics[i].centre, Ceramics[i].angle, ceramicLooks[i].tilt, ceramicLooks[i].colour,
                    QStringLiteral("C%1").arg(i + 3), ceramicLooks[i].ref);
    drawElectrolytic(canvas, C1Centre, 12.5, QStringLiteral("C1"), QPointF(-2, -19));

    const QColor brown(110, 60, 30), black(20, 20, 20), red(190, 30, 30), orange(220, 110, 20),
        bandYellow(230, 200, 40), violet(120, 60, 150), goldBand(190, 150, 60);
    drawResistor(canvas, Resistors[0].centre, Resistors[0].angle, 1.5, {brown, black, red, goldBand},
                 QStringLiteral("R1"), QPointF(-27, 0));
    drawResistor(canvas, Resistors[1].centre, Resistors[1].angle, -1.0, {brown, black, red, goldBand},
                 QStringLiteral("R2"), QPointF(-27, 0));
    drawResistor(canvas, Resistors[2].centre, Resistors[2].angle, 2.0, {bandYellow, violet, orange, goldBand},
                 QStringLiteral("R3"), QPointF(-27, 0));

    // Factory setting: I/O base 300h, IRQ 5, some filters on.
    const std::vector<bool> address = {true, true, true, true, true, false, false};
    // Each vector has one entry per jumper position. The label loops below assume seven address
    // and eleven IRQ positions, and the IRQ entry set at index 8 is the one labelled 5 in irqs.
    const std::vector<bool> irq = {false, false, false, false, false, false, false, false, true, false, false};
    const std::vector<bool> filterLeft = {true, true, true, true, false, false, true, true, true, true, false, false};
    const std::vector<bool> filterRight = {false, false, false, false, true, true, false, false, false, false, false,
                                           false};
    drawJumpers(canvas, AddressX, AddressY, AddressPitch, address, false);
    drawJumpers(canvas, IrqX, IrqY, IrqPitch, irq, false);
    drawJumpers(canvas, FilterLeftX, FilterY, FilterLeftPitch, filterLeft, false);
    drawJumpers(canvas, FilterRightX, FilterY, FilterRightPitch, filterRight, true);

    // Silk labels for the jumpers.
    for (int i = 0; i < 7; ++i)
        silkText(pb, QStringLiteral("A%1").arg(3 + i), QPointF(AddressX + (i - 3) * AddressPitch, 438), 6.6);
    // Labels are centred on their row's X: address index i sits at (i - 3) pitches and IRQ index i
    // at (i - 5). So index 3 falls on AddressX and index 5 on IrqX.
    const int irqs[] = {15, 14, 12, 11, 10, 9, 7, 6, 5, 4, 3};
    for (int i = 0; i < 11; ++i)
        silkText(pb, QString::number(irqs[i]), QPointF(IrqX + (i - 5) * IrqPitch, 438), 6.4);
    silkText(pb, QStringLiteral("IRQ"), QPointF(IrqX - 5 * IrqPitch - 13, IrqY), 6.5, true, -90);
    silkText(pb, QStringLiteral("ADDRESS"), QPointF(AddressX - 3 * AddressPitch - 14, AddressY), 6.0, true, -90);
    silkText(pb, QStringLiteral("JP1"), QPointF(AddressX - 3 * AddressPitch - 2, 429), 5.5);
    silkText(pb, QStringLiteral("ON=0"), QPointF(AddressX + 3 * AddressPitch + 2, 429), 5.5);
    silkText(pb, QStringLiteral("JP2"), QPointF(IrqX + 5 * IrqPitch + 17, 438), 5.5);
    silkText(pb, QStringLiteral("JP3  FILTER 0"), QPointF(FilterLeftX, 18), 6.5, true);
    silkText(pb, QStringLiteral("JP4  FILTER 1"), QPointF(FilterRightX, 18), 6.5, true);
    // Only positions 1 and 12 of each filter row are numbered. The offset i - 5.5 centres twelve
    // positions on the row's X.
    for (int i : {0, 11}) {
        silkText(pb, QString::number(i + 1), QPointF(FilterLeftX + (i - 5.5) * FilterLeftPitch, 76.5), 5.0);
        silkText(pb, QString::number(i + 1), QPointF(FilterRightX + (i - 5.5) * FilterRightPitch, 76.5), 5.0);
    }

    // The card's name, maker and revision.
    silkText(pb, QStringLiteral("QX-7720"), QPointF(297, 452), 15, true);
    silkText(pb, QStringLiteral("Quilon"), QPointF(297, 472), 10.5, true);
    silkText(pb, QStringLiteral("REV B  \u00A9 1994"), QPointF(297, 485), 5.5);

    drawSticker(canvas, QPointF(548, 42), -1.5, random);
    drawBracket(canvas);

    // A paint device takes one active painter at a time, and the layers are read and painted again
    // below, so all three painters end first.
    pb.end();
    ps.end();
    pp.end();

    // The shadow is blurred at the oversampled size, radius 5 with three passes. It is applied
    // before the parts layer goes on, so shadows fall only on the board and its traces.
    applyShadow(board, blurAlpha(shadow, 5, 3), 0.62);
    {
        QPainter p(&board);
        p.drawImage(0, 0, parts);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(Oversample, Oversample);
        // The dust lies over the parts too. It is drawn last from the generator, so it leaves
        // every earlier random choice as it was.
        drawDust(p, random);
    }
    QImage photo = board.scaled(PhotoWidth, PhotoHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Softening follows the downscale and comes before develop, so the grain added there stays
    // sharp instead of being smoothed.
    soften(photo);
    develop(photo, random);
    return photo;
}

} // namespace Photo
