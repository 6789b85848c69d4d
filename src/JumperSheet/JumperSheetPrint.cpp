// SPDX-License-Identifier: MIT
#include "JumperSheet/JumperSheetPrint.h"

#include "platform/PrintSystem.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace {

// Never returns, so no code after a call to it runs. The message names the printer, or the output
// file, and gives the reason.
[[noreturn]] void refused(const QString &printer, const QString &reason)
{
    throw EPrintRefused(
        QStringLiteral("The jumper sheet was not printed on \"%1\": %2").arg(printer, reason).toStdString());
}

// The sheet's margins, widened where the paper's set margins or the
// printer's unprintable edges are wider.
QMarginsF marginsFor(const QPageLayout &layout)
{
    // The margins are read in points from a copy, so the printer's own layout keeps its units. The
    // painter below is scaled to points to match.
    QPageLayout points = layout;
    points.setUnits(QPageLayout::Point);
    const QMarginsF set = points.margins();
    const QMarginsF least = points.minimumMargins();
    // Each side takes the widest of the three. For example, a left margin set to 10 pt with an
    // unprintable edge of 18 pt gives the larger of SheetMargin and 18.
    return {std::max({SheetMargin, set.left(), least.left()}), std::max({SheetMargin, set.top(), least.top()}),
            std::max({SheetMargin, set.right(), least.right()}),
            std::max({SheetMargin, set.bottom(), least.bottom()})};
}

} // namespace

void PrintJumperSheet(const TJumperSheet &sheet, QPrinter &printer)
{
    // A printer of the print service, rather than a file the dialog writes.
    const bool queue = printer.outputFormat() == QPrinter::NativeFormat;
    // When output goes to a file, its path takes the place of the printer name in every refusal
    // message.
    const QString name = queue ? printer.printerName() : printer.outputFileName();
    if (queue) {
        // An empty refusal means the printer takes jobs. The check runs before a painter opens, so
        // a stopped printer starts no job.
        if (const QString refusal = PrinterRefusal(name); !refusal.isEmpty())
            refused(name, refusal);
    }
    printer.setDocName(QStringLiteral("%1 jumper settings").arg(sheet.CardName));
    printer.setCreator(sheet.Program);
    // Both are read in points before drawing starts, so PaintJumperSheet gets the paper size and
    // margins in the same units as the scaled painter.
    const QMarginsF margins = marginsFor(printer.pageLayout());
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size();
    // Drawn from the paper's corner, with the margins above.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        refused(name, QStringLiteral("the printer could not be opened"));
    // The resolution is in dots per inch, and a point is 1/72 inch. At 1200 dpi this gives about
    // 16.67 dots per point, so everything after this line draws in points.
    const qreal dotsPerPoint = printer.resolution() / 72.0;
    painter.scale(dotsPerPoint, dotsPerPoint);
    PaintJumperSheet(painter, sheet, paper, margins);
    if (!painter.end())
        refused(name, QStringLiteral("the page could not be finished"));
    if (queue) {
        // This runs only after end() has handed the page over, because the print service can only
        // refuse a request that was made.
        if (const QString refusal = LastPrintRequestRefusal(); !refusal.isEmpty())
            refused(name, refusal);
    }
}

void PrintJumperSheet(const TJumperSheet &sheet, const QString &printerName)
{
    // An empty name stands for the default printer. If there is no default, the empty result fails
    // the check below.
    const QString name = printerName.isEmpty() ? DefaultPrinterName() : printerName;
    const QStringList names = PrinterNames();
    // A default name that is missing from PrinterNames() is also rejected.
    if (name.isEmpty() || !names.contains(name)) {
        const QString there = names.isEmpty() ? QStringLiteral("this computer has no printer")
                                              : QStringLiteral("the printers are ") + names.join(QLatin1String(", "));
        throw ESheetError((printerName.isEmpty() ? QStringLiteral("There is no default printer; %1").arg(there)
                                                 : QStringLiteral("There is no printer \"%1\"; %2").arg(name, there))
                              .toStdString());
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(name);
    // Sends every print through one path, so the refusal checks and page setup match the dialog's.
    PrintJumperSheet(sheet, printer);
}
