// SPDX-License-Identifier: MIT
// The program run from the command line as a script runs it: without a
// display, its exit status, what it says, and the files it leaves.
#include "PdfTools.h"
#include "JumperSheet/JumperSheet.h"
#include "TestSupport.h"
#include "template/CardSettings.h"
#include "template/CreateMainForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Code stays -1 when the process timed out or did not exit normally, so any test that expects a
// real status fails.
struct TRun
{
    int Code = -1;
    QString Out, Err;
};

// The built program without a display, Qt's platform choice or a print
// server: whatever it needs of them it must do without.
TRun run(const QStringList &arguments, const QProcessEnvironment &more = {})
{
    // Removing the display variables and the platform choice leaves the program no display to
    // reach.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY"})
        environment.remove(QLatin1String(name));
    // Unless the caller names a print server, CUPS is pointed at a socket that does not exist, so
    // printing finds no server.
    if (!environment.contains(QStringLiteral("CUPS_SERVER")))
        environment.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    // The caller's extra variables are inserted last, so they override anything set above.
    environment.insert(more);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SETTINGS_BINARY), arguments);
    TRun result;
    // The wait is three minutes; a timeout or a crash returns the default result, with Code at -1
    // and both outputs empty.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.Code = process.exitCode();
    result.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// The usage hint that follows refusals of the line itself; value errors come without it.
const QString Hint = QStringLiteral("Try 'Settings --help' for more information.\n");

TEST(SheetCommand, HelpAndVersionNeedNoDisplay)
{
    const TRun help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.Code, 0);
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Usage: Settings [options]\n"))) << help.Out.toStdString();
    // Every option of the program must be named in the help text, each with its value placeholder.
    for (const char *option : {"--sheet <file>", "--print", "--base <hex>", "--irq <n|none>", "--filters <list>",
                               "--help", "--version"})
        EXPECT_TRUE(help.Out.contains(QLatin1String(option))) << option << " missing from\n" << help.Out.toStdString();
    // Qt's options are Qt's to describe.
    EXPECT_FALSE(help.Out.contains(QStringLiteral("-platform"))) << help.Out.toStdString();
    EXPECT_EQ(help.Err, QString());

    const TRun version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.Code, 0);
    EXPECT_EQ(version.Out.toStdString(), "Settings 1.0\n");
    EXPECT_EQ(version.Err, QString());
}

struct TRefusal
{
    const char *Name;
    QStringList Arguments; // %F: an existing sheet, %D: the test's folder
    QString Said;          // the whole of standard error, %D as above
    bool Hint = false;     // the usage hint follows
};

void PrintTo(const TRefusal &row, std::ostream *os)
{
    *os << row.Name;
}

class RefusedCommandLine : public ::testing::TestWithParam<TRefusal>
{
};

// Every invalid line: its one line, status 2, and no file touched.
TEST_P(RefusedCommandLine, SaysWhyExitsWithTwoAndTouchesNoFile)
{
    const TRefusal &row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A sheet with known content must survive every refusal unchanged; "folder.pdf" is a directory
    // for the FolderAsTarget row.
    const QString existing = dir.filePath(QStringLiteral("sheet.pdf"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the sheet of last week");
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    QStringList arguments;
    for (const QString &argument : row.Arguments)
        arguments << QString(argument).replace(QLatin1String("%F"), existing).replace(QLatin1String("%D"), dir.path());

    const TRun result = run(arguments);
    EXPECT_EQ(result.Code, 2);
    EXPECT_EQ(result.Out, QString());
    // The expected standard error is the program's prefix, the row's sentence, a newline, and the
    // hint when the row asks for one.
    const QString said = QStringLiteral("Settings: ") + QString(row.Said).replace(QLatin1String("%D"), dir.path()) +
                         u'\n' + (row.Hint ? Hint : QString());
    EXPECT_EQ(result.Err.toStdString(), said.toStdString());

    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the sheet of last week"));
    // The folder must hold exactly these two entries, hidden ones included, so no partial or
    // temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("folder.pdf"), QStringLiteral("sheet.pdf")}));
}

// Line errors carry the hint; value and file errors do not. BaseBetweenTwo: 305 lies between steps
// of 8, so the message offers 300 and 308. 400 lies above the top, so only 3F8 is offered.
// 1000002A0 is not cut down to 2A0 in 32 bits; it too gets 3F8.
const TRefusal Refusals[] = {
    {"UnknownOption", {"--frobnicate"}, "Unknown option 'frobnicate'.", true},
    {"SheetWithoutFile", {"--sheet"}, "Missing value after '--sheet'.", true},
    {"StrayArgument", {"%F"}, "unexpected argument '%D/sheet.pdf'", true},
    {"SettingWithoutSheet", {"--irq", "7"}, "--irq is for a jumper sheet: add --sheet FILE or --print", true},
    {"SheetAndPrint", {"--sheet", "%F", "--print"}, "--sheet and --print cannot be used together", true},
    {"BaseBetweenTwo", {"--sheet", "%F", "--base", "305"},
     "--base 305: the jumpers cannot set this address; the nearest they can set are 300 and 308"},
    {"BaseAboveTheJumpers", {"--sheet", "%F", "--base", "400"},
     "--base 400: the jumpers cannot set this address; the nearest they can set is 3F8"},
    {"BaseBeyondThirtyTwoBits", {"--sheet", "%F", "--base", "1000002A0"},
     "--base 1000002A0: the jumpers cannot set this address; the nearest they can set is 3F8"},
    {"BaseNotHex", {"--sheet", "%F", "--base", "0x2G0"},
     "--base 0x2G0: not a hexadecimal address; the jumpers set 0 to 3F8 in steps of 8"},
    {"IrqWithoutJumper", {"--sheet", "%F", "--irq", "8"},
     "--irq 8: the card has no jumper for that IRQ; it has 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, or none"},
    {"IrqNotNumber", {"--sheet", "%F", "--irq", "seven"},
     "--irq seven: the card has no jumper for that IRQ; it has 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, or none"},
    {"FilterOutOfRange", {"--sheet", "%F", "--filters", "0,24"},
     "--filters 0,24: there is no filter 24; the card's filters are 0 to 23, given as a list such as 0,5,20-23 or "
     "none"},
    {"FilterNotNumber", {"--sheet", "%F", "--filters", "5,five"},
     "--filters 5,five: 'five' is no filter number; the card's filters are 0 to 23, given as a list such as "
     "0,5,20-23 or none"},
    {"FilterRangeBackwards", {"--sheet", "%F", "--filters", "7-3"},
     "--filters 7-3: 7-3 runs backwards; the card's filters are 0 to 23, given as a list such as 0,5,20-23 or none"},
    // A bad value among good ones changes nothing either.
    {"GoodValuesThenABadOne", {"--sheet", "%F", "--base", "2A0", "--irq", "7", "--filters", "99"},
     "--filters 99: there is no filter 99; the card's filters are 0 to 23, given as a list such as 0,5,20-23 or "
     "none"},
    {"MissingFolder", {"--sheet", "%D/missing/sheet.pdf"},
     "The jumper sheet could not be saved as \"%D/missing/sheet.pdf\": No such file or directory"},
    {"FolderAsTarget", {"--sheet", "%D/folder.pdf"},
     "The jumper sheet could not be saved as \"%D/folder.pdf\": it is a folder"},
    {"NoSuchPrinter", {"--print", "Nowhere"}, "There is no printer \"Nowhere\"; this computer has no printer"},
    {"NoDefaultPrinter", {"--print"}, "There is no default printer; this computer has no printer"},
};

INSTANTIATE_TEST_SUITE_P(Rows, RefusedCommandLine, ::testing::ValuesIn(Refusals),
                         [](const ::testing::TestParamInfo<TRefusal> &info) { return std::string(info.param.Name); });

// One successful run: its arguments and the single file it must leave.
struct TSheetRow
{
    const char *Name;
    QStringList Arguments; // %D: the test's folder
    const char *Written;   // the file it writes there
};

void PrintTo(const TSheetRow &row, std::ostream *os)
{
    *os << row.Name;
}

class SheetFromTheCommandLine : public ::testing::TestWithParam<TSheetRow>
{
};

TEST_P(SheetFromTheCommandLine, WritesOnePageSilently)
{
    const TSheetRow &row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList arguments;
    for (const QString &argument : row.Arguments)
        arguments << QString(argument).replace(QLatin1String("%D"), dir.path());
    // Success means status 0, nothing said on either stream, and exactly one file. A bare "card"
    // comes out as card.pdf.
    const TRun result = run(arguments);
    EXPECT_EQ(result.Code, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out, QString());
    EXPECT_EQ(result.Err, QString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QLatin1String(row.Written)});
    const QString file = dir.filePath(QLatin1String(row.Written));
    // A PNG must have the sheet page's pixel size at 150 dots per inch. A PDF must be reported by
    // pdfinfo as one page.
    if (file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        EXPECT_EQ(QImage(file).size(), SheetPageSize().sizePixels(150));
    else
        EXPECT_TRUE(PdfTool(QStringLiteral("pdfinfo"), file).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

// EveryFilter takes the highest base (3F8h) and IRQ (15) with all 24 filters. Png gives an
// upper-case extension, which is kept in the file's name.
const TSheetRow Sheets[] = {
    {"StartingState", {"--sheet", "%D/card.pdf"}, "card.pdf"},
    {"BareNameBecomesAPdf", {"--sheet", "%D/card"}, "card.pdf"},
    {"Png", {"--sheet", "%D/card.PNG", "--base", "0x2A0", "--irq", "none", "--filters", "none"}, "card.PNG"},
    {"EveryFilter", {"--sheet=%D/all.pdf", "--base=3F8h", "--irq=15", "--filters=0-23"}, "all.pdf"},
    // Qt's options are Qt's: a platform that cannot open changes nothing.
    {"AmongQtOptions", {"-platform", "xcb", "-style", "fusion", "--sheet", "%D/qt.pdf", "-reverse"}, "qt.pdf"},
};

INSTANTIATE_TEST_SUITE_P(Rows, SheetFromTheCommandLine, ::testing::ValuesIn(Sheets),
                         [](const ::testing::TestParamInfo<TSheetRow> &info) { return std::string(info.param.Name); });

// The same settings made in the window and given on the command line make
// the same page: the same words in the same places, and the same pixels.
TEST(SheetCommand, MakesThePageTheWindowSavesForTheSameSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::unique_ptr<TMainForm> form;
    // The window is built and its card set. The command below passes 2A0, 7 and 0,5,23, and the
    // comparison holds only if these are the settings SetTheCard makes.
    ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
    ShowSettingsPanels(form.get());
    SetTheCard(form.get());
    // One sheet is taken from the window and written as both kinds, so each pair differs only in
    // how it was made.
    const TJumperSheet sheet = form->JumperSheet();
    for (const char *kind : {"pdf", "png"}) {
        const QString saved = dir.filePath(QStringLiteral("window.%1").arg(QLatin1String(kind)));
        WriteJumperSheet(sheet, saved);
        const QString made = dir.filePath(QStringLiteral("command.%1").arg(QLatin1String(kind)));
        const TRun result =
            run({QStringLiteral("--sheet"), made, QStringLiteral("--base"), QStringLiteral("2A0"), QStringLiteral("--irq"),
                 QStringLiteral("7"), QStringLiteral("--filters"), QStringLiteral("0,5,23")});
        ASSERT_EQ(result.Code, 0) << result.Err.toStdString();
        if (QLatin1String(kind) == QLatin1String("png")) {
            // The PNGs must match pixel for pixel.
            EXPECT_TRUE(QImage(made) == QImage(saved));
            continue;
        }
        // The PDFs are compared by their text in layout and in raw order, and by page size. The
        // isEmpty check keeps two empty extractions from counting as a match.
        EXPECT_EQ(PdfText(made), PdfText(saved));
        EXPECT_FALSE(PdfText(made).isEmpty());
        EXPECT_EQ(PdfText(made, QStringLiteral("-raw")), PdfText(saved, QStringLiteral("-raw")));
        const QRegularExpression size(QStringLiteral("Page size:[^\\n]*"));
        EXPECT_EQ(size.match(PdfTool(QStringLiteral("pdfinfo"), made)).captured(),
                  size.match(PdfTool(QStringLiteral("pdfinfo"), saved)).captured());
    }
}

// --print on a real print server (with-a-print-server.sh): the default
// printer prints the page the sheet would save; a stopped queue, a printer
// that refuses the job and one there is not are each said in one line.
TEST(SheetCommand, PrintsOnTheDefaultPrinterAndSaysWhyNot)
{
    // The printer names and the output folder come from the print-server script's environment;
    // without them the test is skipped.
    const QString printer = qEnvironmentVariable("SETTINGS_TEST_PRINTER");
    if (printer.isEmpty())
        GTEST_SKIP() << "no print server: run through with-a-print-server.sh";
    const QString stopped = qEnvironmentVariable("SETTINGS_TEST_STOPPED_PRINTER");
    const QString forbidden = qEnvironmentVariable("SETTINGS_TEST_FORBIDDEN_PRINTER");
    const QDir out(qEnvironmentVariable("SETTINGS_TEST_PRINTED"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList settings{QStringLiteral("--base"), QStringLiteral("2A0"), QStringLiteral("--irq"),
                               QStringLiteral("7")};
    // A4 paper is set both ways and the locale cleared, so the printed job and the saved file
    // choose the same page size.
    QProcessEnvironment a4;
    a4.insert(QStringLiteral("PAPERSIZE"), QStringLiteral("a4"));
    a4.insert(QStringLiteral("LC_ALL"), QString());
    a4.insert(QStringLiteral("LC_PAPER"), QString());
    a4.insert(QStringLiteral("LANG"), QStringLiteral("C"));

    const TRun printed = run(QStringList{QStringLiteral("--print")} + settings, a4);
    EXPECT_EQ(printed.Code, 0) << printed.Err.toStdString();
    EXPECT_EQ(printed.Err, QString());
    const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
    ASSERT_EQ(run(QStringList{QStringLiteral("--sheet"), saved} + settings, a4).Code, 0);
    QString file;
    // Only a PDF that pdfinfo can read is taken, so a file still being written is not compared.
    const auto done = [&] {
        for (const QString &name : out.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (!PdfTool(QStringLiteral("pdfinfo"), out.filePath(name)).isEmpty()) {
                file = out.filePath(name);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(done, 180000)) << "nothing printed into " << out.path().toStdString();
    // Whitespace is ignored in the comparison, since the printed copy may break its lines
    // differently.
    const auto words = [](const QString &text) {
        return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    };
    EXPECT_EQ(words(PdfText(file)), words(PdfText(saved)));

    // A stopped or refusing printer is a failure at run time, status 1. An unknown name is an
    // error in the line, status 2, and lists the printers in the order printer, forbidden,
    // stopped.
    const struct {
        QString Printer;
        int Code;
        QString Said;
    } refusals[] = {
        {stopped, 1, QStringLiteral("The jumper sheet was not printed on \"%1\": it is stopped: paper jam in tray 2")
                         .arg(stopped)},
        {forbidden, 1, QStringLiteral("The jumper sheet was not printed on \"%1\": Quota limit reached.").arg(forbidden)},
        {QStringLiteral("Nowhere"), 2,
         QStringLiteral("There is no printer \"Nowhere\"; the printers are %1, %2, %3").arg(printer, forbidden, stopped)},
    };
    for (const auto &row : refusals) {
        // These runs leave out the A4 environment, since they print nothing.
        const TRun result = run(QStringList{QStringLiteral("--print"), row.Printer} + settings);
        EXPECT_EQ(result.Code, row.Code) << row.Printer.toStdString();
        EXPECT_EQ(result.Err.toStdString(), (QStringLiteral("Settings: ") + row.Said + u'\n').toStdString());
    }
}

} // namespace
