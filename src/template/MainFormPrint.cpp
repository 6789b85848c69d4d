// SPDX-License-Identifier: MIT
// The page's print command: the sheet the save writes, on paper.
#include "template/MainForm.h"

#include "JumperSheet/JumperSheetPrint.h"
#include "platform/MessageBox.h"
#include "platform/PrintSystem.h"

#include <QPrinter>

// Prints the page's settings as the jumper sheet, on the printer the user
// chooses in the system's print dialog.
void TMainForm::PrintJumperSheet1Click(QObject *)
{
    const QString caption = QStringLiteral("Print Jumper Sheet");
    const TJumperSheet sheet = JumperSheet();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("%1 jumper settings").arg(sheet.CardName));
    if (!ExecPrintDialog(this, printer, caption))
        return;
    try {
        PrintJumperSheet(sheet, printer);
    } catch (const ESheetError &error) {
        MessageBox(QString::fromStdString(error.what()), caption, TMsgButtons::Ok, TMsgIcon::Error);
    }
}
