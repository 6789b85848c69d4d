// SPDX-License-Identifier: MIT
#include "platform/JPEGImage.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <vector>

#include <jpeglib.h>

namespace {

// The card photograph as committed, by its full path: __FILE__ is relative
// where the compiler maps the source folder away, as Debian's build does.
QString photoPath()
{
    return QStringLiteral(SETTINGS_PHOTO_FILE);
}

QByteArray photoData()
{
    QFile file(photoPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool near(QRgb actual, QRgb expected, int tolerance)
{
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance
           && std::abs(qGreen(actual) - qGreen(expected)) <= tolerance
           && std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

// 16 x 8, mid grey, one component.
const char GrayJpeg[] =
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb\x00\x43"
    "\x00\x02\x01\x01\x01\x01\x01\x02\x01\x01\x01\x02\x02\x02\x02\x02\x04\x03\x02\x02\x02\x02\x05\x04"
    "\x04\x03\x04\x06\x05\x06\x06\x06\x05\x06\x06\x06\x07\x09\x08\x06\x07\x09\x07\x06\x06\x08\x0b\x08"
    "\x09\x0a\x0a\x0a\x0a\x0a\x06\x08\x0b\x0c\x0b\x0a\x0c\x09\x0a\x0a\x0a\xff\xc0\x00\x0b\x08\x00\x08"
    "\x00\x10\x01\x01\x11\x00\xff\xc4\x00\x15\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x03\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00\x98\xff\xd9";

// 16 x 8, pure red as Adobe CMYK (stored inverted).
const char CmykJpeg[] =
    "\xff\xd8\xff\xee\x00\x0e\x41\x64\x6f\x62\x65\x00\x64\x00\x00\x00\x00\x02\xff\xdb\x00\x43\x00\x02"
    "\x01\x01\x01\x01\x01\x02\x01\x01\x01\x02\x02\x02\x02\x02\x04\x03\x02\x02\x02\x02\x05\x04\x04\x03"
    "\x04\x06\x05\x06\x06\x06\x05\x06\x06\x06\x07\x09\x08\x06\x07\x09\x07\x06\x06\x08\x0b\x08\x09\x0a"
    "\x0a\x0a\x0a\x0a\x06\x08\x0b\x0c\x0b\x0a\x0c\x09\x0a\x0a\x0a\xff\xdb\x00\x43\x01\x02\x02\x02\x02"
    "\x02\x02\x05\x03\x03\x05\x0a\x07\x06\x07\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a"
    "\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a"
    "\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\x0a\xff\xc0\x00\x14\x08\x00\x08\x00\x10\x04\x01\x11"
    "\x00\x02\x11\x01\x03\x11\x01\x04\x11\x00\xff\xc4\x00\x16\x00\x01\x01\x01\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\x08\x09\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x00\x00\xff\xc4\x00\x16\x01\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\x08\x0a\xff\xc4\x00\x14\x11\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\x00\x00\x00\xff\xda\x00\x0e\x04\x01\x00\x02\x11\x03\x11\x04\x00\x00\x3f\x00\xb3\x15"
    "\x63\x3f\xed\xfc\x00\x7f\xff\xd9";

// GrayJpeg with a frame header that claims another size; the scan still
// holds 16 x 8 pixels only.
QByteArray claiming(int width, int height)
{
    QByteArray data(GrayJpeg, sizeof GrayJpeg - 1);
    // The frame marker, its length (2 bytes) and precision (1), then the
    // height and the width, big-endian.
    const qsizetype frame = data.indexOf("\xff\xc0");
    data[frame + 5] = char(height >> 8);
    data[frame + 6] = char(height);
    data[frame + 7] = char(width >> 8);
    data[frame + 8] = char(width);
    return data;
}

// Counts the pictures whose pixels start to decode.
struct TDecodeCounter
{
    int Decodes = 0;
    TDecodeCounter() { TJPEGImage::BeforeDecoding = [this] { ++Decodes; }; }
    ~TDecodeCounter() { TJPEGImage::BeforeDecoding = nullptr; }
};

} // namespace

TEST(JPEGImage, DecodesThePhotograph)
{
    TJPEGImage jpeg;
    jpeg.loadFromFile(photoPath());

    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(jpeg.width(), 600);
    EXPECT_EQ(jpeg.height(), 567);
    EXPECT_EQ(jpeg.palette(), nullptr);

    // Spots whose colour the photograph is about: a channel mix-up or a
    // wrong row stride shows here.
    const struct
    {
        const char *what;
        int x, y;
        QRgb colour;
    } spots[] = {
        {"solder mask", 300, 30, qRgb(32, 86, 50)},  {"edge finger", 138, 525, qRgb(213, 176, 96)},
        {"shunt on A3", 101, 465, qRgb(30, 26, 27)}, {"cloth below the card", 40, 540, qRgb(229, 226, 221)},
        {"bracket", 4, 300, qRgb(179, 178, 173)},    {"serial sticker", 548, 52, qRgb(235, 234, 216)},
    };
    const QImage &image = jpeg.image();
    for (const auto &spot : spots) {
        const QRgb actual = image.pixel(spot.x, spot.y);
        EXPECT_TRUE(near(actual, spot.colour, 12))
            << spot.what << ": got " << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual);
    }

    // RGB32 promises an opaque fourth byte; a stray one breaks painting.
    if (image.format() == QImage::Format_RGB32) {
        bool opaque = true;
        for (int y = 0; y < image.height() && opaque; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                opaque = opaque && qAlpha(row[x]) == 255;
        }
        EXPECT_TRUE(opaque);
    }
}

// An owner that keeps its own scaled copy lets the pixels go; the picture
// stays what it was and decodes them again, the same, when asked.
TEST(JPEGImage, PixelsLetGoComeBackFromTheBytes)
{
    TJPEGImage jpeg;
    jpeg.loadFromFile(photoPath());
    const QImage before = jpeg.image();
    TDecodeCounter counter;
    QSignalSpy changes(&jpeg, &TJPEGImage::OnChange);

    jpeg.releasePixels();
    EXPECT_FALSE(jpeg.hasPixels());
    EXPECT_FALSE(jpeg.empty());
    EXPECT_EQ(QSize(jpeg.width(), jpeg.height()), QSize(600, 567));
    EXPECT_FALSE(before.isNull()) << "a copy taken before keeps its pixels";
    EXPECT_EQ(counter.Decodes, 0);

    EXPECT_EQ(jpeg.image(), before);
    EXPECT_TRUE(jpeg.hasPixels());
    jpeg.image();
    EXPECT_EQ(counter.Decodes, 1) << "decoded once, then kept";
    EXPECT_EQ(changes.count(), 0) << "the picture did not change";
}

TEST(JPEGImage, DecodesOtherColourSpaces)
{
    const struct
    {
        const char *what;
        QByteArray data;
        QRgb colour;
    } cases[] = {
        {"grayscale", QByteArray(GrayJpeg, sizeof GrayJpeg - 1), qRgb(128, 128, 128)},
        {"Adobe CMYK", QByteArray(CmykJpeg, sizeof CmykJpeg - 1), qRgb(255, 0, 0)},
    };
    for (const auto &c : cases) {
        TJPEGImage jpeg;
        jpeg.loadFromData(c.data);
        EXPECT_EQ(jpeg.image().size(), QSize(16, 8)) << c.what;
        const QRgb actual = jpeg.image().pixel(7, 3);
        EXPECT_TRUE(near(actual, c.colour, 6))
            << c.what << ": got " << qRed(actual) << "," << qGreen(actual) << "," << qBlue(actual);
    }
}

TEST(JPEGImage, RejectsBrokenDataAndKeepsThePicture)
{
    const QByteArray photo = photoData();
    ASSERT_FALSE(photo.isEmpty());
    std::mt19937 random(7720);
    QByteArray noise(4096, '\0');
    for (char &byte : noise)
        byte = char(random());

    const struct
    {
        const char *what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated", photo.left(photo.size() / 2)},
        {"headers only", photo.left(700)},
        {"random bytes", noise},
        {"not an image", QByteArray("QX-7720 jumper settings\n")},
    };
    for (const auto &c : cases) {
        TJPEGImage jpeg;
        jpeg.loadFromData(photo);
        QSignalSpy changes(&jpeg, &TJPEGImage::OnChange);
        try {
            jpeg.loadFromData(c.data);
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const EJPEGError &e) {
            EXPECT_STRNE(e.what(), "") << c.what;
        }
        EXPECT_EQ(jpeg.width(), 600) << c.what;
        EXPECT_EQ(changes.count(), 0) << c.what;
    }
}

// libjpeg warns about bytes it skips between segments and about a file that
// ends early; only the first leaves every pixel decoded.
TEST(JPEGImage, ExtraneousBytesBeforeAMarkerOnlyWarn)
{
    const QByteArray photo = photoData();
    ASSERT_GT(photo.size(), 6);
    ASSERT_EQ(photo.left(4), QByteArray("\xff\xd8\xff\xe0", 4));
    // The second marker follows SOI (2 bytes) and the APP0 segment, whose
    // length counts its own two length bytes.
    const int secondMarker = 4 + ((uchar(photo[4]) << 8) | uchar(photo[5]));
    ASSERT_EQ(uchar(photo[secondMarker]), 0xff);
    TJPEGImage original;
    original.loadFromData(photo);

    const struct
    {
        const char *what;
        QByteArray data;
        bool loads;
    } cases[] = {
        {"junk before a marker", QByteArray(photo).insert(secondMarker, "junk"), true},
        {"junk before the end marker", QByteArray(photo).insert(photo.size() - 2, QByteArray(3, '\0')), true},
        {"without its end marker", photo.left(photo.size() - 2), false},
        {"cut inside the last scan", photo.left(photo.size() - 200), false},
    };
    for (const auto &c : cases) {
        TJPEGImage jpeg;
        if (!c.loads) {
            EXPECT_THROW(jpeg.loadFromData(c.data), EJPEGError) << c.what;
            continue;
        }
        ASSERT_NO_THROW(jpeg.loadFromData(c.data)) << c.what;
        EXPECT_EQ(jpeg.image(), original.image()) << c.what;
    }
}

TEST(JPEGImage, MissingFileThrows)
{
    TJPEGImage jpeg;
    EXPECT_THROW(jpeg.loadFromFile(QStringLiteral("no such photo.jpg")), EJPEGError);
    EXPECT_TRUE(jpeg.empty());
}

// Damaged copies of the photograph must either decode or throw; under the
// sanitizers this also shows that libjpeg's error path leaks nothing into
// memory it should not touch.
TEST(JPEGImage, SurvivesDamagedCopies)
{
    const QByteArray photo = photoData();
    ASSERT_FALSE(photo.isEmpty());
    std::mt19937 random(0x7720);
    int decoded = 0, rejected = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray copy = photo;
        if (round % 3 == 0) {
            copy.truncate(qsizetype(random() % quint32(photo.size())));
        } else {
            // Headers matter most: aim half of the damage at the first
            // kilobyte.
            const int flips = 1 + int(random() % 8);
            for (int i = 0; i < flips; ++i) {
                const quint32 span = random() % 2 ? 1024u : quint32(photo.size());
                const qsizetype at = qsizetype(random() % span);
                copy[at] = char(random());
            }
        }
        TJPEGImage jpeg;
        try {
            jpeg.loadFromData(copy);
            EXPECT_GT(jpeg.width() * jpeg.height(), 0);
            ++decoded;
        } catch (const EJPEGError &) {
            ++rejected;
        }
    }
    EXPECT_GT(decoded, 0);
    EXPECT_GT(rejected, 0);
}

TEST(JPEGImage, DrawFillsOnlyTheDestination)
{
    TJPEGImage jpeg;
    jpeg.loadFromFile(photoPath());
    QImage canvas(700, 600, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        jpeg.draw(painter, QRect(50, 20, 600, 567));
    }
    const QImage &image = jpeg.image();
    for (QPoint p : {QPoint(0, 0), QPoint(599, 566), QPoint(138, 525), QPoint(300, 30)})
        EXPECT_EQ(canvas.pixel(p + QPoint(50, 20)), image.pixel(p)) << p.x() << "," << p.y();
    EXPECT_EQ(canvas.pixel(49, 20), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(650, 586), qRgb(255, 255, 255));

    // Stretched to half the size it still covers exactly the rectangle.
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        jpeg.draw(painter, QRect(10, 10, 300, 284));
    }
    EXPECT_NE(canvas.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_NE(canvas.pixel(309, 293), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(310, 200), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(200, 294), qRgb(255, 255, 255));
}

TEST(JPEGImage, ReportsChanges)
{
    TJPEGImage jpeg;
    QSignalSpy changes(&jpeg, &TJPEGImage::OnChange);
    jpeg.loadFromFile(photoPath());
    EXPECT_EQ(changes.count(), 1);
    jpeg.setTransparent(true);
    jpeg.setTransparent(true);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(jpeg.transparent());
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().at(0).value<QObject *>(), &jpeg);

    TJPEGImage copy;
    copy.assign(jpeg);
    EXPECT_EQ(copy.image(), jpeg.image());
    EXPECT_TRUE(copy.transparent());
}

// The bound is 4096 x 4096 pixels in any shape; libjpeg itself refuses
// sides over 65500.
TEST(JPEGImage, APictureOverTheBoundIsRefusedFromItsHeader)
{
    const struct
    {
        int width, height;
        bool decodes;
    } rows[] = {
        {4096, 4096, true}, {4097, 4096, false}, {4096, 4097, false},
        {65500, 256, true}, {65500, 257, false}, {65500, 65500, false},
    };
    for (const auto &r : rows) {
        const std::string row = std::to_string(r.width) + " x " + std::to_string(r.height);
        TDecodeCounter counter;
        TJPEGImage jpeg;
        std::string message;
        try {
            jpeg.loadFromData(claiming(r.width, r.height));
        } catch (const EJPEGError &e) {
            message = e.what();
        }
        // Those within the bound fail too, where their pixels run out.
        EXPECT_FALSE(message.empty()) << row;
        EXPECT_EQ(counter.Decodes, r.decodes ? 1 : 0) << row;
        EXPECT_EQ(message.find("too large: " + row + " pixels") != std::string::npos, !r.decodes) << row << ": " << message;
        EXPECT_TRUE(jpeg.empty()) << row;
    }
}

namespace {

// 16 x 16 grey pixels in progressive scans of one coefficient each: 64, or
// 128 when every coefficient comes in two halves, as valid as any file.
QByteArray progressiveGrey(bool halves)
{
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = 16;
    c.image_height = 16;
    c.input_components = 1;
    c.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    std::vector<jpeg_scan_info> scans;
    for (int pass = 0; pass < (halves ? 2 : 1); ++pass) {
        // The first pass leaves out the lowest bit that the second adds.
        const int high = pass, low = halves && pass == 0 ? 1 : 0;
        for (int k = 0; k < 64; ++k)
            scans.push_back({1, {0}, k, k, high, low});
    }
    c.scan_info = scans.data();
    c.num_scans = int(scans.size());
    jpeg_start_compress(&c, TRUE);
    JSAMPLE grey[16];
    std::fill(std::begin(grey), std::end(grey), JSAMPLE(128));
    for (JSAMPROW row = grey; c.next_scanline < c.image_height;)
        jpeg_write_scanlines(&c, &row, 1);
    jpeg_finish_compress(&c);
    const QByteArray data(reinterpret_cast<const char *>(out), qsizetype(size));
    jpeg_destroy_compress(&c);
    std::free(out);
    return data;
}

} // namespace

// Each scan of a progressive file goes over the whole picture again, so a
// file of endless scans is refused once it has more than any encoder makes.
TEST(JPEGImage, APictureInMoreScansThanAnEncoderMakesIsRefused)
{
    TJPEGImage jpeg;
    EXPECT_NO_THROW(jpeg.loadFromData(progressiveGrey(false)));
    EXPECT_EQ(jpeg.width(), 16);
    std::string message;
    try {
        jpeg.loadFromData(progressiveGrey(true));
    } catch (const EJPEGError &e) {
        message = e.what();
    }
    EXPECT_EQ(message, "JPEG has more than 100 scans");
    EXPECT_EQ(jpeg.width(), 16) << "the picture before stays";
}
