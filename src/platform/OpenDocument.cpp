#include "platform/OpenDocument.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

class TDesktopOpener : public IDocumentOpener
{
public:
    bool open(const QString &fileName) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName)); }
};

TDesktopOpener desktopOpener;
IDocumentOpener *current = &desktopOpener;

} // namespace

bool OpenDocument(const QString &fileName)
{
    return current->open(fileName);
}

IDocumentOpener *SetDocumentOpener(IDocumentOpener *opener)
{
    IDocumentOpener *previous = current;
    current = opener ? opener : &desktopOpener;
    return previous;
}
