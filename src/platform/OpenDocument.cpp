#include "platform/OpenDocument.h"

#include "platform/Seam.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class TDesktopOpener : public IDocumentOpener
{
public:
    bool open(const QString &fileName) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)); }
};

TDesktopOpener desktopOpener;
TSeam<IDocumentOpener> current(desktopOpener);

} // namespace

bool OpenDocument(const QString &fileName)
{
    return current->open(fileName);
}

IDocumentOpener *SetDocumentOpener(IDocumentOpener *opener)
{
    return current.Replace(opener);
}
