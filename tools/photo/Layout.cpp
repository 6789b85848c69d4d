// SPDX-License-Identifier: MIT
// Where everything sits on the card and what the traces join: the chips'
// places, every pad, and the netlist. The wiring and the parts read the
// same places, so each is written down once.

#include "photo/Photo.h"

namespace Photo {

// Chip placement: centres on the routing grid so that pins land on it.
const std::vector<TDip> &dips()
{
    static const std::vector<TDip> all = {
        {QPointF(147, 259.5), 40, 60, 90, {"P82C55A-2", "9431 KR", "L3381742"}, false, false, 0.2},
        {QPointF(467, 259.5), 40, 60, -90, {"P82C55A-2", "9428 KR", "L3376205"}, false, false, -0.15},
        {QPointF(249.5, 129.5), 20, 30, 0, {"SN74LS245N", "9422"}, false, false, 0.35},
        {QPointF(367, 129.5), 20, 30, 0, {"SN74LS244N", "9419"}, false, false, -0.25},
        {QPointF(249.5, 192), 20, 30, 0, {"QX7720 U5", "V1.2 94/08"}, true, true, 0.0},
        {QPointF(357, 192), 16, 30, 0, {"SN74LS138N", "9412"}, false, false, 0.3},
        {QPointF(257, 394.5), 20, 30, 0, {"74HCT688N", "9426"}, false, false, -0.3},
        {QPointF(232, 339.5), 14, 30, 0, {"74LS04N", "9410"}, false, false, 0.25},
        {QPointF(322, 339.5), 14, 30, 0, {"74LS32N", "9416"}, false, false, -0.2},
        {QPointF(444.5, 402), 14, 30, 0, {"74LS125AN", "9425"}, false, false, 0.3},
    };
    return all;
}

namespace {

QPointF leg(const TSpot &spot, double offset)
{
    return spot.centre + QTransform().rotate(spot.angle).map(QPointF(offset, 0));
}

QPointF sipPin(QPointF centre, int pins, int n)
{
    return centre + QPointF((n - 1 - (pins - 1) / 2.0) * 10.0, 0);
}

// The PLCC's socket pads: top, right, bottom, left, eleven each.
QPointF plccPad(int side, int i)
{
    const double t = (i - 5) * 5.0, d = 41.2;
    const QPointF offsets[4] = {QPointF(t, -d), QPointF(d, t), QPointF(t, d), QPointF(-d, t)};
    return PlccCentre + offsets[side];
}

QPointF jumperPin(double centreX, double centreY, double pitch, int count, int i, bool upper)
{
    return QPointF(centreX + (i - (count - 1) / 2.0) * pitch, centreY + (upper ? -4.9 : 4.9));
}

QPointF portPin(double portX, int row, bool inner)
{
    const bool left = portX < PhotoWidth / 2;
    return QPointF(portX + ((left == inner) ? 5.0 : -5.0), PortY + (row - 12) * 10.0);
}

} // namespace

std::vector<TPad> allPads()
{
    std::vector<TPad> pads;
    for (const TDip &d : dips())
        for (int n = 1; n <= d.pins; ++n)
            pads.push_back({d.pin(n), 2.9, true});
    for (int side = 0; side < 4; ++side)
        for (int i = 0; i < 11; ++i)
            pads.push_back({plccPad(side, i), 1.6, false});
    for (QPointF o : {QPointF(-15, -15), QPointF(15, -15), QPointF(-15, 15), QPointF(15, 15)})
        pads.push_back({OscCentre + o, 2.6, true});
    for (int n = 1; n <= 9; ++n)
        pads.push_back({sipPin(Rn1Centre, 9, n), 2.6, true});
    for (int n = 1; n <= 13; ++n) {
        pads.push_back({sipPin(Rn2Centre, 13, n), 2.6, true});
        pads.push_back({sipPin(Rn3Centre, 13, n), 2.6, true});
    }
    for (int row = 0; row < 25; ++row) {
        for (bool inner : {false, true}) {
            pads.push_back({portPin(Port0X, row, inner), 2.7, false});
            pads.push_back({portPin(Port1X, row, inner), 2.7, false});
        }
    }
    for (bool upper : {false, true}) {
        for (int i = 0; i < 7; ++i)
            pads.push_back({jumperPin(AddressX, AddressY, AddressPitch, 7, i, upper), 2.4, false});
        for (int i = 0; i < 11; ++i)
            pads.push_back({jumperPin(IrqX, IrqY, IrqPitch, 11, i, upper), 2.4, false});
        for (int i = 0; i < 12; ++i) {
            pads.push_back({jumperPin(FilterLeftX, FilterY, FilterLeftPitch, 12, i, upper), 2.4, false});
            pads.push_back({jumperPin(FilterRightX, FilterY, FilterRightPitch, 12, i, upper), 2.4, false});
        }
    }
    for (const TSpot &s : Ceramics)
        for (double o : {-5.0, 5.0})
            pads.push_back({leg(s, o), 2.4, true});
    for (const TSpot &s : Resistors)
        for (double o : {-20.0, 20.0})
            pads.push_back({leg(s, o), 2.6, true});
    pads.push_back({C1Centre - QPointF(5, 0), 2.6, true});
    pads.push_back({C1Centre + QPointF(5, 0), 2.6, true});
    return pads;
}

// The connections worth showing. Most of them follow what such a card
// needs (port lines to the 8255s, address compare, jumpers to their
// pull-ups); the rest of the signals change sides through vias.
std::vector<TNet> netlist()
{
    const std::vector<TDip> &d = dips();
    const TDip &u1 = d[0], &u2 = d[1], &u3 = d[2], &u4 = d[3], &u5 = d[4], &u6 = d[5], &u7 = d[6],
               &u8 = d[7], &u9 = d[8], &u10 = d[9];
    std::vector<TNet> nets;
    auto add = [&nets](std::initializer_list<QPointF> points, double width = 1.3) {
        nets.push_back({points, width});
    };

    // Port lines straight across to the 8255s.
    for (int k = 1; k <= 20; ++k) {
        if (k >= 5 && k <= 9)
            continue;
        add({portPin(Port0X, k + 1, true), u1.pin(k)});
        add({portPin(Port1X, 22 - k, true), u2.pin(k)});
    }
    // The 8255s' far-side port lines run round the chips' ends, innermost
    // first so that they nest.
    add({u1.pin(40), portPin(Port0X, 1, true)});
    add({u1.pin(39), portPin(Port0X, 0, true)});
    add({u1.pin(38), portPin(Port0X, 1, false)});
    add({u1.pin(37), portPin(Port0X, 0, false)});
    for (int k = 0; k < 5; ++k)
        add({u1.pin(21 + k), k < 3 ? portPin(Port0X, 22 + k, true) : portPin(Port0X, 20 + k, false)});
    for (int k = 0; k < 5; ++k)
        add({u2.pin(21 + k), k < 2 ? portPin(Port1X, 1 - k, true) : portPin(Port1X, 4 - k, false)});
    for (int k = 0; k < 4; ++k)
        add({u2.pin(40 - k), k < 3 ? portPin(Port1X, 22 + k, true) : portPin(Port1X, 24, false)});

    // Short hops between neighbouring chips.
    for (int k = 0; k < 3; ++k)
        add({u4.pin(2 + 2 * k), u6.pin(15 - 2 * k)});
    for (int k = 0; k < 5; ++k) {
        add({sipPin(Rn2Centre, 13, 9 + k), u3.pin(19 - k)});
        add({sipPin(Rn3Centre, 13, 2 + k), u4.pin(15 - k)});
    }
    add({u3.pin(1), u5.pin(19)});
    add({u3.pin(9), u5.pin(17)});

    // Filter jumpers to their resistor networks.
    for (int j = 0; j < 12; ++j) {
        add({jumperPin(FilterLeftX, FilterY, FilterLeftPitch, 12, j, false), sipPin(Rn2Centre, 13, j + 2)});
        add({jumperPin(FilterRightX, FilterY, FilterRightPitch, 12, j, false), sipPin(Rn3Centre, 13, j + 2)});
        const double up = 38 - (j % 2) * 6;
        add({jumperPin(FilterLeftX, FilterY, FilterLeftPitch, 12, j, true),
             QPointF(FilterLeftX + (j - 5.5) * FilterLeftPitch, up)});
        add({jumperPin(FilterRightX, FilterY, FilterRightPitch, 12, j, true),
             QPointF(FilterRightX + (j - 5.5) * FilterRightPitch, up)});
    }

    // The data bus fans into the custom chip from both 8255s.
    add({OscCentre + QPointF(15, 15), plccPad(1, 10)});
    for (int b = 0; b < 8; ++b) {
        add({u1.pin(34 - b), plccPad(3, 1 + b)});
        add({u2.pin(34 - b), plccPad(1, 9 - b)});
    }
    add({u5.pin(6), plccPad(0, 0)});
    add({u5.pin(8), plccPad(0, 2)});
    add({u5.pin(9), plccPad(0, 4)});
    add({u6.pin(1), plccPad(0, 8)});
    add({u6.pin(2), plccPad(0, 10)});
    add({u8.pin(9), plccPad(2, 0)});
    add({u8.pin(8), plccPad(2, 2)});
    add({u9.pin(13), plccPad(2, 6)});
    add({u9.pin(12), plccPad(2, 8)});
    add({u9.pin(11), plccPad(2, 10)});

    // Address jumpers: each one's upper pin to its pull-up; the lower pins
    // share ground.
    for (int k = 0; k < 7; ++k)
        add({jumperPin(AddressX, AddressY, AddressPitch, 7, k, true), sipPin(Rn1Centre, 9, k + 2)});
    TNet ground{{QPointF(199.5, 487)}, 2.0};
    for (int k = 6; k >= 0; --k)
        ground.points.push_back(jumperPin(AddressX, AddressY, AddressPitch, 7, k, false));
    nets.push_back(ground);
    // Address lines from the bus to the comparator.
    const int p[4] = {2, 4, 6, 8};
    for (int k = 0; k < 4; ++k)
        add({fingerA(15 + k), u7.pin(p[k])});

    // IRQ jumpers: the upper pins share the buffered interrupt, each lower
    // pin leaves for its bus line through a via.
    TNet irq{{u10.pin(3)}};
    for (int i = 10; i >= 0; --i)
        irq.points.push_back(jumperPin(IrqX, IrqY, IrqPitch, 11, i, true));
    nets.push_back(irq);
    for (int i = 0; i < 11; ++i)
        add({jumperPin(IrqX, IrqY, IrqPitch, 11, i, false), QPointF(IrqX + (i - 5) * IrqPitch, 485 + (i % 2) * 6)});

    // Supply for the bulk capacitor.
    add({C1Centre - QPointF(5, 0), QPointF(C1Centre.x() - 14.5, 489.5)}, 2.4);
    add({C1Centre + QPointF(5, 0), QPointF(C1Centre.x() + 13, 489.5)}, 2.4);
    return nets;
}

} // namespace Photo
