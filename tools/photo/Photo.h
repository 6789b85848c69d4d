// SPDX-License-Identifier: MIT
// What the pieces of the card's photograph share: the frame they paint in,
// in photo pixels, with the places the window's highlight circles expect;
// the palette; and the helpers, parts and layout each piece draws on.

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QtGlobal>
#include <initializer_list>
#include <vector>

namespace Photo {

constexpr int PhotoWidth = 600;
constexpr int PhotoHeight = 567;
// Painted at twice the size and scaled down: softer edges, as a lens gives.
constexpr int Oversample = 2;
inline const QString FontFamily = QStringLiteral("DejaVu Sans");

// Where the window puts its highlight circles, in photo pixels. Each
// feature is centred in its rectangle.
constexpr double AddressX = 143.5, AddressY = 465.5, AddressPitch = 14;
constexpr double IrqX = 428.0, IrqY = 460.5, IrqPitch = 14;
constexpr double FilterLeftX = 192.5, FilterRightX = 420.5, FilterY = 60.5;
constexpr double FilterLeftPitch = 14, FilterRightPitch = 12;
constexpr double Port0X = 54.5, Port1X = 558.5, PortY = 264.5;

// Board outline: the bracket end on the left, the bus tab at the bottom.
constexpr double BoardTop = 8, BoardBottom = 498, BoardRight = 594;
constexpr double TabLeft = 84, TabRight = 552, TabBottom = 548;
constexpr double FingerPitch = 9.0, FingerTop = 508, FingerBottom = 545.5;
constexpr double EightBitFirst = 93, SixteenBitFirst = 390;

// A little cool as painted: the warm light of develop() makes it off-white.
inline const QColor Backdrop(240, 243, 251);
inline const QColor Substrate(30, 84, 50);
inline const QColor Copper(56, 124, 66);
inline const QColor Silk(232, 234, 224);
inline const QColor Tin(198, 200, 198);
inline const QColor Gold(222, 182, 96);

// splitmix64: the same numbers with every compiler and library, unlike
// the distributions of <random>.
struct TRandom
{
    quint64 state;

    quint64 next()
    {
        quint64 z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // Roughly normal: the sum of four uniforms, scaled to unit variance.
    // Drawn one by one: the operands of a sum have no order of their own.
    double gauss()
    {
        const double a = uniform();
        const double b = uniform();
        const double c = uniform();
        const double d = uniform();
        return (a + b + c + d - 2.0) * 1.7320508;
    }
    // A point in the box, y drawn before x. Two draws in the arguments of
    // one call come in whatever order the compiler picks; this is the order
    // GCC picked when the photograph was first made.
    QPointF point(double xlo, double xhi, double ylo, double yhi)
    {
        const double y = range(ylo, yhi);
        const double x = range(xlo, xhi);
        return {x, y};
    }
};

// The three layers a part paints on: the board itself (copper, pads,
// silk), the shadow mask, and the part standing above the board.
struct TCanvas
{
    QPainter &board;
    QPainter &shadow;
    QPainter &parts;

    // tilt turns the part a little on its pads, as hand assembly leaves it.
    void place(QPointF centre, double angle, double tilt = 0)
    {
        for (QPainter *p : {&board, &shadow, &parts}) {
            p->save();
            p->translate(centre);
            p->rotate(p == &board ? angle : angle + tilt);
        }
    }
    void unplace()
    {
        for (QPainter *p : {&board, &shadow, &parts})
            p->restore();
    }
};

// ---------------------------------------------------------------- helpers

QColor shade(const QColor &c, double factor);
QColor withAlpha(QColor c, int alpha);
QFont markingFont(bool bold);
void drawText(QPainter &p, const QString &text, QPointF at, double size, const QColor &color,
              bool bold = false, double stretch = 1.0, double angle = 0, bool leftAligned = false);
void silkText(QPainter &p, const QString &text, QPointF at, double size, bool bold = false,
              double angle = 0, bool leftAligned = false);
void silkRect(QPainter &p, const QRectF &r, double radius = 0);
void castShadow(QPainter &shadow, const QPainterPath &outline, double height);
QPainterPath roundedRect(const QRectF &r, double radius);
// A rounded block standing height above the board: its shadow, then its
// face filled and edged on the parts layer.
void standingBlock(const TCanvas &c, const QRectF &r, double radius, double height, const QBrush &fill,
                   const QPen &edge);
QPainterPath polyline(std::initializer_list<QPointF> points);
void trace(QPainter &p, const QPainterPath &path, double width = 1.3);
void via(QPainter &p, QPointF at, double radius = 2.3);
void pad(QPainter &p, QPointF at, double radius, bool square = false);

// ------------------------------------------------------------------ parts

struct TDip
{
    QPointF centre;
    int pins;
    double rows;     // 30 or 60: row spacing in photo pixels (0.3" or 0.6")
    double angle;    // 0: pin 1 at the lower left; 90: pin 1 at the upper left
    QStringList marking;
    bool socket = false;
    bool label = false; // a paper label, as programmed logic wears
    double tilt = 0;

    // Pin 1 counts from 1, anticlockwise from the notch, like a data sheet.
    QPointF pin(int number) const
    {
        const int half = pins / 2;
        const double first = -(half - 1) * 5.0;
        QPointF local = number <= half ? QPointF(first + (number - 1) * 10.0, rows / 2)
                                       : QPointF(first + (pins - number) * 10.0, -rows / 2);
        return QTransform().translate(centre.x(), centre.y()).rotate(angle).map(local);
    }
    double length() const { return pins / 2 * 10.0 + 3.0; }
};

void drawDip(TCanvas &c, const TDip &dip, TRandom &random);
void drawPlcc(TCanvas &c, QPointF centre);
void drawOscillator(TCanvas &c, QPointF centre);
void drawSip(TCanvas &c, QPointF centre, int pins, double tilt, const QString &marking,
             const QColor &colour, const QString &ref, QPointF refOffset);
void drawCeramic(TCanvas &c, QPointF centre, double angle, double tilt, const QColor &colour,
                 const QString &ref, QPointF refOffset);
void drawElectrolytic(TCanvas &c, QPointF centre, double radius, const QString &ref, QPointF refOffset);
void drawResistor(TCanvas &c, QPointF centre, double angle, double tilt, std::initializer_list<QColor> bands,
                  const QString &ref, QPointF refOffset);
void drawJumpers(TCanvas &c, double centreX, double centreY, double pitch, const std::vector<bool> &closed,
                 bool strip);
void drawShroud(TCanvas &c, QPointF centre, bool keyLeft, const QString &label, const QString &ref);
void drawBracket(TCanvas &c);
void drawSticker(TCanvas &c, QPointF centre, double tilt, TRandom &random);

// ----------------------------------------------------------- the router

// A connection to lay: points joined in order; a point on no pad becomes
// a via, where the signal goes on along the other side of the board.
struct TNet
{
    std::vector<QPointF> points;
    double width = 1.3;
};

// ------------------------------------------------------------- the board

QPainterPath boardOutline();
std::vector<double> fingerXs();

// Where the trace of finger A1..A31 or C1..C18 meets the masked board.
constexpr double FingerJoin = 502;
QPointF fingerA(int n);

void drawBoard(QPainter &p, TRandom &random);
void drawFingers(TCanvas &c, const std::vector<double> &joined);

// ------------------------------------------------------------ the layout

const std::vector<TDip> &dips();

constexpr QPointF PlccCentre(292, 267);
constexpr QPointF OscCentre(384.5, 267);
constexpr QPointF Rn1Centre(144.5, 404.5), Rn2Centre(192, 87), Rn3Centre(419.5, 87);
constexpr QPointF C1Centre(541, 469);

// Two-legged parts: where they stand and which way their legs point.
struct TSpot
{
    QPointF centre;
    double angle;
};
inline const TSpot Ceramics[] = {{QPointF(309.5, 99.5), 0}, {QPointF(304.5, 162), 0}, {QPointF(147, 376), 0},
                                 {QPointF(467, 143), 0},  {QPointF(184.5, 362), 0}, {QPointF(407, 384.5), 90},
                                 {QPointF(367, 312), 0},    {QPointF(419.5, 192), 90}};
inline const TSpot Resistors[] = {{QPointF(397, 332), 0}, {QPointF(397, 347), 0}, {QPointF(397, 362), 0}};

struct TPad
{
    QPointF at;
    double radius;
    bool stubbable; // may get a short run to a via when nothing else joins it
};

std::vector<TPad> allPads();
std::vector<TNet> netlist();
std::vector<double> drawWiring(QPainter &b, TRandom &random);

// ------------------------------------------------------- photographing

QImage blurAlpha(const QImage &source, int radius, int passes);
QImage renderPhoto();

} // namespace Photo
