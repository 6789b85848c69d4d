/*
 * Reads a page description from a file or from text, parses it into a node tree and builds its
 * components under a root object. The classes a page may name are registered beforehand, each with
 * the meta-object and factory the builder uses. Load only opens and decodes the file, then hands
 * its name and directory to LoadFromText, which parses first and builds only after the whole
 * document has parsed.
 */
#include "platform/PageReader.h"

#include "platform/Component.h"
#include "platform/Form.h"
#include "platform/PageBuilder.h"
#include "platform/PageSyntax.h"

#include <QFile>
#include <QFileInfo>

void TPageReader::RegisterClass(const QMetaObject &metaObject, TFactory factory)
{
    // Keyed by the class name in lower case, so the key for a TMemo class is "tmemo".
    PageReading::PageClasses().insert(QString::fromLatin1(metaObject.className()).toLower(), {&metaObject, std::move(factory)});
}

QWidget *TPageReader::widgetParent(QObject *parent)
{
    // A form's child controls go into its client area, not onto the form widget itself; any other
    // widget parent is used as is, and a non-widget parent gives nullptr.
    if (auto *form = qobject_cast<TForm *>(parent))
        return form->ClientArea();
    return qobject_cast<QWidget *>(parent);
}

void TPageReader::Load(QObject *root, const QString &fileName)
{
    QFile file(fileName);
    // An unreadable file is a page error like any other, so callers catch one kind of exception.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EPageError(QStringLiteral("Cannot read the page description '%1'").arg(fileName).toStdString());
    const QFileInfo info(fileName);
    // The text is decoded as UTF-8; the bare file name and its directory go on to the parser and
    // builder.
    LoadFromText(root, QString::fromUtf8(file.readAll()), info.fileName(), info.path());
}

void TPageReader::LoadFromText(QObject *root, const QString &text, const QString &sourceName, const QString &baseDir)
{
    PageReading::Parser parser(text, sourceName);
    std::unique_ptr<PageReading::Node> document = parser.parseDocument();
    PageReading::BuildPage(parser, root, baseDir, *document);
}

QObject *TPageReader::FindComponent(QObject *root, const QString &name)
{
    return ::FindComponent(root, name);
}
