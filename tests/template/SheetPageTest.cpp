// SPDX-License-Identifier: MIT
// The saved page as a technician reads it: in order, each setting said once
// in the card's own words, legible in print.
#include "CardSettings.h"
#include "CreateMainForm.h"
#include "PdfTools.h"
#include "JumperSheet/JumperSheet.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Each test gets its own temporary folder, a shown form, and the settings panels shown;
// ASSERT_NO_FATAL_FAILURE stops SetUp if the form fails to show.
class SheetPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
        ShowSettingsPanels(form.get());
    }

    // Writes the sheet for the form's current state; calls with the default name overwrite the
    // same file.
    QString save(const char *name = "sheet.pdf")
    {
        const QString file = dir.filePath(QLatin1String(name));
        WriteJumperSheet(form->JumperSheet(), file);
        return file;
    }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
};

TEST_F(SheetPage, ReadsInPageOrderAndSaysEachSettingOnceInTheCardsWords)
{
    // SetTheCard sets the state that the expected text below describes.
    SetTheCard(form.get());
    const QString file = save();
    const QString text = PdfText(file, QStringLiteral("-raw"));
    // The card's name first, then each part in the order of the page.
    const QStringList inOrder{
        QStringLiteral("QX-7720 Series\nJumper settings\n"),
        QStringLiteral("Legend"),
        QStringLiteral("1 Base Address \u2014 JP1"),
        QStringLiteral("Base address 2A0h (I/O 2A0h\u20132A7h)"),
        QStringLiteral("JP1 ADDRESS, ON=0"),
        QStringLiteral("Install: A3, A4, A6, A8 \u2014 remove the others"),
        QStringLiteral("2 IRQ \u2014 JP2"),
        QStringLiteral("Install: IRQ 7 \u2014 remove the others"),
        QStringLiteral("3 Filters \u2014 JP3, JP4"),
        QStringLiteral("JP3 (FILTER 0), positions 1\u201312 = Filter 0\u201311. Install: Filter 0, 5 \u2014 remove the others"),
        QStringLiteral("JP4 (FILTER 1), positions 1\u201312 = Filter 12\u201323. Install: Filter 23 \u2014 remove the others"),
        QStringLiteral("Port 0 Header: This header has the pins for Port 0."),
        QStringLiteral("Port 1 Header: This header has the pins for Port 1."),
        QStringLiteral("For your records"),
        QStringLiteral("Made with QX-7720 Settings 1.0"),
        QStringLiteral("Computer"),
        QStringLiteral("Card serial number"),
        QStringLiteral("Set by"),
    };
    EXPECT_TRUE(text.startsWith(inOrder.first())) << text.toStdString();
    // Each part is searched for from the end of the last part found, so the parts must appear in
    // this order. A missing part leaves from unchanged, so later parts are still checked.
    qsizetype from = 0;
    for (const QString &part : inOrder) {
        const qsizetype at = text.indexOf(part, from);
        // indexOf gives -1 for a missing part, which fails this check.
        EXPECT_GE(at, from) << part.toStdString() << " after character " << from << " of\n" << text.toStdString();
        if (at >= 0)
            from = at + part.size();
    }
    // The legend once; no jumper's state said in words beside its drawing.
    EXPECT_EQ(text.count(QStringLiteral("Installed")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Removed")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral(" removed,")));

    // The metadata is checked with regular expressions; \s+ allows any padding between a field and
    // its value.
    const QString info = PdfTool(QStringLiteral("pdfinfo"), file);
    for (const char *line : {"Title:\\s+QX-7720 Series jumper settings\\n", "Author:\\s+QX-7720 Settings 1.0\\n",
                             "Subject:\\s+How to set the jumpers of the QX-7720 Series: 2A0, IRQ7\\n",
                             "Pages:\\s+1\\n"})
        EXPECT_TRUE(info.contains(QRegularExpression(QLatin1String(line)))) << line << " in " << info.toStdString();
}

// The address the jumpers set leads; a typed value they cannot set is
// said after it.
TEST_F(SheetPage, TheBaseAddressIsWrittenAsAnEngineerWritesIt)
{
    // The expected addresses are the typed ones with the low three bits cleared, e.g. 2A5h gives
    // 2A0h and 3FFh gives 3F8h, and the range spans eight ports; a leading zero, as in 0300, is
    // dropped.
    const struct {
        const char *typed, *said;
    } rows[] = {
        {"2A0", "Base address 2A0h (I/O 2A0h\u20132A7h)"},
        {"0300", "Base address 300h (I/O 300h\u2013307h)"},
        {"2a5", "Base address 2A0h (I/O 2A0h\u20132A7h); 2A5h was typed, which the jumpers cannot set"},
        {"3FF", "Base address 3F8h (I/O 3F8h\u20133FFh); 3FFh was typed, which the jumpers cannot set"},
    };
    auto *edit = form->findChild<TEdit *>(QStringLiteral("BaseEdit"));
    for (const auto &row : rows) {
        // The sheet is built just after setText, so it must reflect the new text with no event
        // loop in between.
        edit->setText(QLatin1String(row.typed));
        const TJumperSheet sheet = form->JumperSheet();
        ASSERT_FALSE(sheet.Groups.isEmpty());
        // Only the first group's values are compared.
        EXPECT_EQ(sheet.Groups[0].Values, QStringList{QString::fromUtf8(row.said)}) << row.typed;
    }
}

// The height pdftotext gives a word set at 9 points in the sheet's face.
qreal ninePointHeight(const QString &folder)
{
    const QString file = folder + QStringLiteral("/nine.pdf");
    {
        // At 72 dpi one device unit is one point, so the fonts from SheetFont(9) are set at
        // exactly 9 points.
        QPdfWriter writer(file);
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setFont(QFont(SheetFont(9), &writer));
        painter.drawText(QPointF(100, 100), QStringLiteral("Regular"));
        painter.setFont(QFont(SheetFont(9, true), &writer));
        painter.drawText(QPointF(100, 200), QStringLiteral("Bold"));
    }
    // Starts above any real height; the smaller of the regular and bold heights becomes the limit.
    qreal least = 100;
    for (const TPdfWord &word : PdfWords(file))
        least = std::min(least, word.Box.height());
    return least;
}

// No text under 9 points on A4 or Letter, whatever is set: the page never
// shrinks to fit.
TEST_F(SheetPage, NoTextIsSmallerThanNinePointsOnAnyPaper)
{
    const qreal nine = ninePointHeight(dir.path());
    // Guards against a reference measurement so small that any text would pass.
    ASSERT_GT(nine, 5);
    const TEnvironment language("LANG", "C"), paperLocale("LC_PAPER", nullptr), all("LC_ALL", nullptr);
    for (const char *paper : {"a4", "letter"}) {
        const TEnvironment size("PAPERSIZE", paper);
        // Each paper is checked with every jumper first open, then closed.
        for (bool closed : {false, true}) {
            for (TTwoJumper *j : form->findChildren<TTwoJumper *>())
                j->setClosed(closed);
            const QList<TPdfWord> words = PdfWords(save());
            // More than 100 words guards against an empty or broken extraction passing the loop
            // with nothing checked.
            ASSERT_GT(words.size(), 100) << paper;
            // The 0.01 margin absorbs rounding in the reported box heights.
            for (const TPdfWord &word : words)
                EXPECT_GE(word.Box.height(), nine - 0.01)
                    << paper << ", closed " << closed << ": \"" << word.Text.toStdString() << "\"";
        }
    }
}

} // namespace
