// SPDX-License-Identifier: MIT
#include "PdfTools.h"
#include "JumperSheet/JumperSheet.h"
#include "SetupCtrls/Register.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/Form.h"
#include "platform/page/PageError.h"
#include "platform/page/PageReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A page of two groups that knows nothing of a sheet: an options circle
// first on the board, then a settings circle over two jumpers named by the
// labels beside them, with an edit box and a label that corrects it.
const char *const TwoGroupPage = R"(object Page: TForm
  Caption = 'Test'
  object Board: TBoardImage
    Width = 200
    Height = 100
    AutoSize = False
    Stretch = True
    Picture.Data = 'board.jpg'
    object PinsHighlight: TBoardHighlight
      Left = 150
      Top = 10
      Width = 40
      Height = 80
      HighlightType = htOptions
      RadioPanel = PinsPanel
      Title = 'Sensor Pins'
    end
    object ModeHighlight: TBoardHighlight
      Left = 10
      Top = 10
      Width = 60
      Height = 30
      RadioPanel = ModePanel
      Title = '&Mode'
    end
  end
  object ModePanel: TRadioPanel
    object SpeedEdit: TEdit
      Left = 8
      Top = 4
      Width = 50
      Height = 21
      Text = '17'
    end
    object SpeedLabel: TLabel
      Left = 70
      Top = 6
      Caption = '16'
    end
    object FastJumper: TTwoJumper
      Left = 8
      Top = 30
      Width = 18
      Height = 34
      Closed = True
      Orientation = otLeft
    end
    object SlowJumper: TTwoJumper
      Left = 40
      Top = 30
      Width = 18
      Height = 34
      Orientation = otLeft
    end
    object FastLabel: TLabel
      Left = 8
      Top = 66
      Caption = 'FAST'
    end
    object SlowLabel: TLabel
      Left = 40
      Top = 66
      Caption = 'SLOW'
    end
  end
  object PinsPanel: TRadioPanel
    Lines = (
      'The sensor plugs in here.')
  end
  object Sup: TSetupSupporter
    CardNameA = 'TK-1'
    bSeries = False
  end
end
)";

// Each test gets its own folder and a page read from TwoGroupPage; the photo the page names,
// board.jpg, is written into that folder before the page is read.
class TwoGroupSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Called before the page is read, as the main form does before reading its own page.
        RegisterSetupCtrls();
        ASSERT_TRUE(dir.isValid());
        QFile photo(dir.filePath(QStringLiteral("board.jpg")));
        ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
        // The same 200 by 100 size as the page's Board.
        photo.write(jpegOf(QSize(200, 100), Qt::darkGreen));
        photo.close();
        TPageReader::LoadFromText(&page, QString::fromUtf8(TwoGroupPage), QStringLiteral("two.page"), dir.path());
    }

    // Null when the page holds no jumper of that name.
    TTwoJumper *jumper(const char *name) const { return page.findChild<TTwoJumper *>(QLatin1String(name)); }

    // Members are destroyed in reverse order, so the page goes before its folder is removed.
    QTemporaryDir dir;
    TForm page;
};

TEST_F(TwoGroupSheet, ReadsTheGroupsInMenuOrderFromThePageAlone)
{
    const TJumperSheet sheet = ReadJumperSheet(&page);
    EXPECT_EQ(sheet.CardName, QStringLiteral("TK-1"));
    ASSERT_EQ(sheet.Groups.size(), 2);
    // Settings come before options in the menu, whatever the board's order.
    const TSheetGroup &mode = sheet.Groups[0];
    EXPECT_EQ(mode.Number, 1);
    // The page's title is '&Mode'; the sheet drops the ampersand.
    EXPECT_EQ(mode.Title, QStringLiteral("Mode"));
    ASSERT_EQ(mode.Jumpers.size(), 2);
    // The names come from the labels beside the jumpers: FastLabel and FastJumper both sit at Left
    // 8, SlowLabel and SlowJumper at Left 40.
    EXPECT_EQ(mode.Jumpers[0].Name, QStringLiteral("FAST"));
    EXPECT_TRUE(mode.Jumpers[0].Closed);
    EXPECT_EQ(mode.Jumpers[1].Name, QStringLiteral("SLOW"));
    EXPECT_FALSE(mode.Jumpers[1].Closed);
    // The edit box holds 17 and the label that corrects it says 16, so both values appear.
    EXPECT_EQ(mode.Values, QStringList{QStringLiteral("Entered: 17, set as 16")});
    // Only FastJumper starts closed, so it is the one to install.
    EXPECT_EQ(InstallStatements(mode), QStringList{QStringLiteral("Install: FAST \u2014 remove the others")});
    // Without the card's print list the sheet names no blocks.
    EXPECT_TRUE(mode.Blocks.isEmpty());
    // The options group takes no number, where the settings group above takes 1.
    const TSheetGroup &pins = sheet.Groups[1];
    EXPECT_EQ(pins.Number, 0);
    EXPECT_EQ(pins.Title, QStringLiteral("Sensor Pins"));
    EXPECT_EQ(pins.Lines, QStringList{QStringLiteral("The sensor plugs in here.")});
    // Made from the card name and the value the jumpers set, 16, not the 17 typed.
    EXPECT_EQ(SuggestedSheetName(sheet), QStringLiteral("TK-1 16.pdf"));
}

TEST_F(TwoGroupSheet, ThePdfHoldsEveryGroupAsText)
{
    // With both jumpers closed, the install line becomes "all — remove none".
    jumper("SlowJumper")->setClosed(true);
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    WriteJumperSheet(ReadJumperSheet(&page), file);
    EXPECT_TRUE(PdfTool(QStringLiteral("pdfinfo"), file).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString text = PdfText(file).simplified();
    for (const char *expected : {"TK-1", "Jumper settings", "Mode", "FAST", "SLOW", "Entered: 17, set as 16",
                                 "Install: all \u2014 remove none", "Sensor Pins: The sensor plugs in here."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
    // Every font travels with the file: pdffonts's "emb" column says "yes".
    const QStringList fonts = PdfTool(QStringLiteral("pdffonts"), file).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &line : fonts)
        EXPECT_TRUE(line.contains(QLatin1String(" yes "))) << line.toStdString();
}

// The card's print list names the blocks from position 1 and the address
// box; the sheet then speaks of them as the card does.
TEST_F(TwoGroupSheet, TheCardsPrintListNamesBlocksAndTheAddress)
{
    // A line starting with # and a blank line are passed over; the block lists SlowJumper before
    // FastJumper, and the sheet keeps that order rather than the page's.
    const TCardPrint print = ReadCardPrint(
        &page, QStringLiteral("# the mode block\nJP9 \"MODE, ON=FAST\" numbered = SlowJumper FastJumper\n\n"
                              "SpeedEdit = Speed, 4 ports\n"),
        QStringLiteral("two.blocks"));
    const TJumperSheet sheet = ReadJumperSheet(&page, print);
    const TSheetGroup &mode = sheet.Groups[0];
    ASSERT_EQ(mode.Blocks.size(), 1);
    EXPECT_EQ(mode.Blocks[0].Designator, QStringLiteral("JP9"));
    EXPECT_EQ(mode.Blocks[0].Print, QStringLiteral("MODE, ON=FAST"));
    EXPECT_TRUE(mode.Blocks[0].Numbered);
    ASSERT_EQ(mode.Blocks[0].Jumpers.size(), 2);
    EXPECT_EQ(mode.Blocks[0].Jumpers[0].Name, QStringLiteral("SLOW"));
    // The label beside the box says what the jumpers set: 16, not 17.
    EXPECT_EQ(mode.Values, QStringList{QStringLiteral("Speed 16h (I/O 16h\u201319h); 17h was typed, which the jumpers cannot set")});
    // The options group has no block, as the list names none of its controls.
    EXPECT_TRUE(sheet.Groups[1].Blocks.isEmpty());
}

TEST_F(TwoGroupSheet, APrintListItCannotUseIsRefusedNamingLineAndName)
{
    const struct {
        // Each row gives a print list and the start of the error it must raise; the file name and
        // line in brackets locate the fault, as in two.blocks(2) for a list whose second line is
        // wrong.
        const char *text, *error;
    } rows[] = {
        {"JP9 = FastJumper Nobody", "two.blocks(1): no jumper named 'Nobody'"},
        {"JP9 = SpeedEdit", "two.blocks(1): no jumper named 'SpeedEdit'"},
        {"\nFastJumper = Speed, 4 ports", "two.blocks(2): no edit box named 'FastJumper'"},
        {"SpeedEdit = Speed, 0 ports", "two.blocks(1): 'SpeedEdit' takes no ports"},
        {"JP9 FastJumper", "two.blocks(1): expected"},
        {"JP9 \"MODE = FastJumper", "two.blocks(1): expected"},
        {"JP9 = FastJumper\nJP8 = SlowJumper FastJumper", "two.blocks(2): 'FastJumper' is already in JP9"},
        {"JP9 = FastJumper FastJumper", "two.blocks(1): 'FastJumper' is named twice"},
        {"JP9 =", "two.blocks(1): JP9 holds no jumpers"},
    };
    // A list that is read without an error fails the row; the test goes on to the next one.
    for (const auto &row : rows) {
        try {
            ReadCardPrint(&page, QString::fromUtf8(row.text), QStringLiteral("two.blocks"));
            ADD_FAILURE() << row.text << " was taken";
        } catch (const EPageError &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QLatin1String(row.error)))
                << row.text << ": " << error.what();
        }
    }
}

// The paper is the user's: the LC_PAPER locale's, else where the locale
// names none libpaper's setting, else A4. The locales are built for the test.
TEST_F(TwoGroupSheet, ThePageIsTheUsersPaper)
{
    // The test's locales are built into this folder, which LOCPATH points to, so no installed
    // locale is needed.
    const QString locales = dir.filePath(QStringLiteral("locales"));
    QDir().mkpath(locales);
    for (const char *name : {"en_US", "en_GB", "en_CA", "de_DE"}) {
        const int built = QProcess::execute(QStringLiteral("localedef"),
                                            {QStringLiteral("-i"), QLatin1String(name), QStringLiteral("-f"),
                                             QStringLiteral("UTF-8"), locales + u'/' + QLatin1String(name) + QStringLiteral(".UTF-8")});
        // A status of 0 or 1 passes; any other means the locale could not be built here.
        ASSERT_TRUE(built == 0 || built == 1) << "localedef " << name << " (the locales package)";
    }
    const QString conf = dir.filePath(QStringLiteral("papersize"));
    // Each row gives LANG, LC_PAPER, PAPERSIZE and the text of the paper file, and the page size
    // expected; for example, de_DE with PAPERSIZE letter still gives A4, since the locale names a
    // paper, while C with PAPERSIZE letter and a file saying a4 gives Letter, so the variable
    // comes before the file.
    const struct {
        const char *lang, *paper, *papersize, *conf;
        QPageSize::PageSizeId page;
    } rows[] = {
        {"en_US.UTF-8", "", "", "a4", QPageSize::Letter},
        {"en_GB.UTF-8", "en_US.UTF-8", "", "a4", QPageSize::Letter},
        {"en_US.UTF-8", "en_GB.UTF-8", "", "letter", QPageSize::A4},
        {"en_CA.UTF-8", "", "", "a4", QPageSize::Letter},
        {"de_DE.UTF-8", "", "letter", "letter", QPageSize::A4},
        {"C", "", "letter", "a4", QPageSize::Letter},
        {"C.UTF-8", "", "", "# the paper\nlegal\n", QPageSize::Legal},
        {"", "", "", "", QPageSize::A4},
        {"xx_XX.UTF-8", "", "", "unknown", QPageSize::A4},
    };
    // LC_ALL would override LANG and LC_PAPER in every row, so it is given no value for the whole
    // test.
    const TEnvironment all("LC_ALL", nullptr), path("LOCPATH", qPrintable(locales)), paperConf("PAPERCONF", qPrintable(conf));
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.lang) + " / " + row.paper + " / " + row.papersize + " / " + row.conf);
        const TEnvironment language("LANG", row.lang), paper("LC_PAPER", row.paper), size("PAPERSIZE", row.papersize);
        // The paper file is rewritten for each row; in the C.UTF-8 row, a comment line comes
        // before the name "legal".
        QFile file(conf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.conf);
        file.close();
        const QString sheet = dir.filePath(QStringLiteral("sheet.pdf"));
        WriteJumperSheet(ReadJumperSheet(&page), sheet);
        // The page's MediaBox, as pdfinfo reads it.
        const QRegularExpressionMatch pageSize = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
                                                 .match(PdfTool(QStringLiteral("pdfinfo"), sheet));
        ASSERT_TRUE(pageSize.hasMatch());
        // pdfinfo prints the size in points with decimals, so both sides are rounded before being
        // compared with the size the row expects.
        EXPECT_EQ(QSize(qRound(pageSize.captured(1).toDouble()), qRound(pageSize.captured(2).toDouble())),
                  QPageSize(row.page).sizePoints());
    }
}

// The vector model must look like the bitmap the popup paints: sampled at
// the body's centre and at both pins, for each orientation and state.
struct ModelCase
{
    const char *name;
    TTwoJumper::TOrientationType orientation;
    bool closed;
};

class JumperModel : public ::testing::TestWithParam<ModelCase>
{
};

TEST_P(JumperModel, MatchesThePopupsBitmap)
{
    const ModelCase &row = GetParam();
    TRadioPanel panel;
    auto *jumper = new TTwoJumper(&panel);
    jumper->setOrientation(row.orientation);
    const bool standing = row.orientation == TTwoJumper::otLeft || row.orientation == TTwoJumper::otRight;
    // Left and right jumpers stand 18 wide by 34 high; up and down ones lie 34 by 18.
    jumper->resize(standing ? QSize(18, 34) : QSize(34, 18));
    jumper->setClosed(row.closed);
    const QImage bitmap = Render(jumper);
    // Drawn four times larger, then sampled at the same logical points.
    QImage model(jumper->size() * 4, QImage::Format_RGB32);
    model.fill(Qt::white);
    QPainter painter(&model);
    painter.setRenderHint(QPainter::Antialiasing);
    TTwoJumper::PaintModel(painter, *jumper, QRectF(QPointF(0, 0), QSizeF(jumper->size() * 4)));
    painter.end();
    // The pins of a 34 by 18 drawing centre on (11, 9) and (23, 9); the
    // body's middle is (17, 9). Turned, as the bitmap turns them.
    for (QPoint lying : {QPoint(11, 9), QPoint(23, 9), QPoint(17, 9), QPoint(4, 4)}) {
        QPoint p = lying;
        switch (row.orientation) {
        case TTwoJumper::otUp: break;
        // Down is the lying drawing turned half a turn: the pin at (11, 9) is sampled at (22, 8).
        case TTwoJumper::otDown: p = QPoint(33 - lying.x(), 17 - lying.y()); break;
        // Left turns the lying drawing into the 18 by 34 frame: (11, 9) becomes (9, 22); right
        // maps it to (8, 11).
        case TTwoJumper::otLeft: p = QPoint(lying.y(), 33 - lying.x()); break;
        case TTwoJumper::otRight: p = QPoint(17 - lying.y(), lying.x()); break;
        }
        // Pixel p of the bitmap is compared with the model's pixel at p times 4 plus 2, the middle
        // of the 4 by 4 block that stands for it.
        EXPECT_EQ(Rgb(model, p.x() * 4 + 2, p.y() * 4 + 2), Rgb(bitmap, p.x(), p.y()))
            << "at (" << p.x() << ", " << p.y() << ")";
    }
}

const ModelCase modelCases[] = {
    {"UpOpen", TTwoJumper::otUp, false},       {"UpClosed", TTwoJumper::otUp, true},
    {"DownClosed", TTwoJumper::otDown, true},  {"LeftOpen", TTwoJumper::otLeft, false},
    {"LeftClosed", TTwoJumper::otLeft, true},  {"RightClosed", TTwoJumper::otRight, true},
};

// Each case's name becomes the suffix of its test's name.
INSTANTIATE_TEST_SUITE_P(Rows, JumperModel, ::testing::ValuesIn(modelCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
