// SPDX-License-Identifier: MIT
// File > Print Jumper Sheet through the system's own print dialog. The
// printing itself runs against a real print server, started for these
// tests by with-a-print-server.sh; without one those tests are skipped.
#include "CardSettings.h"
#include "CreateMainForm.h"
#include "PdfTools.h"
#include "JumperSheet/JumperSheet.h"
#include "JumperSheet/JumperSheetPrint.h"
#include "TestSupport.h"
#include "platform/MenuItem.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

QString fromEnvironment(const char *name)
{
    return qEnvironmentVariable(name);
}

// The words of a text in order, whatever its lines and spaces.
QStringList words(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

class PrintJumperSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
        ShowSettingsPanels(form.get());
    }

    // Chooses Print Jumper Sheet from the menu, or by its key, and once the
    // print dialog is up hands it to answer; records whether the dialog
    // stayed above the popups.
    void print(const std::function<void(QPrintDialog *)> &answer, bool byKey = false)
    {
        bool answered = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog || answered)
                return;
            answered = true;
            dialogOnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dialogTitle = dialog->windowTitle();
            answer(dialog);
        });
        poll.start(50);
        if (byKey) {
            form->activateWindow();
            EXPECT_SOON(QApplication::activeWindow() == form.get());
            QTest::keyClick(form.get(), Qt::Key_P, Qt::ControlModifier);
        } else {
            form->findChild<TMenuItem *>(QStringLiteral("PrintJumperSheet1"))->Click();
        }
        EXPECT_TRUE(answered) << "no print dialog came up";
    }

    // Picks the printer in the dialog's list and presses its print button,
    // as a person does.
    static void printOn(QPrintDialog *dialog, const QString &printer)
    {
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        const int index = printers->findText(printer);
        ASSERT_GE(index, 0) << printer.toStdString() << " is not among the dialog's printers";
        printers->setCurrentIndex(index);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        ASSERT_NE(buttons, nullptr);
        QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
        ASSERT_NE(ok, nullptr);
        ok->click();
    }

    // Skips the test where no print server was started for it.
    bool haveServer() const { return !fromEnvironment("SETTINGS_TEST_PRINTER").isEmpty(); }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
    TRecordingMessageBoxes boxes;
    bool dialogOnTop = false;
    QString dialogTitle;
};

TEST_F(PrintJumperSheet, CancelPrintsNothingAndSaysNothing)
{
    const QString printed = fromEnvironment("SETTINGS_TEST_PRINTED");
    print([](QPrintDialog *dialog) { dialog->reject(); });
    EXPECT_TRUE(dialogOnTop) << "the print dialog would open under the popups";
    EXPECT_EQ(dialogTitle, QStringLiteral("Print Jumper Sheet"));
    EXPECT_TRUE(boxes.Shown.isEmpty());
    if (!printed.isEmpty()) {
        QTest::qWait(200);
        EXPECT_TRUE(QDir(printed).entryList(QDir::Files).isEmpty());
    }
}

// Printing to a file, as the dialog's "Print to File" does: the printer's
// paper and margins lay the page out, and its colour mode decides whether
// anything on it has a hue.
TEST_F(PrintJumperSheet, TheChosenPaperMarginsAndColourModeLayThePageOut)
{
    SetTheCard(form.get());
    const TJumperSheet sheet = form->JumperSheet();
    const struct {
        const char *Name;
        QPageSize::PageSizeId Paper;
        qreal Margin; // points, set on every side
        QPrinter::ColorMode Mode;
        QSizeF Points; // the paper, upright
    } rows[] = {
        {"letter", QPageSize::Letter, 0, QPrinter::Color, {612, 792}},
        {"a4-wide-margins", QPageSize::A4, 90, QPrinter::Color, {595, 842}},
        {"a5-grey", QPageSize::A5, 0, QPrinter::GrayScale, {420, 595}},
    };
    for (const auto &row : rows) {
        const QString file = dir.filePath(QStringLiteral("%1.pdf").arg(QLatin1String(row.Name)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(row.Paper));
        printer.setPageMargins(QMarginsF(row.Margin, row.Margin, row.Margin, row.Margin), QPageLayout::Point);
        printer.setColorMode(row.Mode);
        ::PrintJumperSheet(sheet, printer);

        const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
        const QRegularExpressionMatch m = size.match(PdfTool(QStringLiteral("pdfinfo"), file));
        ASSERT_TRUE(m.hasMatch()) << row.Name;
        EXPECT_NEAR(m.captured(1).toDouble(), row.Points.width(), 1) << row.Name;
        EXPECT_NEAR(m.captured(2).toDouble(), row.Points.height(), 1) << row.Name;
        // Every word within the wider of the sheet's half inch and the set
        // margin.
        const qreal margin = std::max<qreal>(SheetMargin, row.Margin) - 0.5;
        const QList<TPdfWord> words = PdfWords(file);
        ASSERT_GT(words.size(), 100) << row.Name;
        for (const TPdfWord &word : words) {
            EXPECT_GE(word.Box.left(), margin) << row.Name << " " << word.Text.toStdString();
            EXPECT_LE(word.Box.right(), row.Points.width() - margin) << row.Name << " " << word.Text.toStdString();
            EXPECT_GE(word.Box.top(), margin) << row.Name << " " << word.Text.toStdString();
            EXPECT_LE(word.Box.bottom(), row.Points.height() - margin) << row.Name << " " << word.Text.toStdString();
        }
        // The photograph and the rings are in colour, unless grey is asked.
        const QImage page = PdfPage(file, 36);
        ASSERT_FALSE(page.isNull()) << row.Name;
        int hued = 0;
        for (int y = 0; y < page.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
            for (int x = 0; x < page.width(); ++x)
                hued += std::max({qRed(line[x]), qGreen(line[x]), qBlue(line[x])}) -
                            std::min({qRed(line[x]), qGreen(line[x]), qBlue(line[x])}) > 24;
        }
        if (row.Mode == QPrinter::GrayScale)
            EXPECT_EQ(hued, 0) << row.Name;
        else
            EXPECT_GT(hued, 100) << row.Name;
    }
}

// The page on the printer's paper reads as the saved page, word for word.
TEST_F(PrintJumperSheet, ThePrintedPageReadsAsTheSavedOne)
{
    if (!haveServer())
        GTEST_SKIP() << "no print server: run through with-a-print-server.sh";
    // The saved sheet on the printer's paper, A4, so that the two pages are
    // laid out alike.
    const TEnvironment paper("PAPERSIZE", "a4"), paperLocale("LC_PAPER", nullptr), all("LC_ALL", nullptr),
        language("LANG", "C");
    SetTheCard(form.get());
    const QString saved = dir.filePath(QStringLiteral("saved.pdf"));
    WriteJumperSheet(form->JumperSheet(), saved);

    print([](QPrintDialog *dialog) { printOn(dialog, fromEnvironment("SETTINGS_TEST_PRINTER")); }, true);
    EXPECT_TRUE(boxes.Shown.isEmpty()) << boxes.Shown.value(0).Text.toStdString();

    // The PDF printer writes its file once the print service has run the
    // job through its filters.
    const QDir out(fromEnvironment("SETTINGS_TEST_PRINTED"));
    QString printed;
    const auto done = [&] {
        for (const QString &name : out.entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            if (!PdfTool(QStringLiteral("pdfinfo"), out.filePath(name)).isEmpty()) {
                printed = out.filePath(name);
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(done, 180000)) << "nothing printed into " << out.path().toStdString();

    EXPECT_EQ(words(PdfText(printed)), words(PdfText(saved)));
    const QRegularExpression size(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const QRegularExpressionMatch printedSize = size.match(PdfTool(QStringLiteral("pdfinfo"), printed));
    ASSERT_TRUE(printedSize.hasMatch());
    EXPECT_NEAR(printedSize.captured(1).toDouble(), 595, 1);
    EXPECT_NEAR(printedSize.captured(2).toDouble(), 842, 1);
    EXPECT_EQ(PdfTool(QStringLiteral("pdfinfo"), printed).count(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))),
              1);
}

TEST_F(PrintJumperSheet, AStoppedQueueIsReportedWithThePrintersNameAndReason)
{
    if (!haveServer())
        GTEST_SKIP() << "no print server: run through with-a-print-server.sh";
    const QString stopped = fromEnvironment("SETTINGS_TEST_STOPPED_PRINTER");
    print([&](QPrintDialog *dialog) { printOn(dialog, stopped); });
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text.toStdString(),
              QStringLiteral("The jumper sheet was not printed on \"%1\": it is stopped: paper jam in tray 2")
                  .arg(stopped)
                  .toStdString());
    EXPECT_EQ(boxes.Shown[0].Caption, QStringLiteral("Print Jumper Sheet"));
}

// A printer that looks ready and refuses the job itself as it comes (over
// its quota): the print service's own reason, never a silent success.
TEST_F(PrintJumperSheet, AJobThePrinterRefusesIsReportedWithTheSystemsReason)
{
    if (!haveServer())
        GTEST_SKIP() << "no print server: run through with-a-print-server.sh";
    const QString forbidden = fromEnvironment("SETTINGS_TEST_FORBIDDEN_PRINTER");
    print([&](QPrintDialog *dialog) { printOn(dialog, forbidden); });
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text.toStdString(),
              QStringLiteral("The jumper sheet was not printed on \"%1\": Quota limit reached.").arg(forbidden).toStdString());
}

} // namespace
