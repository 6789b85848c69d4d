// SPDX-License-Identifier: MIT
#include "platform/SaveFileDialog.h"

#include "platform/Seam.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

namespace {

class TQtSaveFileDialogs : public ISaveFileDialogs
{
public:
    QString getSaveFileName(QWidget *parent, const TSaveFileRequest &r, QString &chosenFilter) override
    {
        // The dialog opens on Directory joined with FileName, so the suggested name is
        // preselected; Filter's ";;"-separated kinds become its choices.
        QFileDialog dialog(parent, r.Caption, QDir(r.Directory).filePath(r.FileName), r.Filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Above the popups, which stay on top, with the question it asks.
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
        // The extension added to a bare name follows the kind chosen.
        dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
        // Keeps the default suffix in step with the kind chosen: with "PDF (*.pdf);;PNG (*.png)",
        // switching to PNG turns a bare "card" into "card.png".
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog](const QString &filter) { dialog.setDefaultSuffix(FilterSuffix(filter)); });
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        chosenFilter = dialog.selectedNameFilter();
        return dialog.selectedFiles().value(0);
    }
};

TQtSaveFileDialogs qtDialogs;
TSeam<ISaveFileDialogs> current(qtDialogs);

} // namespace

QString FilterSuffix(const QString &filter)
{
    // Only the first "*.ext" counts: "Images (*.png *.jpg)" gives "png", while "*" or "*.*" match
    // nothing and give no suffix.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filter).captured(1);
}

QString GetSaveFileName(QWidget *parent, const TSaveFileRequest &request, QString *chosenFilter)
{
    QString chosen;
    const QString fileName = current->getSaveFileName(parent, request, chosen);
    // When the implementation leaves chosen untouched, as the Qt one does on cancel, a given
    // chosenFilter is set to an empty text.
    if (chosenFilter)
        *chosenFilter = chosen;
    return fileName;
}

ISaveFileDialogs *SetSaveFileDialogs(ISaveFileDialogs *dialogs)
{
    return current.Replace(dialogs);
}
