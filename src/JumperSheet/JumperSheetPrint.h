// SPDX-License-Identifier: MIT
// Printing the jumper sheet: the page the save writes, laid out for the
// printer's paper and margins, and a printer that takes no job said so.
#pragma once

#include "JumperSheet/JumperSheet.h"

class QPrinter;

// A printer that did not take the job, or holds it unprinted: names the
// printer and gives the print service's reason.
class EPrintRefused : public ESheetError
{
public:
    using ESheetError::ESheetError;
};

// Prints the sheet on a printer as the print dialog set it up. Throws
// EPrintRefused for a printer that is stopped, rejects jobs or refused this
// one; ESheetError when the printer or its file cannot be opened.
void PrintJumperSheet(const TJumperSheet &sheet, QPrinter &printer);

// The same on the printer of that name, or the default printer for an
// empty name; ESheetError, naming the printers there are, when there is no
// such printer.
void PrintJumperSheet(const TJumperSheet &sheet, const QString &printerName);
