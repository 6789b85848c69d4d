// SPDX-License-Identifier: MIT
#include "platform/OpenDocument.h"

#include "platform/Seam.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

class TDesktopOpener : public IDocumentOpener
{
public:
    bool open(const QString &fileName) override
    {
        // xdg-open reports a kind of file no program opens only after it has
        // been started on its own; the desktop's list is asked first.
        return DesktopHasProgramFor(fileName) && QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    }
};

TDesktopOpener desktopOpener;
TSeam<IDocumentOpener> current(desktopOpener);

} // namespace

bool DesktopHasProgramFor(const QString &fileName)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                          QMimeDatabase().mimeTypeForFile(fileName).name()});
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit)
        return true;
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

bool OpenDocument(const QString &fileName)
{
    return current->open(fileName);
}

IDocumentOpener *SetDocumentOpener(IDocumentOpener *opener)
{
    return current.Replace(opener);
}
