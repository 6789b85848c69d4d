#include "SetupCtrls/JumperSheetText.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

class SheetTypesetter : public ::testing::Test
{
protected:
    // A picture in points, as the sheet's painter works.
    QImage page{400, 200, QImage::Format_RGB32};
    TSheetTypesetter type{&page};

    // The natural width of a text as Qt's own layout sets it, without the
    // kerning that only shaping applies.
    qreal laidOutWidth(int points, const QString &text)
    {
        QFont font = type.Font(points);
        font.setKerning(false);
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(10000);
        layout.endLayout();
        return line.horizontalAdvance();
    }

    static bool inked(const QImage &image, const QRect &area)
    {
        const QRect inside = area & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (line[x] != qRgb(255, 255, 255))
                    return true;
        }
        return false;
    }
};

TEST_F(SheetTypesetter, OnlyTextThatNeedsShapingIsLaidOut)
{
    const struct
    {
        const char *text;
        bool laidOut;
    } rows[] = {
        {"Filter 23", false},      {"IRQ: 3 removed, 5 installed", false}, {"", false},
        {"M\u00e9moire", true},    {"\u0639\u0646\u0648\u0627\u0646", true}, {"a\tb", true},
        {"e\u0301", true},         {"\u2126", true},
    };
    for (const auto &row : rows) {
        const TSheetText &set = type.Set(9, 300, QString::fromUtf8(row.text));
        EXPECT_EQ(set.Layout != nullptr, row.laidOut) << row.text;
        EXPECT_EQ(set.Lines.isEmpty(), row.laidOut) << row.text;
    }
}

// Set from the font's own advances, a plain text takes the room Qt's layout
// gives it unkerned, and its lines are as high as a layout's, so that both
// kinds sit alike on the page.
TEST_F(SheetTypesetter, PlainTextMeasuresAsALayoutDoes)
{
    for (const char *text : {"A3 installed, A4 removed", "Base Address", "QX-7720 Series", "23", "WAVY Type"}) {
        const QString s = QString::fromLatin1(text);
        for (int points : {8, 9, 20}) {
            const TSheetText &plain = type.Set(points, 1000, s);
            ASSERT_EQ(plain.Layout, nullptr);
            EXPECT_NEAR(plain.Box.width(), laidOutWidth(points, s), 0.01) << text << " at " << points;
            EXPECT_EQ(plain.Box.height(), type.Set(points, 1000, s + QStringLiteral("\u00e9")).Box.height()) << text;
        }
    }
}

TEST_F(SheetTypesetter, PlainTextBreaksAtSpacesWithinItsWidth)
{
    const QString text = QStringLiteral("0 removed, 1 removed, 2 installed, 3 removed, 4 removed, 5 installed, "
                                        "6 removed, 7 removed, 8 removed, 9 removed");
    const QRawFont raw = QRawFont::fromFont(type.Font(9));
    const quint32 space = raw.glyphIndexesForString(QStringLiteral(" ")).value(0);
    for (const qreal width : {60.0, 130.0, 250.0}) {
        const TSheetText &set = type.Set(9, width, text);
        ASSERT_GT(set.Lines.size(), 1) << width;
        // Every glyph once, in order: the lines joined by the spaces they
        // broke at give the whole text back.
        QList<quint32> joined;
        qreal bottom = 0;
        for (const QGlyphRun &line : set.Lines) {
            if (!joined.isEmpty())
                joined << space;
            joined << line.glyphIndexes();
            const QRectF ink = line.boundingRect();
            EXPECT_GE(ink.left(), -0.5) << width;
            EXPECT_LE(ink.right(), width + 0.5) << width;
            EXPECT_GT(ink.top(), bottom - 0.5) << "lines stack downwards at " << width;
            bottom = ink.bottom();
        }
        EXPECT_EQ(joined, raw.glyphIndexesForString(text)) << width;
        EXPECT_LE(set.Box.width(), width) << width;
    }
    // A word wider than the line stands alone on it, whole.
    const TSheetText &narrow = type.Set(9, 20, QStringLiteral("a Calibration b"));
    ASSERT_EQ(narrow.Lines.size(), 3);
    EXPECT_EQ(narrow.Lines[1].glyphIndexes(), raw.glyphIndexesForString(QStringLiteral("Calibration")));
}

TEST_F(SheetTypesetter, AlignmentPlacesEachLineInItsWidth)
{
    const QString text = QStringLiteral("Sunday, 13 December 2026");
    const qreal natural = type.Set(9, 1000, text).Box.width();
    const struct
    {
        Qt::Alignment align;
        qreal left;
    } rows[] = {{Qt::AlignLeft, 0}, {Qt::AlignRight, 300 - natural}, {Qt::AlignHCenter, (300 - natural) / 2}};
    for (const auto &row : rows) {
        const TSheetText &set = type.Set(9, 300, text, row.align);
        EXPECT_NEAR(set.Box.left(), row.left, 0.01) << int(row.align);
        EXPECT_NEAR(set.Lines.value(0).positions().value(0).x(), row.left, 0.01) << int(row.align);
    }
}

// Plain text waits for Flush, which draws it all; laid-out text is drawn at
// once. Either way the ink stays inside the box the text was set in.
TEST_F(SheetTypesetter, PlainTextIsDrawnAtFlushInsideItsBox)
{
    page.fill(Qt::white);
    QPainter painter(&page);
    const TSheetText &plain = type.Set(20, 150, QStringLiteral("Filter 0"));
    const TSheetText &shaped = type.Set(20, 150, QStringLiteral("M\u00e9moire"));
    const QPointF plainAt(10, 10), shapedAt(10, 100);
    type.Draw(painter, plain, plainAt);
    type.Draw(painter, shaped, shapedAt);
    EXPECT_FALSE(inked(page, plain.Box.translated(plainAt).toAlignedRect()));
    EXPECT_TRUE(inked(page, shaped.Box.translated(shapedAt).toAlignedRect()));
    type.Flush(painter);
    painter.end();
    const QRect box = plain.Box.translated(plainAt).toAlignedRect();
    EXPECT_TRUE(inked(page, box));
    // Nothing outside, a pixel of antialiasing aside.
    QImage outside = page.copy();
    QPainter cover(&outside);
    cover.fillRect(box.adjusted(-1, -1, 1, 1), Qt::white);
    cover.fillRect(shaped.Box.translated(shapedAt).toAlignedRect().adjusted(-1, -1, 1, 1), Qt::white);
    cover.end();
    EXPECT_FALSE(inked(outside, outside.rect()));
    // Flushed once: a second Flush draws nothing more.
    const QImage before = page.copy();
    QPainter again(&page);
    type.Flush(again);
    again.end();
    EXPECT_EQ(page, before);
}

} // namespace
