// SPDX-License-Identifier: MIT
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/Register.h"
#include "TestSupport.h"
#include "platform/Form.h"
#include "platform/JPEGImage.h"
#include "platform/page/PageReader.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// True when red, green and blue each differ from the expected colour by less than 8 levels. Plain
// colours read back from a JPEG picture can drift a little, so an exact match would be too strict.
bool nearColor(QRgb actual, QColor expected)
{
    return std::abs(qRed(actual) - expected.red()) < 8 && std::abs(qGreen(actual) - expected.green()) < 8
           && std::abs(qBlue(actual) - expected.blue()) < 8;
}

// The spread of green levels along one row.
int contrast(const QImage &image, int y)
{
    // Low starts at the top of the range and high at the bottom, so the first pixel sets both. An
    // image of width 0 gives 0 - 255 = -255.
    int low = 255, high = 0;
    for (int x = 0; x < image.width(); ++x) {
        low = std::min(low, qGreen(image.pixel(x, y)));
        high = std::max(high, qGreen(image.pixel(x, y)));
    }
    return high - low;
}

// Fixes the state of an image made with no picture: a 105-pixel square, a ratio of 1, and which of
// the layout switches start on.
TEST(BoardImage, StartsAsSpecifiedBeforeAnyPicture)
{
    TBoardImage image;
    EXPECT_EQ(image.size(), QSize(105, 105));
    EXPECT_DOUBLE_EQ(image.AspectRatio(), 1.0);
    EXPECT_TRUE(image.AutoSize());
    EXPECT_TRUE(image.Scale());
    EXPECT_TRUE(image.CenterOnForm());
    EXPECT_FALSE(image.Stretch());
    EXPECT_FALSE(image.Center());
    EXPECT_FALSE(image.Transparent());
    EXPECT_EQ(image.Menu(), nullptr);
    EXPECT_EQ(image.First(), nullptr);
    EXPECT_FALSE(image.HomeSaved());
}

TEST(BoardImage, APictureSetsTheAspectRatioAndAutoSize)
{
    TBoardImage image;
    // With auto-size on, the image takes the picture's 600 x 567. The ratio is height over width:
    // 567 / 600 = 0.945.
    image.Picture()->loadFromData(jpegOf({600, 567}));
    EXPECT_DOUBLE_EQ(image.AspectRatio(), 0.945);
    EXPECT_EQ(image.size(), QSize(600, 567));
    EXPECT_TRUE(image.testAttribute(Qt::WA_OpaquePaintEvent));

    // Auto-size goes off first so that the 400 x 378 resize holds and is not reset to the
    // picture's size.
    image.setAutoSize(false);
    image.resize(400, 378);
    image.Picture()->clear();
    EXPECT_DOUBLE_EQ(image.AspectRatio(), 0.945) << "an empty picture keeps the ratio";
    EXPECT_EQ(image.size(), QSize(400, 378));
    EXPECT_FALSE(image.testAttribute(Qt::WA_OpaquePaintEvent));
    // Pixel 200,200 still holds 0xFF00FF after rendering, which shows the cleared picture painted
    // nothing there.
    const QImage shown = Render(&image);
    EXPECT_EQ(Rgb(shown, 200, 200), 0xFF00FFu) << "nothing is drawn";
}

TEST(BoardImage, AutoSizeFollowsTheAlignment)
{
    // With a 60 x 40 picture and 80 x 90 asked for, auto-size sets only the sides the alignment
    // leaves free. For example, alLeft takes the height (90) and the picture sets the width (60),
    // while alClient sets both sides and keeps 80 x 90.
    const struct { Vcl::TAlign align; QSize size; } rows[] = {
        {Vcl::alNone, {60, 40}}, {Vcl::alLeft, {60, 90}}, {Vcl::alTop, {80, 40}}, {Vcl::alClient, {80, 90}},
    };
    for (const auto &row : rows) {
        TBoardImage image;
        image.Picture()->loadFromData(jpegOf({60, 40}));
        image.setAlign(row.align);
        image.setWidth(80);
        image.setHeight(90);
        EXPECT_EQ(image.size(), row.size) << row.align;
    }
}

// At design time a 400-wide image gets 400 * 0.945 = 378 high. At run time the requested 100
// stays.
TEST(BoardImage, ScaleKeepsTheRatioOnlyAtDesignTime)
{
    for (bool designing : {true, false}) {
        TBoardImage image;
        image.setAutoSize(false);
        image.Picture()->loadFromData(jpegOf({600, 567}));
        SetDesigning(&image, designing);
        image.resize(400, 100);
        // The height is read only after a render, so the ratio is in place by the end of a paint.
        Render(&image);
        EXPECT_EQ(image.height(), designing ? 378 : 100);
    }
}

// The image is centred in its 395 x 600 parent. x is (395 - 400) / 2, which truncates to -2; y is
// (600 - 378) / 2 = 111.
TEST(BoardImage, CentresOnItsParentAtEveryPaint)
{
    QWidget parent;
    parent.resize(395, 600);
    auto *image = new TBoardImage(&parent);
    image->setAutoSize(false);
    image->setGeometry(10, 20, 400, 378);
    Render(&parent);
    EXPECT_EQ(image->pos(), QPoint(-2, 111)) << "(395 - 400) div 2 truncates toward zero";
    EXPECT_EQ(QPoint(image->HomeLeft(), image->HomeTop()), QPoint(10, 20))
        << "home is where it was laid out, though the same paint centred it";

    // In the wider 500 parent, x is (500 - 400) / 2 = 50, and the home point still holds the
    // laid-out 10,20.
    parent.resize(500, 600);
    Render(&parent);
    EXPECT_EQ(image->pos(), QPoint(50, 111));
    EXPECT_EQ(QPoint(image->HomeLeft(), image->HomeTop()), QPoint(10, 20));

    // With centring off, a move is kept through the next paint.
    image->setCenterOnForm(false);
    image->move(7, 8);
    Render(&parent);
    EXPECT_EQ(image->pos(), QPoint(7, 8));
}

// Shown in a 600 x 500 window, the image sits at (600 - 400) / 2 = 100 and (500 - 378) / 2 = 61.
// After a resize to 800 x 700 it is at 200,161, with only events processed.
TEST(BoardImage, FollowsItsShownWindowsSize)
{
    QWidget window;
    window.resize(600, 500);
    auto *image = new TBoardImage(&window);
    image->setAutoSize(false);
    image->setGeometry(10, 20, 400, 378);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(image->pos(), QPoint(100, 61));
    window.resize(800, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(image->pos(), QPoint(200, 161)) << "without waiting for a paint";
    EXPECT_EQ(QPoint(image->HomeLeft(), image->HomeTop()), QPoint(10, 20));
}

// A 101 x 30 blue picture is drawn in a 110 x 60 image. Each case is probed on a row inside its
// picture: row 15 for the top-left picture, row 30 for the centred one (rows 15 to 44), and row 45
// for the stretched one, which fills every row.
TEST(BoardImage, DrawsAtNaturalSizeCentredOrStretched)
{
    const struct {
        const char *name;
        bool center, stretch;
        int firstPictureColumn;
    } rows[] = {
        {"natural size at the left", false, false, 0},
        {"centred: (110 - 101) div 2", true, false, 4},
        {"stretch wins over centre", true, true, 0},
    };
    for (const auto &row : rows) {
        TBoardImage image;
        image.setAutoSize(false);
        image.resize(110, 60);
        image.setCenter(row.center);
        image.setStretch(row.stretch);
        image.Picture()->loadFromData(jpegOf({101, 30}, Qt::blue));
        const QImage shown = Render(&image);
        // first stays -1 when no column in the probed row is blue, and that -1 then fails the
        // comparison.
        int first = -1;
        for (int x = 0; x < shown.width() && first < 0; ++x)
            if (nearColor(shown.pixel(x, row.stretch ? 45 : (row.center ? 30 : 15)), Qt::blue))
                first = x;
        EXPECT_EQ(first, row.firstPictureColumn) << row.name;
        // Only a stretched picture reaches the image's bottom-right pixel at 109,59.
        if (row.stretch) {
            EXPECT_TRUE(nearColor(shown.pixel(109, 59), Qt::blue)) << row.name;
        }
    }
}

// Each render checks a centre pixel. A new picture of the same size must not reuse the earlier
// stretched copy, and a resize must rescale it.
TEST(BoardImage, StretchedCopyFollowsANewPictureOfTheSameSize)
{
    TBoardImage image;
    image.setAutoSize(false);
    image.resize(80, 60);
    image.setStretch(true);
    image.Picture()->loadFromData(jpegOf({40, 30}, Qt::blue));
    EXPECT_TRUE(nearColor(Render(&image).pixel(40, 30), Qt::blue));
    image.Picture()->loadFromData(jpegOf({40, 30}, Qt::green));
    EXPECT_TRUE(nearColor(Render(&image).pixel(40, 30), Qt::green)) << "the kept copy was of the old picture";
    image.resize(100, 70);
    EXPECT_TRUE(nearColor(Render(&image).pixel(99, 69), Qt::green)) << "the copy follows the new size";
}

// The page's photograph: 600 x 567 decoded, stretched to 400 x 378.
TEST(BoardImage, DrawsThePhotographFromItsSourceAtTheDevicesPixels)
{
    TBoardImage image;
    image.setAutoSize(false);
    image.setStretch(true);
    image.resize(400, 378);
    image.Picture()->loadFromData(jpegFrom(stripes({600, 567})));
    const QImage source = image.Picture()->graphic()->image();
    const struct {
        qreal ratio;
        QSize device;
        bool detailed;
    } rows[] = {
        // Each pixel averages one and a half columns: levels 85 and 170.
        {1.0, {400, 378}, false},
        {2.0, {800, 756}, true},
        // Exactly the source's size: its own pixels.
        {1.5, {600, 567}, true},
    };
    for (const auto &row : rows) {
        // RenderAt draws at the given device pixel ratio. ScaledPicture is the copy sized in
        // device pixels, so at 2.0 the 400 x 378 image holds 800 x 756 pixels.
        const QImage shown = RenderAt(&image, row.ratio);
        const QImage scaled = image.ScaledPicture();
        ASSERT_EQ(scaled.size(), row.device) << row.ratio;
        EXPECT_EQ(scaled.devicePixelRatio(), row.ratio);
        EXPECT_EQ(image.size(), QSize(400, 378)) << row.ratio << ": the logical size stays";
        EXPECT_EQ(shown.convertToFormat(scaled.format()), scaled) << row.ratio << ": copied one to one";
        // The stripes survive only when each device pixel takes a whole source column. If they do,
        // the green spread along row 200 exceeds 200.
        EXPECT_EQ(contrast(shown, 200) > 200, row.detailed) << row.ratio << ": contrast " << contrast(shown, 200);
        // A second render at the same ratio must give a copy with the same cache key, showing it
        // was not scaled again.
        RenderAt(&image, row.ratio);
        EXPECT_EQ(image.ScaledPicture().cacheKey(), scaled.cacheKey()) << row.ratio << ": scaled once";
        // The decoded source is let go once a scaled copy is what is drawn.
        EXPECT_EQ(image.Picture()->graphic()->hasPixels(), row.device == source.size()) << row.ratio;
    }
    // The loop ends at ratio 1.5, where the copy matches the decoded source pixel for pixel.
    EXPECT_EQ(image.ScaledPicture().convertToFormat(QImage::Format_RGB32), source.convertToFormat(QImage::Format_RGB32))
        << "at 1.5 the source itself";
    RenderAt(&image, 1);
    EXPECT_EQ(image.ScaledPicture(), source.scaled(400, 378, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
        << "at ratio 1 the copy it always was";
}

// Setters given the values the image already has must cause no paint, while a real change (stretch
// on) must. The 20 ms wait lets the paints from showing the window settle before counting starts.
TEST(BoardImage, UnchangedPropertiesDoNotRepaint)
{
    QWidget window;
    window.resize(300, 300);
    auto *image = new TBoardImage(&window);
    image->setCenterOnForm(false);
    image->Picture()->loadFromData(jpegOf({50, 50}));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    TPaintCounter counter;
    image->installEventFilter(&counter);
    image->setStretch(false);
    image->setCenter(false);
    image->setScale(true);
    image->setTransparent(false);
    image->setCenterOnForm(false);
    QTest::qWait(30);
    EXPECT_EQ(counter.Paints, 0);
    image->setStretch(true);
    QTest::qWait(30);
    EXPECT_GT(counter.Paints, 0);
}

// The photograph comes from a file beside the page; a file that is no JPEG
// is reported like every other fault of the page, with the page and line.
TEST(BoardImage, APageWhosePictureIsNoJPEGNamesThePageAndLine)
{
    // Called before any page is read, since the page below names the class TBoardImage.
    RegisterSetupCtrls();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two files go beside the page: a real 60 x 40 JPEG, and a line of text under a .jpg name.
    const QByteArray notJpeg("QX-7720 jumper settings\n");
    for (const auto &[name, data] : {std::pair{"card.jpg", jpegOf({60, 40})}, std::pair{"notes.jpg", notJpeg}}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    // Picture.Data falls on the third line of this text, which is where the expected
    // "board.page:3: " comes from.
    const auto page = [](const char *file) {
        return QStringLiteral("object Form: TForm\n  object BoardImage1: TBoardImage\n    Picture.Data = '%1'\n  end\nend")
            .arg(QLatin1String(file));
    };

    TForm good;
    TPageReader::LoadFromText(&good, page("card.jpg"), QStringLiteral("board.page"), dir.path());
    EXPECT_EQ(good.findChild<TBoardImage *>()->Picture()->width(), 60);

    // The decoder's own message is taken directly, so the page error must be that same text, only
    // prefixed with the page and line.
    std::string decoderMessage;
    try {
        TJPEGImage().loadFromData(notJpeg);
    } catch (const EJPEGError &e) {
        decoderMessage = e.what();
    }
    ASSERT_FALSE(decoderMessage.empty());
    TForm broken;
    try {
        TPageReader::LoadFromText(&broken, page("notes.jpg"), QStringLiteral("board.page"), dir.path());
        // Reached only when loading the broken page threw nothing.
        ADD_FAILURE() << "loaded a picture that is no JPEG";
    } catch (const EPageError &e) {
        EXPECT_EQ(e.what(), "board.page:3: " + decoderMessage);
    }
}

// While the window is hidden, a stretch change leaves the palette mark set. Once the window is
// shown, the next change clears it, since the image has no palette.
TEST(BoardImage, AModifiedPaletteMarkIsClearedWhenThereIsNoPalette)
{
    QWidget window;
    auto *image = new TBoardImage(&window);
    image->Picture()->loadFromData(jpegOf({20, 20}));
    image->Picture()->graphic()->setPaletteModified(true);
    image->setStretch(true);
    EXPECT_TRUE(image->Picture()->graphic()->paletteModified()) << "not visible: left alone";
    window.show();
    image->setStretch(false);
    EXPECT_FALSE(image->Picture()->graphic()->paletteModified());
    EXPECT_EQ(image->GetPalette(), nullptr);
}

// Transparency reaches the graphic, and the image no longer claims to paint every pixel opaquely.
TEST(BoardImage, TransparentIsPassedToTheGraphic)
{
    TBoardImage image;
    image.Picture()->loadFromData(jpegOf({20, 20}));
    image.setTransparent(true);
    EXPECT_TRUE(image.Picture()->graphic()->transparent());
    EXPECT_FALSE(image.testAttribute(Qt::WA_OpaquePaintEvent));
}

} // namespace

// Code may set a bound to anything an int holds; the test build stops at
// any signed overflow, and the image must stay where Qt can place it.
TEST(BoardImage, ExtremeBoundsFromCodeStayWithinWhatQtHolds)
{
    // Four properties, each at the lowest and highest int, with and without auto-size, make 16
    // cases. Each case must leave the geometry within QWIDGETSIZE_MAX.
    for (const char *property : {"Left", "Top", "Width", "Height"}) {
        for (const int value : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
            for (const bool autoSize : {false, true}) {
                const std::string row = std::string(property) + " = " + std::to_string(value)
                                        + (autoSize ? ", auto-sized" : "");
                QWidget window;
                window.resize(400, 300);
                auto *image = new TBoardImage(&window);
                image->Picture()->loadFromData(jpegOf({60, 40}));
                image->setAutoSize(autoSize);
                image->setProperty(property, value);
                Render(&window);
                const QRect r = image->geometry();
                // x is widened to qint64 before std::abs, because the absolute value of the lowest
                // int does not fit in an int.
                EXPECT_LE(std::abs(qint64(r.x())), QWIDGETSIZE_MAX) << row;
                EXPECT_LE(std::abs(qint64(r.y())), QWIDGETSIZE_MAX) << row;
                EXPECT_TRUE(r.width() >= 0 && r.width() <= QWIDGETSIZE_MAX) << row;
                EXPECT_TRUE(r.height() >= 0 && r.height() <= QWIDGETSIZE_MAX) << row;
            }
        }
    }
}
