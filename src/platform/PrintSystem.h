// SPDX-License-Identifier: MIT
// The system's printing: its print dialog, and what its print service (CUPS)
// says of a printer and of the job last handed to it.
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// Shows the system's print dialog for printer, titled caption, above the
// popups as the save dialog is; false when the user cancelled.
bool ExecPrintDialog(QWidget *parent, QPrinter &printer, const QString &caption);

// The printers the system offers, and its default one ("" when none).
QStringList PrinterNames();
QString DefaultPrinterName();

// Why the print service would not print on the named printer now ("it is
// stopped: paper jam"), or an empty text when it would, or cannot say (a
// system without CUPS).
QString PrinterRefusal(const QString &printerName);

// The print service's reason when its last request from this thread
// failed, or an empty text. Qt hands a finished job to CUPS as the printer
// ends, in this thread, and reports no failure of its own: asked right after
// the painter has ended, this is the job's fate.
QString LastPrintRequestRefusal();
