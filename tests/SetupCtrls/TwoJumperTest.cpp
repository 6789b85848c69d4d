// SPDX-License-Identifier: MIT
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Expected pixel values in 0xRRGGBB form, compared directly with what Rgb(image, x, y) returns.
constexpr unsigned Gray = 0x808080;   // BaseColor 8421504
constexpr unsigned Yellow = 0xFFFF00; // PinColor 65535
constexpr unsigned Maroon = 0x800000; // JumperColor 128: red 128
constexpr unsigned Black = 0x000000;

// Smallest rectangle holding every pixel of the colour within the area.
QRect boundsIn(const QImage &image, unsigned rgb, const QRect &area)
{
    // A default QRect is null, and uniting a null rectangle with a pixel gives just that pixel, so
    // the result stays null when the colour never appears in the area.
    QRect r;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Rgb(image, x, y) == rgb)
                r |= QRect(x, y, 1, 1);
    return r;
}

// The same within columns [x0, x1).
QRect boundsOf(const QImage &image, unsigned rgb, int x0, int x1)
{
    // Spans the whole image height; for example x0 = 17, x1 = 34 scans columns 17 to 33, the right
    // half of a 34-wide drawing.
    return boundsIn(image, rgb, QRect(x0, 0, x1 - x0, image.height()));
}

// Counts the pixels of exactly this colour, with the area's right and bottom edges included, so a
// filled pin's size can be checked and not just its bounding box.
int countOf(const QImage &image, unsigned rgb, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += Rgb(image, x, y) == rgb;
    return n;
}

// One probe of a rendered jumper: the state and border style to set, the pixel to read, and the
// colour it must have there.
struct PixelCase
{
    const char *name;
    bool closed;
    Vcl::TBorderStyle border;
    int x, y;
    int expected; // a page colour, or -1 for the button-face background
};

class JumperPixels : public ::testing::TestWithParam<PixelCase>
{
};

// Each case renders a jumper at its default 34 x 18 size and checks one pixel against the listed
// colour.
TEST_P(JumperPixels, LyingDrawingHasTheGeometryOfA34By18Header)
{
    const PixelCase &c = GetParam();
    TTwoJumper jumper;
    jumper.setClosed(c.closed);
    jumper.setBorderStyle(c.border);
    const QImage image = Render(&jumper);
    // A negative expected value stands for the background, taken from Colors::clBtnFace at run
    // time rather than fixed in the table.
    const unsigned expected = c.expected < 0 ? RgbOf(Colors::clBtnFace) : unsigned(c.expected);
    EXPECT_EQ(Rgb(image, c.x, c.y), expected) << c.name;
}

// Open: body from (1, 1) to (33, 17) with 9 x 9 corner ellipses, outlined
// black; closed: the cap covers all, outlined black unless bsNone.
INSTANTIATE_TEST_SUITE_P(
    Geometry, JumperPixels,
    ::testing::Values(PixelCase{"open margin left", false, Vcl::bsSingle, 0, 9, -1},
                      PixelCase{"open margin top", false, Vcl::bsSingle, 16, 0, -1},
                      PixelCase{"open rounded corner", false, Vcl::bsSingle, 1, 1, -1},
                      PixelCase{"open outline left", false, Vcl::bsSingle, 1, 9, Black},
                      PixelCase{"open outline bottom", false, Vcl::bsSingle, 16, 16, Black},
                      PixelCase{"open body between pins", false, Vcl::bsSingle, 16, 9, Gray},
                      PixelCase{"open body right end", false, Vcl::bsSingle, 31, 9, Gray},
                      PixelCase{"open bsNone edge is body", false, Vcl::bsNone, 1, 9, Gray},
                      PixelCase{"open bsNone margin stays", false, Vcl::bsNone, 0, 9, -1},
                      PixelCase{"closed outline corner", true, Vcl::bsSingle, 0, 0, Black},
                      PixelCase{"closed outline far corner", true, Vcl::bsSingle, 33, 17, Black},
                      PixelCase{"closed cap", true, Vcl::bsSingle, 1, 1, Maroon},
                      PixelCase{"closed cap middle", true, Vcl::bsSingle, 16, 9, Maroon},
                      PixelCase{"closed bsNone corner", true, Vcl::bsNone, 0, 0, Maroon},
                      PixelCase{"closed bsNone far corner", true, Vcl::bsNone, 33, 17, Maroon},
                      PixelCase{"pin centre open", false, Vcl::bsSingle, 11, 9, Yellow},
                      PixelCase{"pin centre closed", true, Vcl::bsSingle, 22, 9, Yellow}),
    [](const auto &info) {
        // Turns the case name into the test-name suffix; gtest accepts only letters, digits and
        // underscores there, so spaces become underscores.
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

// At ratio 2 each logical pixel of the drawing is a 2 x 2 block: outlines
// two device pixels wide on every side, at the places the plain drawing has
// them.
class DenseJumperPixels : public ::testing::TestWithParam<PixelCase>
{
};

// Same probe at device pixel ratio 2: logical pixel (x, y) covers device pixels (2x, 2y) to (2x +
// 1, 2y + 1), so the open outline at logical column 1 shows in device columns 2 and 3, and logical
// row 9 becomes row 18.
TEST_P(DenseJumperPixels, TheOutlineIsOneLogicalPixelOnEverySide)
{
    const PixelCase &c = GetParam();
    TTwoJumper jumper;
    jumper.setClosed(c.closed);
    jumper.setBorderStyle(c.border);
    const QImage image = RenderAt(&jumper, 2);
    const unsigned expected = c.expected < 0 ? RgbOf(Colors::clBtnFace) : unsigned(c.expected);
    EXPECT_EQ(Rgb(image, c.x, c.y), expected) << c.name;
}

// Rows at device pixels; the middle row is 18.
INSTANTIATE_TEST_SUITE_P(
    Geometry, DenseJumperPixels,
    ::testing::Values(PixelCase{"open margin left", false, Vcl::bsSingle, 1, 18, -1},
                      PixelCase{"open outline left outer", false, Vcl::bsSingle, 2, 18, Black},
                      PixelCase{"open outline left inner", false, Vcl::bsSingle, 3, 18, Black},
                      PixelCase{"open body left", false, Vcl::bsSingle, 4, 18, Gray},
                      PixelCase{"open body right", false, Vcl::bsSingle, 63, 18, Gray},
                      PixelCase{"open outline right inner", false, Vcl::bsSingle, 64, 18, Black},
                      PixelCase{"open outline right outer", false, Vcl::bsSingle, 65, 18, Black},
                      PixelCase{"open margin right", false, Vcl::bsSingle, 66, 18, -1},
                      PixelCase{"open outline top", false, Vcl::bsSingle, 34, 3, Black},
                      PixelCase{"open outline bottom", false, Vcl::bsSingle, 34, 33, Black},
                      PixelCase{"open margin bottom", false, Vcl::bsSingle, 34, 34, -1},
                      PixelCase{"open rounded corner", false, Vcl::bsSingle, 3, 3, -1},
                      PixelCase{"closed corner", true, Vcl::bsSingle, 0, 0, Black},
                      PixelCase{"closed outline left inner", true, Vcl::bsSingle, 1, 18, Black},
                      PixelCase{"closed cap left", true, Vcl::bsSingle, 2, 18, Maroon},
                      PixelCase{"closed cap right", true, Vcl::bsSingle, 65, 18, Maroon},
                      PixelCase{"closed outline right inner", true, Vcl::bsSingle, 66, 18, Black},
                      PixelCase{"closed far corner", true, Vcl::bsSingle, 67, 35, Black},
                      PixelCase{"closed bsNone corner", true, Vcl::bsNone, 0, 0, Maroon}),
    [](const auto &info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST(TwoJumper, DrawsInTheDevicesPixels)
{
    // At ratio 1.5 a 34 x 18 jumper needs a 51 x 27 bitmap (34 x 1.5, 18 x 1.5); the standing
    // orientations use the swapped 18 x 34 size.
    const struct {
        qreal ratio;
        TTwoJumper::TOrientationType orientation;
        QSize size, device;
    } rows[] = {
        {2, TTwoJumper::otUp, {34, 18}, {68, 36}},
        {2, TTwoJumper::otLeft, {18, 34}, {36, 68}},
        {1.5, TTwoJumper::otUp, {34, 18}, {51, 27}},
        {1.5, TTwoJumper::otRight, {18, 34}, {27, 51}},
    };
    for (const auto &row : rows) {
        TTwoJumper jumper;
        jumper.resize(row.size);
        jumper.setOrientation(row.orientation);
        const QImage shown = RenderAt(&jumper, row.ratio);
        // The widget keeps its logical size, while ViewBitmap holds device pixels and carries the
        // ratio.
        EXPECT_EQ(jumper.size(), row.size) << row.ratio << " " << row.orientation << ": the logical size stays";
        ASSERT_EQ(jumper.ViewBitmap().size(), row.device) << row.ratio << " " << row.orientation;
        EXPECT_EQ(jumper.ViewBitmap().devicePixelRatio(), row.ratio);
        // The rendered image equals the internal bitmap pixel for pixel, so painting copies it
        // without scaling.
        EXPECT_EQ(shown, jumper.ViewBitmap()) << row.ratio << " " << row.orientation << ": copied one to one";
    }

    // The pins are circles of the device's pixels: (8, 6) to (13, 11) at
    // ratio 1 becomes (16, 12) to (27, 23), filled by the 112 pixels whose
    // centres lie within 6 of (22, 18); an enlarged plain pin has 4 x 32.
    TTwoJumper jumper;
    const QImage dense = RenderAt(&jumper, 2);
    // Only the left half of the 68-wide dense image is searched, so just the first pin is found.
    const QRect pin = boundsOf(dense, Yellow, 0, 34);
    EXPECT_EQ(pin, QRect(QPoint(16, 12), QPoint(27, 23)));
    EXPECT_EQ(countOf(dense, Yellow, pin), 112);
    // The second pin starts 24 device pixels to the right of the first, twice the 12-pixel gap
    // between x = 8 and x = 20 in the plain drawing.
    EXPECT_EQ(boundsOf(dense, Yellow, 34, 68), QRect(QPoint(40, 12), QPoint(51, 23)));
}

// The pin boxes match in both states, so when closed the pins are still drawn over the cap.
TEST(TwoJumper, PinsFillTheirBoxesInBothStates)
{
    for (bool closed : {false, true}) {
        TTwoJumper jumper;
        jumper.setClosed(closed);
        const QImage image = Render(&jumper);
        // a = nearest(34 / 3.5) = 10, cx = 11, r = min(10 div 3, nearest(4.5)) = 3, cy = 9.
        EXPECT_EQ(boundsOf(image, Yellow, 0, 17), QRect(QPoint(8, 6), QPoint(13, 11))) << closed;
        EXPECT_EQ(boundsOf(image, Yellow, 17, 34), QRect(QPoint(20, 6), QPoint(25, 11))) << closed;
    }
}

// The radius is the quarter height rounded half to even: 18 / 4 = 4.5 gives 4, 14 / 4 = 3.5 gives
// 4, 10 / 4 = 2.5 gives 2, 6 / 4 = 1.5 gives 2; a pin is 2r pixels tall.
TEST(TwoJumper, PinRadiusRoundsQuarterHeightHalvesToEven)
{
    // Wide enough that a div 3 (9) never limits the radius.
    const struct { int h; int r; } rows[] = {{18, 4}, {14, 4}, {10, 2}, {6, 2}};
    for (const auto &row : rows) {
        TTwoJumper jumper;
        // At width 100, a = nearest(100 / 3.5) = 29 and a div 3 = 9, larger than every radius in
        // the table.
        jumper.resize(100, row.h);
        const QImage image = Render(&jumper);
        const QRect pin = boundsOf(image, Yellow, 0, 50);
        EXPECT_EQ(pin.height(), 2 * row.r) << "h = " << row.h;
        // QRect::center rounds down on an even-width box (columns 8 to 13 give 10), so adding 1
        // gives back cx.
        EXPECT_EQ(pin.center().x() + 1, 30) << "h = " << row.h; // cx = nearest(100 / 3.5) + 1
    }
}

// The closed drawing is the reference, and the loop maps all w x h pixels onto the turned image,
// so every pixel of the turned image is checked.
TEST(TwoJumper, EachOrientationTurnsTheLyingDrawing)
{
    TTwoJumper reference;
    reference.setClosed(true);
    const QImage lying = Render(&reference);
    const int w = lying.width(), h = lying.height();

    const struct {
        TTwoJumper::TOrientationType orientation;
        QSize size;
        std::function<QPoint(int, int)> target;
    } rows[] = {
        {TTwoJumper::otUp, {34, 18}, [](int x, int y) { return QPoint(x, y); }},
        {TTwoJumper::otDown, {34, 18}, [&](int x, int y) { return QPoint(w - 1 - x, h - 1 - y); }},
        {TTwoJumper::otLeft, {18, 34}, [&](int x, int y) { return QPoint(y, w - 1 - x); }},
        {TTwoJumper::otRight, {18, 34}, [&](int x, int y) { return QPoint(h - 1 - y, x); }},
    };
    for (const auto &row : rows) {
        TTwoJumper jumper;
        jumper.setClosed(true);
        jumper.resize(row.size);
        jumper.setOrientation(row.orientation);
        const QImage turned = Render(&jumper);
        // A wrong size stops this row before the mapped reads can fall outside the image.
        ASSERT_EQ(turned.size(), row.size);
        int mismatches = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QPoint t = row.target(x, y);
                mismatches += Rgb(turned, t.x(), t.y()) != Rgb(lying, x, y);
            }
        EXPECT_EQ(mismatches, 0) << "orientation " << row.orientation;
    }
}

// Under otLeft, lying (x, y) goes to (y, 33 - x), so the first pin's rows 6 to 11 become columns 6
// to 11; only rows 17 to 33 are searched, so the second pin is not found.
TEST(TwoJumper, StandingLeftJumperHasItsFirstPinAtTheBottom)
{
    TTwoJumper jumper;
    jumper.resize(18, 34);
    jumper.setOrientation(TTwoJumper::otLeft);
    const QImage image = Render(&jumper);
    // The drawing's first pin (columns 8..13) lands on rows 33 - 13 .. 33 - 8.
    EXPECT_EQ(boundsIn(image, Yellow, QRect(0, 17, 18, 17)), QRect(QPoint(6, 20), QPoint(11, 25)));
}

TEST(TwoJumper, TurningSwapsWidthAndHeightOnlyAfterTheFirstPaint)
{
    // An orientation set before the first paint leaves the lying 34 x 18 size unchanged.
    TTwoJumper unpainted;
    unpainted.setOrientation(TTwoJumper::otLeft);
    Render(&unpainted);
    EXPECT_EQ(unpainted.size(), QSize(34, 18)) << "the first paint discards the pending exchange";

    TTwoJumper painted;
    Render(&painted);
    // Up and down are both lying orientations, so no swap is due.
    painted.setOrientation(TTwoJumper::otDown);
    Render(&painted);
    EXPECT_EQ(painted.size(), QSize(34, 18)) << "a turn within the lying pair keeps the size";
    painted.setOrientation(TTwoJumper::otLeft);
    EXPECT_EQ(painted.size(), QSize(34, 18)) << "the exchange waits for the paint";
    Render(&painted);
    EXPECT_EQ(painted.size(), QSize(18, 34));
    // Left to right stays within the standing pair, so the size is kept.
    painted.setOrientation(TTwoJumper::otRight);
    Render(&painted);
    EXPECT_EQ(painted.size(), QSize(18, 34));
    painted.setOrientation(TTwoJumper::otUp);
    Render(&painted);
    EXPECT_EQ(painted.size(), QSize(34, 18));
}

// The counter is installed only after the window is exposed, so the first paints are not counted;
// each setter is called with the value already held (no paint expected), then with a new one (a
// paint expected), then restored so the next setter starts from the defaults.
TEST(TwoJumper, RepaintsOnlyWhenAPropertyChanges)
{
    QWidget window;
    window.resize(100, 60);
    auto *jumper = new TTwoJumper(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TPaintCounter counter;
    jumper->installEventFilter(&counter);

    const std::function<void(bool)> setters[] = {
        [&](bool change) { jumper->setClosed(change); },
        [&](bool change) { jumper->setBaseColor(change ? Colors::clRed : Colors::clGray); },
        [&](bool change) { jumper->setPinColor(change ? Colors::clRed : Colors::clYellow); },
        [&](bool change) { jumper->setJumperColor(change ? Colors::clRed : Colors::clMaroon); },
        [&](bool change) { jumper->setOrientation(change ? TTwoJumper::otDown : TTwoJumper::otUp); },
        [&](bool change) { jumper->setBorderStyle(change ? Vcl::bsNone : Vcl::bsSingle); },
    };
    int i = 0;
    for (const auto &set : setters) {
        // The waits let paints from the previous step arrive before the count is reset.
        QTest::qWait(20);
        counter.Paints = 0;
        set(false);
        QTest::qWait(20);
        EXPECT_EQ(counter.Paints, 0) << "setter " << i << " with the current value";
        set(true);
        QTest::qWait(20);
        EXPECT_GT(counter.Paints, 0) << "setter " << i << " with a new value";
        set(false);
        ++i;
    }
}

// Pixel (0, 9) lies in the margin left of the body, so it shows the background: the button face on
// a plain parent, and the panel's colour inside a TRadioPanel.
TEST(TwoJumper, BackgroundComesFromARadioPanelParent)
{
    QWidget plain;
    auto *onForm = new TTwoJumper(&plain);
    EXPECT_EQ(Rgb(Render(onForm), 0, 9), RgbOf(Colors::clBtnFace));

    TRadioPanel panel;
    panel.setColor(Colors::clAqua);
    auto *inPanel = new TTwoJumper(&panel);
    EXPECT_EQ(Rgb(Render(inPanel), 0, 9), RgbOf(Colors::clAqua));
}

TEST(TwoJumper, ClickTogglesThenRaisesOnClick)
{
    QWidget window;
    auto *jumper = new TTwoJumper(&window);
    window.show();
    bool closedInHandler = false;
    QObject *sender = nullptr;
    // Recording Closed() inside the handler shows that the state toggles before OnClick runs; the
    // sender passed is the jumper itself.
    jumper->OnClick = [&](QObject *s) {
        sender = s;
        closedInHandler = jumper->Closed();
    };
    QTest::mouseClick(jumper, Qt::LeftButton);
    EXPECT_TRUE(jumper->Closed());
    EXPECT_TRUE(closedInHandler);
    EXPECT_EQ(sender, jumper);
    QTest::mouseClick(jumper, Qt::LeftButton);
    EXPECT_FALSE(jumper->Closed());

    jumper->setEnabled(false);
    QTest::mouseClick(jumper, Qt::LeftButton);
    EXPECT_FALSE(jumper->Closed()) << "a disabled jumper gets no clicks";
    // Compared with a fresh enabled jumper in the same open state, so disabling changes no pixel.
    EXPECT_EQ(Render(jumper), [&] { TTwoJumper enabled; return Render(&enabled); }())
        << "and looks the same";
}

// Only the left button toggles the jumper.
TEST(TwoJumper, RightButtonDoesNotClick)
{
    QWidget window;
    auto *jumper = new TTwoJumper(&window);
    window.show();
    QTest::mouseClick(jumper, Qt::RightButton);
    EXPECT_FALSE(jumper->Closed());
}

} // namespace
