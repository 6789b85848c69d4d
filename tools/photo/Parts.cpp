// SPDX-License-Identifier: MIT
// The components that stand on the card, each painted in its own frame
// on the three layers: the chips, the oscillator, the resistor networks,
// capacitors and resistors, the mounting bracket and the test sticker.

#include "photo/Photo.h"

#include <QLinearGradient>
#include <QPen>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace Photo {

// Everything is painted in the part's own frame, set up by place and undone by unplace at the end.
// The order is footprint, then the optional socket, legs, body, markings and gloss, so each later
// step covers the one before on the parts layer. random is drawn from only for the ink of
// unlabelled markings, one draw per marking line, so the number of lines shifts what later users
// of the same generator get.
void drawDip(TCanvas &c, const TDip &dip, TRandom &random)
{
    const int half = dip.pins / 2;
    // length() is half * 10 + 3, so a 14-pin part gives half 7 and len 73. The body is 5.5
    // narrower than the row spacing: rows 30 gives width 24.5.
    const double len = dip.length();
    const double width = dip.rows - 5.5;
    // Centres the pin row on the origin: half 7 gives first -30, and the pins run from -30 to +30
    // in steps of 10.
    const double first = -(half - 1) * 5.0;
    // place turns the board painter by angle alone, but shadow and parts by angle plus tilt, so a
    // tilted chip turns on pads that stay square to the board.
    c.place(dip.centre, dip.angle, dip.tilt);

    // Footprint on the board: pads and the silk outline with its notch.
    for (int i = 0; i < half; ++i) {
        // Pins 1..half lie on the +rows/2 row, left to right, as in TDip::pin; pin 1 alone gets
        // the square pad.
        pad(c.board, QPointF(first + i * 10.0, dip.rows / 2), 2.9, i == 0);
        pad(c.board, QPointF(first + i * 10.0, -dip.rows / 2), 2.9);
    }
    // The silk box runs 2 past each end of the body and stays 4.5 inside each pad row: rows 30
    // gives y from -10.5 to 10.5.
    const QRectF outline(-len / 2 - 2, -dip.rows / 2 + 4.5, len + 4, dip.rows - 9);
    c.board.save();
    c.board.setPen(QPen(withAlpha(Silk, 225), 0.9));
    c.board.drawLine(outline.topLeft(), outline.topRight());
    c.board.drawLine(outline.bottomLeft(), outline.bottomRight());
    c.board.drawLine(outline.topRight(), outline.bottomRight());
    // The left edge is left open between y -3 and 3 for the notch arc.
    c.board.drawLine(outline.topLeft(), QPointF(outline.left(), -3));
    c.board.drawLine(outline.bottomLeft(), QPointF(outline.left(), 3));
    // Qt angles are in sixteenths of a degree: starting at 90 and sweeping -180 runs clockwise
    // through 0, so the half circle of radius 3 bulges into the outline.
    c.board.drawArc(QRectF(outline.left() - 3, -3, 6, 6), 90 * 16, -180 * 16);
    c.board.restore();

    QPainter &p = c.parts;
    if (dip.socket) {
        // The socket reaches 4 past each end of the body and 3.5 past each pad row, so it holds
        // the pad positions inside it.
        const QRectF s(-len / 2 - 4, -dip.rows / 2 - 3.5, len + 8, dip.rows + 7);
        QLinearGradient g(s.topLeft(), s.bottomLeft());
        g.setColorAt(0, QColor(58, 50, 44));
        g.setColorAt(1, QColor(34, 29, 26));
        standingBlock(c, s, 1.5, 6, g, QPen(QColor(20, 18, 16), 0.6));
        // The socket's contacts show as tin slots beside the chip.
        p.setPen(Qt::NoPen);
        // Each pin gets a dark square with a lighter slot centred on its pad; the legs painted
        // next lie over them.
        for (int i = 0; i < half; ++i) {
            for (double y : {dip.rows / 2, -dip.rows / 2}) {
                p.setBrush(QColor(20, 18, 16));
                p.drawRect(QRectF(first + i * 10.0 - 2.2, y - 2.2, 4.4, 4.4));
                p.setBrush(QColor(170, 168, 160));
                p.drawRect(QRectF(first + i * 10.0 - 1.2, y - 1.0, 2.4, 2.0));
            }
        }
    }

    // Legs: a tinned shoulder leaving the body, bent down into the pad.
    for (int i = 0; i < half; ++i) {
        for (int side : {-1, 1}) {
            const double x = first + i * 10.0;
            // y0 is the body edge and y1 lies 1.2 past the pad row. With rows 30: y0 12.25 and y1
            // 16.2, a leg 3.95 long; min and abs make the same rectangle work for side -1.
            const double y0 = side * width / 2, y1 = side * (dip.rows / 2 + 1.2);
            QRectF leg(x - 1.6, std::min(y0, y1), 3.2, std::abs(y1 - y0));
            QLinearGradient g(QPointF(x - 1.6, 0), QPointF(x + 1.6, 0));
            g.setColorAt(0, QColor(226, 228, 226));
            g.setColorAt(0.45, QColor(186, 188, 186));
            g.setColorAt(1, QColor(110, 112, 112));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRect(leg);
            p.setBrush(QColor(60, 60, 60, 120));
            // The darker 1.0 band sits at the outer end of the leg: it starts at y1 - 1 on the +
            // side and at y1 on the - side, so it stays inside the leg in both cases.
            p.drawRect(QRectF(x - 1.6, side > 0 ? y1 - 1.0 : y1, 3.2, 1.0));
        }
    }

    // Moulded body: a bevelled rim round a flat top.
    const QRectF body(-len / 2, -width / 2, len, width);
    QLinearGradient rim(body.topLeft(), body.bottomRight());
    rim.setColorAt(0, QColor(78, 78, 82));
    rim.setColorAt(0.5, QColor(38, 38, 41));
    rim.setColorAt(1, QColor(14, 14, 15));
    // standingBlock leaves the parts pen as NoPen here, and the face, notch, dimple and label
    // below rely on that to be drawn without an outline.
    standingBlock(c, body, 1.5, 4.5, rim, Qt::NoPen);
    // The 1.6 inset leaves a band of the rim gradient showing round the flat top.
    const QRectF top = body.adjusted(1.6, 1.6, -1.6, -1.6);
    QLinearGradient face(top.topLeft(), top.bottomLeft());
    face.setColorAt(0, QColor(40, 40, 43));
    face.setColorAt(1, QColor(27, 27, 29));
    p.setBrush(face);
    p.drawRoundedRect(top, 1, 1);

    // Notch and ejector-pin dimple mark pin 1.
    QRadialGradient notch(QPointF(-len / 2 + 0.6, 0.6), 3.8);
    notch.setColorAt(0, QColor(12, 12, 12));
    notch.setColorAt(0.8, QColor(18, 18, 19));
    notch.setColorAt(1, QColor(60, 60, 64));
    p.setBrush(notch);
    // A half disc of radius 3.4 on the left end at y 0, swept clockwise from 90 so it lies inside
    // the body.
    p.drawPie(QRectF(-len / 2 - 3.4, -3.4, 6.8, 6.8), 90 * 16, -180 * 16);
    QRadialGradient dimple(QPointF(-len / 2 + 6.6, width / 2 - 5.4), 2.6);
    dimple.setColorAt(0, QColor(22, 22, 24));
    dimple.setColorAt(0.7, QColor(33, 33, 36));
    dimple.setColorAt(1, QColor(52, 52, 56));
    p.setBrush(dimple);
    // The dimple sits near the left end on the +y side, the pin-1 corner.
    p.drawEllipse(QPointF(-len / 2 + 6.5, width / 2 - 5.5), 2.4, 2.4);

    if (dip.label) {
        // The paper leaves 12 clear at each end and 3 on each side, so it stays clear of the notch
        // and dimple.
        const QRectF paper(-len / 2 + 12, -width / 2 + 3, len - 24, width - 6);
        QLinearGradient g(paper.topLeft(), paper.bottomRight());
        g.setColorAt(0, QColor(246, 244, 236));
        g.setColorAt(1, QColor(214, 212, 202));
        p.setBrush(g);
        p.drawRect(paper);
        // The paper height, less 2, is shared among the lines, up to a 6.5 cap. Rows 30 gives
        // paper 18.5, and 3 lines give 16.5 / 3 = 5.5; rows 60 gives 48.5, capped at 6.5.
        const double lineHeight = std::min(6.5, (paper.height() - 2) / dip.marking.size());
        // Offsets of (i - (n - 1) / 2) centre the block of lines on the paper: 3 lines give -1, 0
        // and +1 times lineHeight.
        for (int i = 0; i < dip.marking.size(); ++i)
            drawText(p, dip.marking[i],
                     QPointF(0, paper.center().y() + (i - (dip.marking.size() - 1) / 2.0) * lineHeight),
                     lineHeight * 0.78, QColor(40, 44, 110, 230), false, 0.9);
    } else {
        // Printed or laser-etched markings, slightly worn.
        const double lineHeight = std::min(7.5, (width - 6) / std::max<qsizetype>(2, dip.marking.size()));
        // The divisor is at least 2, so a single line is sized as if for two: width 24.5 gives
        // 18.5 / 2 = 9.25, capped at 7.5. Lines are spaced 1.15 apart and shifted 3 to the right.
        for (int i = 0; i < dip.marking.size(); ++i) {
            // int() truncates toward zero, so the red offset is a whole number from -5 to 5.
            const QColor ink(196 + int(random.range(-6, 6)), 198, 192, 215);
            drawText(p, dip.marking[i],
                     QPointF(3, (i - (dip.marking.size() - 1) / 2.0) * lineHeight * 1.15),
                     lineHeight * 0.82, ink, false, 0.88);
        }
    }

    // Soft reflection of the light across the moulding.
    QLinearGradient gloss(QPointF(-len / 2, -width / 2), QPointF(-len / 2 + width * 0.9, width / 2));
    gloss.setColorAt(0, QColor(255, 255, 255, 26));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    // The gloss goes on last, over the markings, and fades along a diagonal that spans 0.9 of the
    // body width in x.
    p.drawRoundedRect(top, 1, 1);
    // Restores all three painters; each place must be paired with exactly one unplace.
    c.unplace();
}

// A PLCC chip in its socket: the custom part that makes the card.
void drawPlcc(TCanvas &c, QPointF centre)
{
    c.place(centre, 0);
    QPainter &p = c.parts;
    // s is the socket's half size and b the chip body's.
    const double s = 39, b = 30.5;
    // Socket pads around the outside.
    for (int i = 0; i < 11; ++i) {
        // 11 pads per side, at t from -25 to 25 in steps of 5, placed 2.2 outside the socket edge:
        // 44 pads in all.
        const double t = (i - 5) * 5.0;
        for (QPointF at : {QPointF(t, -s - 2.2), QPointF(t, s + 2.2), QPointF(-s - 2.2, t), QPointF(s + 2.2, t)})
            pad(c.board, at, 1.6);
    }
    const QRectF socket(-s, -s, 2 * s, 2 * s);
    castShadow(c.shadow, roundedRect(socket, 2), 6);
    QLinearGradient sg(socket.topLeft(), socket.bottomRight());
    sg.setColorAt(0, QColor(66, 58, 50));
    sg.setColorAt(1, QColor(30, 26, 23));
    p.setPen(QPen(QColor(16, 14, 12), 0.6));
    p.setBrush(sg);
    QPainterPath frame;
    frame.addRoundedRect(socket, 2, 2);
    // A QPainterPath uses the odd-even fill by default, so the inner square becomes a hole in the
    // socket frame; the next step fills it as the dark well, half size b + 3.5 = 34.
    frame.addRect(QRectF(-b - 3.5, -b - 3.5, 2 * b + 7, 2 * b + 7));
    p.drawPath(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(14, 13, 12));
    p.drawRect(QRectF(-b - 3.5, -b - 3.5, 2 * b + 7, 2 * b + 7));
    // Contact springs visible in the well, J-leads of the chip on them.
    for (int i = 0; i < 11; ++i) {
        const double t = (i - 5) * 5.0;
        QLinearGradient lg(QPointF(t - 1.1, 0), QPointF(t + 1.1, 0));
        lg.setColorAt(0, QColor(230, 230, 226));
        lg.setColorAt(1, QColor(120, 120, 118));
        p.setBrush(lg);
        // The contacts lie in the 3.5 gap between the chip and the well wall, from b + 0.2 to b +
        // 3.2.
        p.drawRect(QRectF(t - 1.1, -b - 3.2, 2.2, 3.0));
        p.drawRect(QRectF(t - 1.1, b + 0.2, 2.2, 3.0));
        // The left and right contacts need their own gradient, turned 90 degrees, so they shade
        // across their width like the top and bottom ones.
        QLinearGradient lv(QPointF(0, t - 1.1), QPointF(0, t + 1.1));
        lv.setColorAt(0, QColor(230, 230, 226));
        lv.setColorAt(1, QColor(120, 120, 118));
        p.setBrush(lv);
        p.drawRect(QRectF(-b - 3.2, t - 1.1, 3.0, 2.2));
        p.drawRect(QRectF(b + 0.2, t - 1.1, 3.0, 2.2));
    }
    // The chip body, one corner chamfered.
    QPainterPath chip;
    // The outline starts 4 along the top edge and closes 4 down the left side, cutting the
    // top-left corner off.
    chip.moveTo(-b + 4, -b);
    chip.lineTo(b, -b);
    chip.lineTo(b, b);
    chip.lineTo(-b, b);
    chip.lineTo(-b, -b + 4);
    chip.closeSubpath();
    // The chip casts only 2.5 of shadow, standing low inside the socket that casts 6.
    castShadow(c.shadow, chip, 2.5);
    QLinearGradient rim(QPointF(-b, -b), QPointF(b, b));
    rim.setColorAt(0, QColor(84, 84, 88));
    rim.setColorAt(0.5, QColor(40, 40, 43));
    rim.setColorAt(1, QColor(14, 14, 15));
    // The pen is still NoPen from the well fill, so the chip has no outline.
    p.setBrush(rim);
    p.drawPath(chip);
    const QRectF top(-b + 2.2, -b + 2.2, 2 * b - 4.4, 2 * b - 4.4);
    QLinearGradient face(top.topLeft(), top.bottomLeft());
    face.setColorAt(0, QColor(42, 42, 45));
    face.setColorAt(1, QColor(28, 28, 30));
    p.setBrush(face);
    p.drawRect(top);
    // The dot sits 9 in from the chamfered corner.
    QRadialGradient dot(QPointF(-b + 9, -b + 9), 3);
    dot.setColorAt(0, QColor(20, 20, 22));
    dot.setColorAt(1, QColor(50, 50, 54));
    p.setBrush(dot);
    p.drawEllipse(QPointF(-b + 9, -b + 9), 2.6, 2.6);
    const QColor ink(200, 202, 196, 220);
    drawText(p, QStringLiteral("QUILON"), QPointF(0, -10), 8.5, ink, true, 0.95);
    drawText(p, QStringLiteral("QX7720-A"), QPointF(0, 1), 6.8, ink, false, 0.9);
    drawText(p, QStringLiteral("9436 TAIWAN"), QPointF(0, 11), 5.4, ink, false, 0.9);
    QLinearGradient gloss(QPointF(-b, -b), QPointF(0, 10));
    gloss.setColorAt(0, QColor(255, 255, 255, 30));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawRect(top);
    // The reference is written after unplace, in board coordinates: 49 below the centre, clear of
    // the pad ring at 41.2.
    c.unplace();
    silkText(c.board, QStringLiteral("U11"), centre + QPointF(0, s + 10), 6.5);
}

// A half-size crystal oscillator: a tinned steel can on four pins.
void drawOscillator(TCanvas &c, QPointF centre)
{
    c.place(centre, 0);
    QPainter &p = c.parts;
    for (QPointF at : {QPointF(-15, -15), QPointF(15, -15), QPointF(-15, 15), QPointF(15, 15)})
        pad(c.board, at, 2.6);
    const QRectF can(-25, -25, 50, 50);
    c.board.save();
    c.board.setPen(QPen(withAlpha(Silk, 225), 0.9));
    c.board.setBrush(Qt::NoBrush);
    // The silk outline lies 2.5 outside the can, with corners of radius 6.
    c.board.drawRoundedRect(can.adjusted(-2.5, -2.5, 2.5, 2.5), 6, 6);
    c.board.restore();
    QPainterPath outline;
    // Three corners are rounded by quadratic curves of radius 6; the top-left corner is left
    // square and closes straight back from (-25, 19).
    outline.moveTo(-25, -25);
    outline.lineTo(19, -25);
    outline.quadTo(25, -25, 25, -19);
    outline.lineTo(25, 19);
    outline.quadTo(25, 25, 19, 25);
    outline.lineTo(-19, 25);
    outline.quadTo(-25, 25, -25, 19);
    outline.closeSubpath();
    castShadow(c.shadow, outline, 7);
    QLinearGradient metal(can.topLeft(), can.bottomRight());
    metal.setColorAt(0, QColor(236, 236, 232));
    metal.setColorAt(0.35, QColor(196, 198, 196));
    metal.setColorAt(0.62, QColor(214, 216, 214));
    metal.setColorAt(1, QColor(134, 136, 136));
    p.setPen(QPen(QColor(110, 112, 112), 0.6));
    p.setBrush(metal);
    p.drawPath(outline);
    // Rolled rim of the can.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.2));
    // Both rim lines are copies of the outline scaled about its centre; the darker one is nudged
    // 0.4 down and right.
    p.drawPath(QTransform::fromScale(0.9, 0.9).map(outline));
    p.setPen(QPen(QColor(90, 90, 90, 70), 0.8));
    p.drawPath(QTransform::fromScale(0.86, 0.86).map(outline).translated(0.4, 0.4));
    // Brushing: fine streaks across the lid, fixed pattern.
    TRandom streaks{77};
    for (int i = 0; i < 40; ++i) {
        // 40 streaks run from y -21 to 19.95, each with a slight random slope of up to 0.3.
        const double y = -21 + i * 1.05;
        p.setPen(QPen(QColor(255, 255, 255, int(streaks.range(0, 26))), 0.5));
        p.drawLine(QPointF(-21, y), QPointF(21, y + streaks.range(-0.3, 0.3)));
    }
    const QColor ink(50, 52, 58, 220);
    drawText(p, QStringLiteral("14.31818"), QPointF(0, -6), 7.5, ink, true, 0.92);
    drawText(p, QStringLiteral("MHz  KSS"), QPointF(0, 3.5), 5.5, ink, false, 0.92);
    drawText(p, QStringLiteral("4E 427"), QPointF(0, 11.5), 5.0, ink, false, 0.92);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The dot in the lower-left corner lies under the square corner of the can.
    p.drawEllipse(QPointF(-18, 18), 1.5, 1.5);
    c.unplace();
    silkText(c.board, QStringLiteral("X1"), centre + QPointF(0, 34), 6.5);
}

// A single-in-line resistor network standing on edge.
void drawSip(TCanvas &c, QPointF centre, int pins, double tilt, const QString &marking,
             const QColor &colour, const QString &ref, QPointF refOffset)
{
    // Only the shadow and parts layers take the tilt; the pads and silk stay square to the board.
    c.place(centre, 0, tilt);
    // 8 pins give len 79 and pads at (i - 3.5) * 10, from -35 to 35.
    const double len = pins * 10.0 - 1.0;
    for (int i = 0; i < pins; ++i)
        pad(c.board, QPointF((i - (pins - 1) / 2.0) * 10.0, 0), 2.6, i == 0);
    c.board.save();
    c.board.setPen(QPen(withAlpha(Silk, 225), 0.9));
    c.board.drawRect(QRectF(-len / 2 - 1.5, -6.5, len + 3, 13));
    c.board.drawLine(QPointF(-len / 2 + 8.5, -6.5), QPointF(-len / 2 + 8.5, 6.5));
    c.board.restore();
    const QRectF body(-len / 2, -4.6, len, 9.2);
    // The shadow height of 12 makes the network stand taller than the chips.
    castShadow(c.shadow, roundedRect(body, 3), 12);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    // shade scales each channel and clamps it to 0..255, so the top is lighter and the bottom
    // darker than colour.
    g.setColorAt(0, shade(colour, 1.2));
    g.setColorAt(0.4, colour);
    g.setColorAt(1, shade(colour, 0.6));
    QPainter &p = c.parts;
    p.setPen(QPen(shade(colour, 0.45), 0.5));
    p.setBrush(g);
    p.drawRoundedRect(body, 3.5, 3.5);
    // The conformal coating is lumpy: a row of soft highlights.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < pins; ++i) {
        // One highlight per pin, 1 left and 1.6 above each pad position, squashed to 4.5 by 3.0.
        QRadialGradient bump(QPointF((i - (pins - 1) / 2.0) * 10.0 - 1, -1.6), 4.5);
        bump.setColorAt(0, QColor(255, 255, 255, 34));
        bump.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(bump);
        p.drawEllipse(QPointF((i - (pins - 1) / 2.0) * 10.0 - 1, -1.6), 4.5, 3.0);
    }
    // Ink that shows on the body: white on dark coatings, black on light.
    const QColor ink = colour.lightness() > 100 ? QColor(30, 26, 20, 210) : QColor(235, 235, 228, 215);
    drawText(p, marking, QPointF(2, 0.4), 5.4, ink, false, 0.9);
    p.setBrush(ink);
    // The dot near the left end marks the pin-1 side.
    p.drawEllipse(QPointF(-len / 2 + 4, 0.4), 1.2, 1.2);
    c.unplace();
    silkText(c.board, ref, centre + refOffset, 6);
}

// A dipped ceramic capacitor: a glossy blob on two legs.
void drawCeramic(TCanvas &c, QPointF centre, double angle, double tilt, const QColor &colour,
                 const QString &ref, QPointF refOffset)
{
    c.place(centre, angle, tilt);
    // The pads sit 5 either side of the centre, inside the blob's 6.2 half width.
    pad(c.board, QPointF(-5, 0), 2.4);
    pad(c.board, QPointF(5, 0), 2.4);
    QPainterPath blob;
    blob.addEllipse(QPointF(0, 0), 6.2, 3.6);
    castShadow(c.shadow, blob, 7);
    QPainter &p = c.parts;
    QRadialGradient g(QPointF(-2, -1.3), 7);
    // A factor of 1.6 brightens strongly: (150, 100, 40) becomes (240, 160, 64), and channels stop
    // at 255.
    g.setColorAt(0, shade(colour, 1.6));
    g.setColorAt(0.4, colour);
    g.setColorAt(1, shade(colour, 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(blob);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QPointF(-2.4, -1.5), 1.6, 0.8);
    drawText(p, QStringLiteral("104"), QPointF(0.4, 0.8), 3.0, QColor(20, 20, 20, 140));
    c.unplace();
    // An empty ref gets no silk label.
    if (!ref.isEmpty())
        silkText(c.board, ref, centre + refOffset, 5.5);
}

// A radial electrolytic capacitor seen from above: the scored aluminium
// lid inside its printed sleeve.
void drawElectrolytic(TCanvas &c, QPointF centre, double radius, const QString &ref, QPointF refOffset)
{
    c.place(centre, 0);
    c.board.save();
    c.board.setPen(QPen(withAlpha(Silk, 225), 0.9));
    c.board.setBrush(Qt::NoBrush);
    c.board.drawEllipse(QPointF(0, 0), radius + 2, radius + 2);
    c.board.restore();
    // The + goes on the board outside the silk circle, at its upper left.
    silkText(c.board, QStringLiteral("+"), QPointF(-radius - 5, -radius + 2), 7);
    QPainterPath can;
    can.addEllipse(QPointF(0, 0), radius, radius);
    castShadow(c.shadow, can, 16);
    QPainter &p = c.parts;
    QRadialGradient sleeve(QPointF(-radius * 0.3, -radius * 0.3), radius * 1.3);
    sleeve.setColorAt(0, QColor(60, 80, 150));
    sleeve.setColorAt(0.8, QColor(22, 34, 90));
    sleeve.setColorAt(1, QColor(10, 14, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(sleeve);
    p.drawPath(can);
    // The sleeve's negative stripe wraps over the shoulder.
    p.setBrush(QColor(176, 190, 214));
    // Qt angles run anticlockwise on screen from 3 o'clock: from -30 sweeping -55 gives a wedge
    // toward the bottom right. The lid painted next covers its middle, so the stripe shows only
    // between 0.8 and 1.0 of the radius.
    p.drawPie(QRectF(-radius, -radius, 2 * radius, 2 * radius), -30 * 16, -55 * 16);
    const double lid = radius * 0.80;
    QLinearGradient metal(QPointF(-lid, -lid), QPointF(lid, lid));
    metal.setColorAt(0, QColor(232, 232, 230));
    metal.setColorAt(0.5, QColor(180, 182, 184));
    metal.setColorAt(1, QColor(120, 122, 126));
    p.setBrush(metal);
    p.drawEllipse(QPointF(0, 0), lid, lid);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 82, 86, 190), 0.9));
    // The score is a dark cross with a light copy 0.7 above and to the left, a groove lit from the
    // upper left.
    p.drawLine(QPointF(-lid * 0.7, 0), QPointF(lid * 0.7, 0));
    p.drawLine(QPointF(0, -lid * 0.7), QPointF(0, lid * 0.7));
    p.setPen(QPen(QColor(255, 255, 255, 110), 0.6));
    p.drawLine(QPointF(-lid * 0.7, -0.7), QPointF(lid * 0.7, -0.7));
    p.drawLine(QPointF(-0.7, -lid * 0.7), QPointF(-0.7, lid * 0.7));
    QRadialGradient spot(QPointF(-lid * 0.4, -lid * 0.45), lid * 0.6);
    spot.setColorAt(0, QColor(255, 255, 255, 130));
    spot.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(spot);
    p.drawEllipse(QPointF(0, 0), lid, lid);
    c.unplace();
    silkText(c.board, ref, centre + refOffset, 6.5);
}

// A carbon-film resistor with its colour bands, leads bent into the pads.
void drawResistor(TCanvas &c, QPointF centre, double angle, double tilt, std::initializer_list<QColor> bands,
                  const QString &ref, QPointF refOffset)
{
    c.place(centre, angle, tilt);
    pad(c.board, QPointF(-20, 0), 2.6);
    pad(c.board, QPointF(20, 0), 2.6);
    QPainter &p = c.parts;
    QLinearGradient wire(QPointF(0, -0.8), QPointF(0, 0.8));
    wire.setColorAt(0, QColor(238, 238, 236));
    wire.setColorAt(1, QColor(120, 122, 122));
    p.setPen(Qt::NoPen);
    p.setBrush(wire);
    // The lead runs the full 40 between the pads; the body drawn next covers its middle.
    p.drawRect(QRectF(-20, -0.8, 40, 1.6));
    QPainterPath body;
    body.addRoundedRect(QRectF(-12.5, -4.4, 25, 8.8), 4.2, 4.2);
    body.addRoundedRect(QRectF(-9, -3.7, 18, 7.4), 2, 2);
    // The wider end caps and the narrower middle overlap; with winding fill, simplified merges
    // them into one outline, used for both the shadow and the fill.
    body.setFillRule(Qt::WindingFill);
    castShadow(c.shadow, body.simplified(), 6);
    QLinearGradient g(QPointF(0, -4.4), QPointF(0, 4.4));
    g.setColorAt(0, QColor(236, 214, 170));
    g.setColorAt(0.35, QColor(206, 180, 130));
    g.setColorAt(1, QColor(120, 96, 62));
    p.setBrush(g);
    p.drawPath(body.simplified());
    // x is the left edge of the next band. With 5 bands: -8.5 (height 4.2), -4.8, -1.1, 2.6 (3.6
    // each), then 10.6, which is past 6 and gets 4.2, reaching the cap edge at 12.5.
    double x = -8.5;
    for (const QColor &band : bands) {
        QLinearGradient bg(QPointF(0, -4.2), QPointF(0, 4.2));
        bg.setColorAt(0, shade(band, 1.4));
        bg.setColorAt(0.35, band);
        bg.setColorAt(1, shade(band, 0.45));
        p.setBrush(bg);
        const bool end = x > 6;
        const double h = (x < -8 || end) ? 4.2 : 3.6;
        p.drawRect(QRectF(x, -h, 1.9, 2 * h));
        // Once a band is past 6, x stops moving, so any further bands are drawn in the same place.
        x += end ? 0 : (x > 0 ? 8.0 : 3.7);
    }
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawRoundedRect(QRectF(-11, -3.2, 22, 1.3), 0.6, 0.6);
    c.unplace();
    silkText(c.board, ref, centre + refOffset, 5.5);
}

// The mounting bracket, seen edge on along the left end, with the screw
// that holds it to the board.
void drawBracket(TCanvas &c)
{
    // No place here: the bracket is drawn in whatever frame the painters are already in.
    QPainter &p = c.parts;
    QPainterPath plate;
    plate.moveTo(0, 0);
    // The plate is 7.5 thick down to y 520, then tapers to 4.5 at its tip at y 561.
    plate.lineTo(7.5, 0);
    plate.lineTo(7.5, 520);
    plate.lineTo(5.5, 548);
    plate.lineTo(4.5, 561);
    plate.lineTo(0, 561);
    plate.closeSubpath();
    castShadow(c.shadow, plate, 18);
    QLinearGradient steel(QPointF(0, 0), QPointF(7.5, 0));
    steel.setColorAt(0, QColor(120, 124, 128));
    steel.setColorAt(0.3, QColor(224, 226, 228));
    steel.setColorAt(0.55, QColor(176, 180, 184));
    steel.setColorAt(1, QColor(92, 96, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(steel);
    p.drawPath(plate);
    // Zinc plating: faint lengthwise streaks.
    TRandom streaks{4242};
    for (int i = 0; i < 14; ++i) {
        // 14 streaks from x 0.5 to 7.0, stopping at 518, before the taper.
        const double x = 0.5 + i * 0.5;
        p.setPen(QPen(QColor(255, 255, 255, int(streaks.range(0, 40))), 0.35));
        p.drawLine(QPointF(x, 0), QPointF(x, 518));
    }

    // The bent tab lying on the board, with its screw.
    for (double y : {14.0, 452.0}) {
        // Tabs at y 14 and 452 start at x 6.5, overlapping the plate's 7.5 edge by 1.
        const QRectF tab(6.5, y, 20, 26);
        QLinearGradient g(tab.topLeft(), tab.bottomRight());
        g.setColorAt(0, QColor(226, 228, 230));
        g.setColorAt(0.5, QColor(168, 172, 176));
        g.setColorAt(1, QColor(116, 120, 124));
        standingBlock(c, tab, 2, 3, g, QPen(QColor(80, 84, 88), 0.5));
        // The tab centre is (16.5, y + 13), so the screw sits at (17.5, y + 13).
        const QPointF screw = tab.center() + QPointF(1, 0);
        QPainterPath head;
        head.addEllipse(screw, 6.2, 6.2);
        castShadow(c.shadow, head, 4);
        QRadialGradient hg(screw - QPointF(2.2, 2.4), 8);
        hg.setColorAt(0, QColor(246, 246, 244));
        hg.setColorAt(0.5, QColor(176, 178, 180));
        hg.setColorAt(1, QColor(84, 86, 90));
        p.setPen(QPen(QColor(70, 72, 76), 0.5));
        p.setBrush(hg);
        p.drawPath(head);
        // A Phillips recess, turned as the screw happened to stop.
        p.save();
        p.translate(screw);
        p.rotate(y < 100 ? 17 : -28);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 42, 46));
        p.drawRect(QRectF(-3.6, -0.8, 7.2, 1.6));
        p.drawRect(QRectF(-0.8, -3.6, 1.6, 7.2));
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawRect(QRectF(-3.6, 0.8, 7.2, 0.5));
        p.restore();
    }
}

// The serial-number sticker from final test.
void drawSticker(TCanvas &c, QPointF centre, double tilt, TRandom &random)
{
    c.place(centre, 0, tilt);
    const QRectF paper(-32, -13, 64, 26);
    QPainter &p = c.parts;
    QLinearGradient g(paper.topLeft(), paper.bottomRight());
    g.setColorAt(0, QColor(250, 250, 244));
    g.setColorAt(1, QColor(222, 222, 212));
    standingBlock(c, paper, 1, 1.2, g, Qt::NoPen);
    p.setBrush(QColor(24, 24, 26));
    double x = -27;
    while (x < 26) {
        // Bars are 0.45, 0.9 or 1.35 wide, with gaps from the same set. Each bar takes two draws
        // from the caller's random, and the count of bars depends on the values drawn.
        const double bar = 0.45 + 0.45 * int(random.uniform() * 3);
        // A bar may start just below 26, so its right edge can reach 27.35.
        p.drawRect(QRectF(x, -10, bar, 12));
        x += bar + 0.45 + 0.45 * int(random.uniform() * 3);
    }
    drawText(p, QStringLiteral("S/N 4A01275"), QPointF(0, 7.2), 5.6, QColor(24, 24, 26), false, 0.95);
    c.unplace();
}

} // namespace Photo
