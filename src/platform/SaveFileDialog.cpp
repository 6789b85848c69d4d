#include "platform/SaveFileDialog.h"

#include "platform/Seam.h"

#include <QDir>
#include <QFileDialog>

namespace {

class TQtSaveFileDialogs : public ISaveFileDialogs
{
public:
    QString getSaveFileName(QWidget *parent, const TSaveFileRequest &r) override
    {
        QFileDialog dialog(parent, r.Caption, QDir(r.Directory).filePath(r.FileName), r.Filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(r.DefaultSuffix);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        return dialog.selectedFiles().value(0);
    }
};

TQtSaveFileDialogs qtDialogs;
TSeam<ISaveFileDialogs> current(qtDialogs);

} // namespace

QString GetSaveFileName(QWidget *parent, const TSaveFileRequest &request)
{
    return current->getSaveFileName(parent, request);
}

ISaveFileDialogs *SetSaveFileDialogs(ISaveFileDialogs *dialogs)
{
    return current.Replace(dialogs);
}
