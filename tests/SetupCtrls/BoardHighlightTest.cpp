// SPDX-License-Identifier: MIT
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/Control.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"
#include "platform/Picture.h"

#include <QAction>
#include <QBuffer>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// TColor keeps red in the low byte and blue in the third, as the reference renderer's unpacking
// shows, so these three values are pure yellow, blue and red; the marker tests compare its ring
// colour against them.
constexpr TColor Yellow = TColor(0x0000FFFF);
constexpr TColor Blue = TColor(0x00FF0000);
constexpr TColor Red = TColor(0x000000FF);

// Format_RGB32 has no alpha, so pixel() always reports alpha 255; the checks below either mask
// with 0xFFFFFF or OR in 0xFF000000 before comparing.
QImage filled(int w, int h, QRgb color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The red level of the idle settings ring over black at (u, v), from the
// profile alone: a tint of 0.16 inside radius 0.77, then 1 - 8 |r - 0.875|
// down to 0 at radius 1; at half strength, yellow.
int idleSettingsLevel(double u, double v)
{
    // Distance from the centre in the ellipse's own units, where 1 is the rim; the 0.5 below is
    // the settings type's idle alpha.
    const double r = std::sqrt(u * u + v * v);
    const double w = r >= 1 ? 0 : r < 0.77 ? 0.16 : 1 - std::abs(r - 0.875) * 8;
    // Worked values: at the centre w = 0.16, so 255 x 0.16 x 0.5 = 20.4 gives 20, the 0x14 the
    // board tests expect; at r = 0.875 w = 1, and 127.5 gives 128, because lround rounds halves
    // away from zero.
    return int(std::lround(255 * w * 0.5));
}

// Exposes the state the hover logic changes, to choose among the looks.
class TExposedHighlight : public TBoardHighlight
{
public:
    using TBoardHighlight::TBoardHighlight;
    using TBoardHighlight::setLit;
    using TBoardHighlight::setPopupActive;
};

// All rows read the middle row y = 32, where v = 0, so the distance is just |u|.
TEST(RenderRing, PixelsFollowTheFormulas)
{
    // A 65 x 65 ring: sx = sy = 2/64 = 0.03125 exactly, so u = x/32 - 1 and
    // v = y/32 - 1 without rounding. Column 2 on the middle row: u = -0.9375,
    // sqrt(d) = 0.9375, w = 1 - 0.0625 x 8 = 0.5. Column 4: sqrt(d) = 0.875,
    // w = 1. Column 5: sqrt(d) = 0.84375, w = 1 - 0.03125 x 8 = 0.75.
    const struct {
        const char *name;
        bool glow;
        TColor color;
        float strength;
        QRgb background;
        int x;
        QRgb expected;
    } rows[] = {
        // w 1 x 0.75: 100 x 0.25 + 255 x 0.75 = 216.25 -> 216; blue 25.
        {"plain settings lit, peak", false, Yellow, 0.75f, qRgb(100, 100, 100), 4, qRgb(216, 216, 25)},
        // w 0.5 x 0.25 = 0.125: 100 x 0.875 = 87.5 -> 88 (half to even);
        // blue 87.5 + 255 x 0.125 = 119.375 -> 119.
        {"plain options idle, halves to even", false, Blue, 0.25f, qRgb(100, 100, 100), 2, qRgb(88, 88, 119)},
        // Glow: 2w = 2 > 1, white, then w = 0: the peak stays white.
        {"glow peak is white", true, Red, 1.0f, qRgb(10, 20, 30), 4, qRgb(255, 255, 255)},
        // Glow: 2w = 1, not above 1: the pure ring colour.
        {"glow at plain weight 0.5", true, Red, 1.0f, qRgb(100, 100, 100), 2, qRgb(255, 0, 0)},
        // Glow: 2w = 1.5, white, w = 0.5: red and green 255, blue 127.5 -> 128.
        {"glow between peak and colour", true, Yellow, 1.0f, qRgb(0, 0, 0), 5, qRgb(255, 255, 128)},
        // Inner tint: w = 0.16f x 0.5 = 0.0799999982, k = 0.920000017;
        // 100k + 255w = 112.4 -> 112, blue 92.0 -> 92.
        {"inner tint", false, Yellow, 0.5f, qRgb(100, 100, 100), 32, qRgb(112, 112, 92)},
    };
    // Each row starts on a fresh background, so one row's ring cannot leak into the next.
    for (const auto &row : rows) {
        QImage image = filled(65, 65, row.background);
        RenderRing(image, 64, 64, row.glow, row.color, row.strength);
        // The OR with 0xFF000000 makes the expected value match the opaque alpha that an RGB32
        // pixel always reports.
        EXPECT_EQ(image.pixel(row.x, 32), row.expected | 0xFF000000u) << row.name;
        EXPECT_EQ(qAlpha(image.pixel(row.x, 32)), 255) << row.name << ": stays opaque";
    }
}

// The formula as written, every step a float rounded from extended
// precision, against each pixel of rings of awkward sizes on noise: the
// fast path may reorder the arithmetic only where that changes no bit.
TEST(RenderRing, EveryPixelIsTheFormulasInExtendedPrecision)
{
    // Each intermediate value is computed in long double and then rounded to float, so every float
    // step of the formula is rounded once and in a fixed order; RenderRing must match it bit for
    // bit.
    const auto reference = [](QImage &bitmap, int maxX, int maxY, bool glow, TColor color, float strength) {
        // Scale from pixel index to ellipse units; the loops include maxX and maxY, so pixel 0
        // maps to -1 and pixel max maps to +1.
        const float sx = static_cast<float>(2.0L / maxX);
        const float sy = static_cast<float>(2.0L / maxY);
        const quint32 rgb = static_cast<quint32>(color);
        const int ring[] = {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)}; // blue, green, red
        for (int y = 0; y <= maxY; ++y) {
            for (int x = 0; x <= maxX; ++x) {
                const float u = static_cast<float>(static_cast<long double>(x) * sx - 1);
                const float v = static_cast<float>(static_cast<long double>(y) * sy - 1);
                const float d = static_cast<float>(static_cast<long double>(u) * u + static_cast<long double>(v) * v);
                // On or beyond the rim the pixel is left untouched, including the four extreme
                // points where d is exactly 1.
                if (d >= 1)
                    continue;
                QRgb pixel = bitmap.pixel(x, y);
                float w = 0.16f;
                // 0.5929 is 0.77 squared, so this compares against the inner radius without a
                // square root; inside it the flat 0.16 tint applies.
                if (d >= 0.5929L) {
                    const float r = static_cast<float>(std::sqrt(static_cast<long double>(d)));
                    w = static_cast<float>(1 - std::fabs(static_cast<long double>(r) - 0.875L) * 8);
                    if (glow) {
                        // Glow doubles the weight; above 1 the pixel is replaced by white and the
                        // weight is folded back to 2 - w, so it blends from white toward the ring
                        // colour. Example: w = 0.75 becomes 1.5, white, then 0.5.
                        w = static_cast<float>(2.0L * w);
                        if (w > 1) {
                            pixel = 0xFFFFFFFFu;
                            w = static_cast<float>(2 - static_cast<long double>(w));
                        }
                    }
                }
                // Strength scales the profile weight after the glow step, and k is the share of
                // the old pixel that is kept.
                w = static_cast<float>(static_cast<long double>(w) * strength);
                const float k = static_cast<float>(1 - static_cast<long double>(w));
                const int old[] = {qBlue(pixel), qGreen(pixel), qRed(pixel)};
                int out[3];
                for (int c = 0; c < 3; ++c)
                    out[c] = int(std::nearbyint(double(old[c]) * k + double(ring[c]) * w));
                // old and out are held as blue, green, red, so the indices are reversed here to
                // build the qRgb.
                bitmap.setPixel(x, y, qRgb(out[2], out[1], out[0]));
            }
        }
    };
    // Linear congruential noise with a fixed seed gives the same backgrounds on every run; the
    // seed carries over between calls, so each size gets different pixels.
    quint32 seed = 7;
    const auto noise = [&seed](int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                // The top 24 bits of the state become the RGB value, and alpha is forced opaque.
                image.setPixel(x, y, 0xFF000000u | (seed >> 8));
            }
        return image;
    };
    // Odd, even, non-square, tiny and very flat sizes, so the per-row and per-column steps of the
    // fast path see many rounding cases.
    const QSize sizes[] = {{65, 65}, {57, 241}, {101, 37}, {119, 118}, {3, 3}, {200, 7}};
    for (const QSize size : sizes) {
        const QImage background = noise(size.width(), size.height());
        // 0.3 and 0.01 are not exact in binary, and 0.01 makes weights near zero, where rounding
        // ties are most likely.
        for (const float strength : {0.25f, 0.5f, 0.75f, 1.0f, 0.3f, 0.01f}) {
            for (const bool glow : {false, true}) {
                // Both images start from the same copy of the noise, so any difference comes from
                // the two renderers alone.
                QImage fast = background.copy();
                QImage slow = background.copy();
                RenderRing(fast, size.width() - 1, size.height() - 1, glow, TColor(0x00C08040), strength);
                reference(slow, size.width() - 1, size.height() - 1, glow, TColor(0x00C08040), strength);
                EXPECT_EQ(fast, slow) << size.width() << "x" << size.height() << " strength " << strength
                                      << (glow ? " glow" : " plain");
            }
        }
    }
}

// Checks that the ring is an ellipse stretched to the bounds rather than a circle.
TEST(RenderRing, TheEllipseFillsTheRectangle)
{
    // Corners have d = 2 and (0, 32) has d = 1: outside.
    QImage square = filled(65, 65, qRgb(100, 100, 100));
    RenderRing(square, 64, 64, false, Yellow, 1.0f);
    for (const QPoint p : {QPoint(0, 0), QPoint(64, 0), QPoint(0, 64), QPoint(64, 64), QPoint(0, 32), QPoint(32, 0)})
        EXPECT_EQ(square.pixel(p) & 0xFFFFFF, 0x646464u) << p.x() << "," << p.y();
    // The centre lies inside the inner tint, so it must change.
    EXPECT_NE(square.pixel(32, 32) & 0xFFFFFF, 0x646464u);

    // 57 x 241, as the port markers: near the top middle lies inside the
    // tall ellipse (v = -0.975, u ~ 0), while the same distance from the
    // left edge at the height of a circle's edge lies outside.
    QImage tall = filled(57, 241, qRgb(100, 100, 100));
    // For pixel (28, 3), u = 0 and v = 3 x 2/240 - 1 = -0.975, so d = 0.95, which is inside. For
    // (3, 28), u = -0.893 and v = -0.767, so d = 1.39, which is outside. For (28, 0), v = -1 and d
    // = 1, which is on the rim and left alone.
    RenderRing(tall, 56, 240, false, Blue, 1.0f);
    EXPECT_NE(tall.pixel(28, 3) & 0xFFFFFF, 0x646464u) << "inside near the top";
    EXPECT_EQ(tall.pixel(3, 28) & 0xFFFFFF, 0x646464u) << "outside where a circle would be";
    EXPECT_EQ(tall.pixel(28, 0) & 0xFFFFFF, 0x646464u);

    // The glow's white line at radius 0.875 whatever colour and background.
    for (const TColor color : {Yellow, Blue, Red}) {
        QImage glow = filled(65, 65, qRgb(3, 140, 77));
        RenderRing(glow, 64, 64, true, color, 1.0f);
        // (4, 32) has u = -0.875, so w = 1; glow doubles it to 2, the pixel turns white and the
        // weight folds to 0, so pure white stays. (32, 60) is the same point on the v axis.
        EXPECT_EQ(glow.pixel(4, 32), 0xFFFFFFFFu);
        EXPECT_EQ(glow.pixel(32, 60), 0xFFFFFFFFu);
    }
}

// Each row has a zero extent, a negative extent, or bounds beyond the bitmap, and the image must
// come back with the same pixels and the same size.
TEST(RenderRing, DegenerateSizesDrawNothing)
{
    const struct {
        const char *name;
        QSize size;
        int maxX, maxY;
    } rows[] = {
        {"one column", {1, 30}, 0, 29},
        {"one row", {30, 1}, 29, 0},
        {"one pixel", {1, 1}, 0, 0},
        {"no pixels", {0, 0}, -1, -1},
        {"bounds beyond the bitmap", {10, 10}, 20, 20},
    };
    for (const auto &row : rows) {
        QImage image = filled(row.size.width(), row.size.height(), qRgb(9, 9, 9));
        RenderRing(image, row.maxX, row.maxY, true, Red, 1.0f);
        // The background is rebuilt rather than copied beforehand, so the comparison cannot share
        // data with the image under test.
        EXPECT_EQ(image, filled(row.size.width(), row.size.height(), qRgb(9, 9, 9))) << row.name;
        EXPECT_EQ(image.size(), row.size) << row.name;
    }
}

TEST(BoardHighlight, StartsAsASettingsMarker)
{
    // A marker with no parent and no board, so only its default properties are read here.
    TBoardHighlight marker;
    EXPECT_EQ(marker.size(), QSize(65, 65));
    EXPECT_EQ(marker.HighlightType(), TBoardHighlight::htSettings);
    EXPECT_EQ(marker.RingColor(), Yellow) << "the constructor's write fills the settings row";
    EXPECT_EQ(marker.IdleAlpha(), 0.5f);
    EXPECT_EQ(marker.LitAlpha(), 0.75f);
    EXPECT_EQ(marker.GlowAlpha(), 1.0f);
    EXPECT_TRUE(marker.CreatePopup());
    EXPECT_FALSE(marker.Prepared());
    EXPECT_EQ(marker.RadioPanel(), nullptr);

    // After each write all four values are read back; settings comes last to show that switching
    // back restores its row.
    const struct {
        TBoardHighlight::THighlightType type;
        TColor color;
        float idle, lit, glow;
    } rows[] = {
        {TBoardHighlight::htOptions, Blue, 0.25f, 0.5f, 1.0f},
        {TBoardHighlight::htCalibration, Red, 0.5f, 0.75f, 1.0f},
        {TBoardHighlight::htSettings, Yellow, 0.5f, 0.75f, 1.0f},
    };
    for (const auto &row : rows) {
        marker.setHighlightType(row.type);
        EXPECT_EQ(marker.RingColor(), row.color) << row.type;
        EXPECT_EQ(marker.IdleAlpha(), row.idle) << row.type;
        EXPECT_EQ(marker.LitAlpha(), row.lit) << row.type;
        EXPECT_EQ(marker.GlowAlpha(), row.glow) << row.type;
    }
}

// Judging by the table: the caption drops a single ampersand and turns a double one into nothing.
// The identifier keeps only ASCII letters, digits and underscores, and drops leading digits, so
// "3D view" gives "Dview" and "123" gives an empty string. The multibyte character is kept in the
// caption but left out of the identifier.
TEST(BoardHighlight, TitleGivesCaptionAndIdentifierTexts)
{
    const struct {
        const char *title, *caption, *ident;
    } rows[] = {
        {"&Base Address", "Base Address", "BaseAddress"},
        {"&IRQ", "IRQ", "IRQ"},
        {"Filters", "Filters", "Filters"},
        {"Port 0 Header", "Port 0 Header", "Port0Header"},
        {"&&A", "A", "A"},
        {"3D view", "3D view", "Dview"},
        {"123", "123", ""},
        {"_x\xc3\xa9y", "_x\xc3\xa9y", "_xy"},
    };
    // One marker is reused for all rows, so each setTitle must fully replace both derived texts.
    TBoardHighlight marker;
    for (const auto &row : rows) {
        marker.setTitle(QString::fromUtf8(row.title));
        EXPECT_EQ(marker.CaptionText(), QString::fromUtf8(row.caption)) << row.title;
        EXPECT_EQ(marker.IdentText(), QString::fromUtf8(row.ident)) << row.title;
    }
}

// A board image with a plain black photograph and a menu, as on the page.
class OnTheBoard : public ::testing::Test
{
protected:
    // Auto size and centring are off and stretch is on, so the 200 x 150 bounds stay fixed and
    // photograph pixels map to known places; the marker's 65 x 65 bounds equal its default size.
    void SetUp() override
    {
        board = new TBoardImage(&window);
        board->setAutoSize(false);
        board->setCenterOnForm(false);
        board->setStretch(true);
        board->SetBounds(0, 0, 200, 150);
        board->Picture()->loadFromData(jpegOf({200, 150}, Qt::black));
        board->setMenu(&menu);
        // The marker is a child of the board, which is how it finds the photograph and the menu.
        marker = new TExposedHighlight(board);
        marker->SetBounds(20, 30, 65, 65);
        window.resize(220, 170);
    }

    void show()
    {
        window.show();
        // Waiting for exposure and then processing events ensures that the first paint, which
        // prepares the looks, has happened before the test reads them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    QWidget window;
    TMainMenu menu;
    TBoardImage *board = nullptr;
    TExposedHighlight *marker = nullptr;
};

TEST_F(OnTheBoard, TheFirstPaintRendersFromThePhotographAndTakesTheMenu)
{
    show();
    ASSERT_TRUE(marker->Prepared());
    EXPECT_EQ(marker->Menu(), &menu);
    // Idle settings over black: 255 x 0.08 = 20.4 -> 20 red and green.
    EXPECT_EQ(marker->IdleBitmap().pixel(32, 32) & 0xFFFFFF, 0x141400u);
    // The corner lies outside the ellipse, so it keeps whatever was underneath, here the black
    // photograph.
    EXPECT_EQ(marker->IdleBitmap().pixel(0, 0) & 0xFFFFFF, 0u) << "the photograph, not the marker";
    const QImage shown = Render(&window);
    // The rendered window is in window coordinates, so the marker's offset (20, 30) is added to
    // its centre.
    EXPECT_EQ(shown.pixel(20 + 32, 30 + 32) & 0xFFFFFF, 0x141400u);
}

// The entry shows the title exactly, even one that a page would take for a
// separator.
TEST_F(OnTheBoard, AMenuEntryShowsItsTitleEvenADash)
{
    marker->setTitle(QStringLiteral("-"));
    show();
    // Exactly one top-level entry with one child is expected from this single marker.
    ASSERT_EQ(menu.Count(), 1);
    TMenuItem *settings = menu.Items(0);
    ASSERT_EQ(settings->Count(), 1);
    const QAction *entry = settings->Items(0)->action();
    // A QAction whose text is "-" is not a separator unless it is made one, so this checks that
    // the title is set as text only.
    EXPECT_FALSE(entry->isSeparator());
    EXPECT_EQ(entry->text(), QStringLiteral("-"));
}

TEST_F(OnTheBoard, LooksAreChosenWithoutRenderingAgain)
{
    show();
    const int renders = marker->RenderCount();
    // A popup without hover shares the lit look, and only both together give the glow.
    const struct {
        bool popupActive, lit;
        const QImage *look;
    } rows[] = {
        {false, false, &marker->IdleBitmap()},
        {false, true, &marker->LitBitmap()},
        {true, false, &marker->LitBitmap()},
        {true, true, &marker->GlowBitmap()},
    };
    for (const auto &row : rows) {
        marker->setPopupActive(row.popupActive);
        marker->setLit(row.lit);
        // Render paints the marker alone, so pixel coordinates are the marker's own.
        const QImage shown = Render(marker);
        EXPECT_EQ(shown.pixel(4, 32), row.look->pixel(4, 32)) << row.popupActive << row.lit;
        EXPECT_EQ(shown.pixel(32, 32), row.look->pixel(32, 32)) << row.popupActive << row.lit;
    }
    // RenderCount is read before and after, so any re-rendering during the four state changes
    // would show up.
    EXPECT_EQ(marker->RenderCount(), renders) << "hovering copies a finished look";
}

TEST_F(OnTheBoard, ALaterTypeChangesTheTableButNotTheLook)
{
    show();
    const QImage before = marker->IdleBitmap();
    TPaintCounter paints;
    marker->installEventFilter(&paints);
    // Writing the current type again must schedule no paint; the event filter counts paint events.
    marker->setHighlightType(TBoardHighlight::htSettings);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.Paints, 0) << "writing the current type repaints nothing";

    marker->setHighlightType(TBoardHighlight::htOptions);
    // repaint paints at once, so a re-render caused by the new type would already be visible in
    // IdleBitmap.
    marker->repaint();
    EXPECT_EQ(marker->RingColor(), Blue);
    EXPECT_EQ(marker->IdleBitmap(), before) << "the ring keeps its first look at run time";
}

TEST_F(OnTheBoard, AtDesignTimeEveryPaintRendersAgain)
{
    // With designing set, every paint renders again and Prepared stays false, so property changes
    // show immediately.
    SetDesigning(marker, true);
    show();
    const int renders = marker->RenderCount();
    marker->setHighlightType(TBoardHighlight::htCalibration);
    marker->repaint();
    EXPECT_GT(marker->RenderCount(), renders);
    EXPECT_FALSE(marker->Prepared());
    // Calibration's idle alpha equals the settings alpha, so red alone comes out at the same 20
    // (0x14) as before.
    EXPECT_EQ(marker->IdleBitmap().pixel(32, 32) & 0xFFFFFF, 0x140000u) << "red now";
}

TEST_F(OnTheBoard, DenserPixelsGetTheSameRingInFinerSteps)
{
    show();
    const QImage plain = marker->IdleBitmap();
    ASSERT_EQ(plain.size(), QSize(65, 65));
    const struct {
        qreal ratio;
        QSize device;
    } rows[] = {
        {2.0, {130, 130}},
        {1.5, {98, 98}}, // 97.5 rounds up
    };
    for (const auto &row : rows) {
        // RenderAt paints at the given device pixel ratio; the looks are rebuilt at device
        // resolution, while the geometry stays logical.
        const QImage shown = RenderAt(marker, row.ratio);
        const QImage &ring = marker->IdleBitmap();
        ASSERT_EQ(ring.size(), row.device) << row.ratio;
        EXPECT_EQ(ring.devicePixelRatio(), row.ratio);
        EXPECT_EQ(marker->geometry(), QRect(20, 30, 65, 65)) << row.ratio << ": the logical place stays";
        EXPECT_EQ(shown, ring) << row.ratio << ": copied one to one";

        // The formulas in the bitmap's own pixels: u = x * 2 / (width - 1) - 1.
        const int maxX = ring.width() - 1, maxY = ring.height() - 1;
        // A tolerance of one level allows for the float-versus-double rounding between RenderRing
        // and this double-precision profile.
        int off = 0;
        for (int y = 0; y <= maxY; ++y)
            for (int x = 0; x <= maxX; ++x)
                off += std::abs(qRed(ring.pixel(x, y)) - idleSettingsLevel(x * 2.0 / maxX - 1, y * 2.0 / maxY - 1)) > 1;
        EXPECT_EQ(off, 0) << row.ratio << ": pixels off the ring's profile";
    }

    // At twice the density, against the plain ring: each pixel's twin at the
    // same place of the ellipse. Half a device pixel apart they differ by at
    // most 8 x 0.011 in weight, 11 levels at half strength, plus rounding.
    const QImage dense = RenderAt(marker, 2);
    int apart = 0;
    for (int y = 0; y < 65; ++y)
        for (int x = 0; x < 65; ++x) {
            // The dense bitmap's maxX is 129, so plain pixel x lies at 129x/64 in it; lround picks
            // the nearest dense pixel, at most half a device pixel away.
            const int twin = qRed(dense.pixel(int(std::lround(x * 129 / 64.0)), int(std::lround(y * 129 / 64.0))));
            apart += std::abs(twin - qRed(plain.pixel(x, y))) > 12;
        }
    EXPECT_EQ(apart, 0) << "pixels unlike the plain ring at the same place";
    // An enlarged plain ring would repeat each pixel in a 2 x 2 block; on the
    // slopes of the ring, where the level changes by 11 or more per device
    // pixel in one direction or the other, no block is uniform.
    int blocks = 0, uniform = 0;
    for (int y = 0; y < 130; y += 2)
        for (int x = 0; x < 130; x += 2) {
            // Normalised radius of the 2 x 2 block's centre. Blocks on the flat inner tint, near
            // the rim, and near the peak at 0.875 are skipped, because there the level may not
            // change within one block.
            const double r = std::hypot((x + 0.5) / 64.5 - 1, (y + 0.5) / 64.5 - 1);
            if (r < 0.79 || r > 0.98 || std::abs(r - 0.875) < 0.02)
                continue;
            ++blocks;
            const QRgb p = dense.pixel(x, y);
            uniform += dense.pixel(x + 1, y) == p && dense.pixel(x, y + 1) == p && dense.pixel(x + 1, y + 1) == p;
        }
    // Enough slope blocks are required so that a zero count of uniform blocks means something.
    EXPECT_GT(blocks, 500);
    EXPECT_EQ(uniform, 0) << "of " << blocks << " blocks on the ring's slopes";

    // Painting again at ratio 1 must rebuild the looks at 65 x 65 with exactly the earlier pixels.
    Render(marker);
    EXPECT_EQ(marker->IdleBitmap(), plain) << "back at ratio 1, the same pixels as before";
}

TEST_F(OnTheBoard, ANewPixelRatioRendersTheLooksOnce)
{
    show();
    // One render after the first paint; this is the baseline for the table.
    ASSERT_EQ(marker->RenderCount(), 1);
    const struct {
        qreal ratio;
        bool lit;
        int renders;
    } rows[] = {
        {1, false, 1}, {2, false, 2}, {2, true, 2}, {2, false, 2},
        {1.5, false, 3}, {1.5, true, 3}, {1, true, 4}, {1, false, 4},
    };
    for (const auto &row : rows) {
        marker->setLit(row.lit);
        RenderAt(marker, row.ratio);
        EXPECT_EQ(marker->RenderCount(), row.renders) << "at " << row.ratio << (row.lit ? ", lit" : "");
        // The lit look follows the current ratio even when it is not the one shown.
        EXPECT_EQ(marker->LitBitmap().devicePixelRatio(), row.ratio);
    }
}

TEST_F(OnTheBoard, TheRingLiesOverThePhotographsOwnPixels)
{
    // A 400 x 300 photograph on the 200 x 150 image: at ratio 1 each pixel
    // averages a black and a white column; at ratio 2 the columns are drawn
    // as they are, and the marker at (20, 30) starts on an even one.
    board->Picture()->loadFromData(jpegFrom(stripes({400, 300})));
    show();
    const QImage plain = marker->IdleBitmap();
    // Pixels (0, 0) and (1, 0) lie outside the ellipse, so they show the photograph under the
    // marker unchanged.
    EXPECT_NEAR(qGreen(plain.pixel(0, 0)), 128, 16) << "grey";
    EXPECT_NEAR(qGreen(plain.pixel(1, 0)), 128, 16) << "grey";
    RenderAt(marker, 2);
    const QImage dense = marker->IdleBitmap();
    EXPECT_LT(qGreen(dense.pixel(0, 0)), 16) << "black";
    EXPECT_GT(qGreen(dense.pixel(1, 0)), 239) << "white";
    // Column 2 is even, so it is a black photograph column, on the bottom device row at ratio 2.
    EXPECT_LT(qGreen(dense.pixel(2, 129)), 16) << "black";
}

TEST(BoardHighlight, AMarkerOffTheBoardPaintsWithoutAMenu)
{
    QWidget parent;
    parent.resize(100, 100);
    // The parent fills with a black palette colour, so a marker with no board image still finds
    // black under its centre.
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::black);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    auto *marker = new TBoardHighlight(&parent);
    marker->move(10, 10);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    Render(&parent);
    EXPECT_TRUE(marker->Prepared());
    // Without a board image there is no menu to take, yet the marker still prepares its looks.
    EXPECT_EQ(marker->Menu(), nullptr);
    EXPECT_EQ(marker->IdleBitmap().pixel(32, 32) & 0xFFFFFF, 0x141400u) << "drawn over the parent's background";
}

// A click is a left press and a left release inside the control; every
// press and release is reported whatever the button. The marker and the
// jumper share that code: the jumper toggles on a click alone.
TEST(BoardHighlight, MouseEventsFollowPressAndRelease)
{
    struct Step
    {
        QEvent::Type type;
        Qt::MouseButton button;
        QPoint at;
    };
    const QPoint inside(32, 32), outside(100, 100);
    struct Row
    {
        const char *name;
        std::vector<Step> steps;
        int downs, ups, clicks;
    } rows[] = {
        {"left click", {{QEvent::MouseButtonPress, Qt::LeftButton, inside}, {QEvent::MouseButtonRelease, Qt::LeftButton, inside}}, 1, 1, 1},
        {"right click", {{QEvent::MouseButtonPress, Qt::RightButton, inside}, {QEvent::MouseButtonRelease, Qt::RightButton, inside}}, 1, 1, 0},
        {"left then right click",
         {{QEvent::MouseButtonPress, Qt::LeftButton, inside},
          {QEvent::MouseButtonRelease, Qt::LeftButton, inside},
          {QEvent::MouseButtonPress, Qt::RightButton, inside},
          {QEvent::MouseButtonRelease, Qt::RightButton, inside}},
         2, 2, 1},
        {"released outside", {{QEvent::MouseButtonPress, Qt::LeftButton, inside}, {QEvent::MouseButtonRelease, Qt::LeftButton, outside}}, 1, 1, 0},
        {"released without a press", {{QEvent::MouseButtonRelease, Qt::LeftButton, inside}}, 0, 1, 0},
        {"a click, then a release without a press",
         {{QEvent::MouseButtonPress, Qt::LeftButton, inside},
          {QEvent::MouseButtonRelease, Qt::LeftButton, inside},
          {QEvent::MouseButtonRelease, Qt::LeftButton, inside}},
         1, 2, 1},
    };
    for (const Row &row : rows) {
        TBoardHighlight marker;
        int downs = 0, ups = 0, clicks = 0;
        marker.OnMouseDown = [&](QObject *, Vcl::TMouseButton, Vcl::TShiftState, int, int) { ++downs; };
        marker.OnMouseUp = [&](QObject *, Vcl::TMouseButton, Vcl::TShiftState, int, int) { ++ups; };
        marker.OnClick = [&](QObject *) { ++clicks; };
        for (const Step &step : row.steps) {
            // A press reports its button as held, and a release reports none, as Qt itself
            // reports.
            const Qt::MouseButtons held = step.type == QEvent::MouseButtonPress ? step.button : Qt::NoButton;
            QMouseEvent event(step.type, step.at, marker.mapToGlobal(step.at), step.button, held, Qt::NoModifier);
            QCoreApplication::sendEvent(&marker, &event);
        }
        EXPECT_EQ(downs, row.downs) << row.name;
        EXPECT_EQ(ups, row.ups) << row.name;
        EXPECT_EQ(clicks, row.clicks) << row.name;

        // The jumper gets the same steps, with "inside" moved to the centre of its 18 x 34 bounds.
        TTwoJumper jumper;
        jumper.SetBounds(0, 0, 18, 34);
        int toggles = 0;
        jumper.OnClick = [&](QObject *) { ++toggles; };
        for (const Step &step : row.steps) {
            const QPoint at = step.at == inside ? QPoint(9, 17) : step.at;
            const Qt::MouseButtons held = step.type == QEvent::MouseButtonPress ? step.button : Qt::NoButton;
            QMouseEvent event(step.type, at, jumper.mapToGlobal(at), step.button, held, Qt::NoModifier);
            QCoreApplication::sendEvent(&jumper, &event);
        }
        EXPECT_EQ(toggles, row.clicks) << "jumper: " << row.name;
        // The jumper starts open and toggles on each click, so an odd click count leaves it
        // closed.
        EXPECT_EQ(jumper.Closed(), row.clicks % 2 == 1) << "jumper: " << row.name;
    }
}

// Several markers on one image; the panels they may name.
class Linking : public ::testing::Test
{
protected:
    // Markers are children of the shared board; the group checks below look among siblings with
    // the same title and type.
    TBoardHighlight *add(const char *name, const char *title, TBoardHighlight::THighlightType type)
    {
        auto *marker = new TBoardHighlight(&board);
        marker->setObjectName(QLatin1String(name));
        marker->setTitle(QLatin1String(title));
        marker->setHighlightType(type);
        return marker;
    }

    // Panels are children of the form, not of the board.
    TRadioPanel *panel(const char *name)
    {
        auto *p = new TRadioPanel(&form);
        p->setObjectName(QLatin1String(name));
        return p;
    }

    QWidget form;
    TBoardImage board;
    // Records every message box shown and answers from the queued Answers list in order.
    TRecordingMessageBoxes boxes;
};

TEST_F(Linking, APanelServesOneGroupAtRunTime)
{
    TRadioPanel *filterPanel = panel("filterPanel");
    TRadioPanel *portPanel = panel("port0Panel");
    auto *filter2 = add("filterHighLight2", "Filters", TBoardHighlight::htSettings);
    // filter2 is added before filter1; both join the same group.
    auto *filter1 = add("filterHighLight1", "Filters", TBoardHighlight::htSettings);
    auto *port0 = add("port0Highlight", "Port 0 Header", TBoardHighlight::htOptions);
    auto *otherType = add("filterOptions", "Filters", TBoardHighlight::htOptions);

    filter2->SetRadioPanel(filterPanel);
    filter1->SetRadioPanel(filterPanel);
    EXPECT_EQ(filter1->RadioPanel(), filterPanel) << "members of one group share a panel";

    port0->SetRadioPanel(portPanel);
    // filterPanel is already held by the Filters group, so port0 keeps its earlier panel rather
    // than being cleared.
    port0->SetRadioPanel(filterPanel);
    EXPECT_EQ(port0->RadioPanel(), portPanel) << "another title is refused";
    otherType->SetRadioPanel(filterPanel);
    EXPECT_EQ(otherType->RadioPanel(), nullptr) << "the same title with another type is refused";

    filter1->SetRadioPanel(nullptr);
    EXPECT_EQ(filter1->RadioPanel(), nullptr) << "clearing always works";

    TBoardImage elsewhere;
    // A marker on a different board image cannot see the Filters group, so the panel is accepted.
    auto *stranger = new TBoardHighlight(&elsewhere);
    stranger->setTitle(QStringLiteral("Other"));
    stranger->SetRadioPanel(filterPanel);
    EXPECT_EQ(stranger->RadioPanel(), filterPanel) << "a holder on another parent is not seen";
    EXPECT_TRUE(boxes.Shown.isEmpty()) << "run time refuses silently";
}

TEST_F(Linking, InADesignerConflictsAreShownAndGroupsAskToFollow)
{
    TRadioPanel *oldPanel = panel("oldPanel");
    TRadioPanel *newPanel = panel("newPanel");
    auto *a = add("A1", "Filters", TBoardHighlight::htSettings);
    auto *b = add("B1", "Filters", TBoardHighlight::htSettings);
    auto *c = add("C1", "Filters", TBoardHighlight::htSettings);
    auto *port = add("port0Highlight", "Port 0 Header", TBoardHighlight::htOptions);
    // Panels are assigned before designing is turned on, so this setup raises no questions.
    for (TBoardHighlight *m : {a, b, c})
        m->SetRadioPanel(oldPanel);
    for (QObject *o : std::initializer_list<QObject *>{&board, a, b, c, port})
        SetDesigning(o, true);

    // A conflict in the designer shows one Ok box naming A1, the first of the three holders added,
    // and the assignment is refused.
    port->SetRadioPanel(oldPanel);
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("oldPanel has already been assigned to A1."));
    EXPECT_EQ(boxes.Shown[0].Buttons, TMsgButtons::Ok);
    EXPECT_EQ(port->RadioPanel(), nullptr);

    boxes.Shown.clear();
    // Answers are taken one per question in order: Yes for B1, No for C1.
    boxes.Answers = {TMsgAnswer::Yes, TMsgAnswer::No};
    a->SetRadioPanel(newPanel);
    ASSERT_EQ(boxes.Shown.size(), 2);
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral("A1's RadioPanel property changed. Synchronize linked component B1?"));
    EXPECT_EQ(boxes.Shown[1].Text,
              QStringLiteral("A1's RadioPanel property changed. Synchronize linked component C1?"));
    EXPECT_EQ(boxes.Shown[0].Buttons, TMsgButtons::YesNo);
    EXPECT_EQ(b->RadioPanel(), newPanel) << "Yes";
    EXPECT_EQ(c->RadioPanel(), oldPanel) << "No";

    boxes.Shown.clear();
    // While loading, the panel changes without questions to the other group members.
    SetLoading(a, true);
    a->SetRadioPanel(oldPanel);
    EXPECT_TRUE(boxes.Shown.isEmpty()) << "no questions while loading";
}

} // namespace
