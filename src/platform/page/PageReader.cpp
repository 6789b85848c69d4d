// SPDX-License-Identifier: MIT
#include "platform/page/PageReader.h"

#include "platform/Component.h"
#include "platform/Form.h"
#include "platform/page/PageBuilder.h"
#include "platform/page/PageDataFile.h"
#include "platform/page/PageLimits.h"
#include "platform/page/PageSyntax.h"

#include <QFile>
#include <QFileInfo>

void TPageReader::RegisterClass(const QMetaObject &metaObject, TFactory factory)
{
    PageReading::PageClasses().insert(QString::fromLatin1(metaObject.className()).toLower(), {&metaObject, std::move(factory)});
}

QWidget *TPageReader::widgetParent(QObject *parent)
{
    if (auto *form = qobject_cast<TForm *>(parent))
        return form->ClientArea();
    return qobject_cast<QWidget *>(parent);
}

// Read as bytes, not as text: text mode would drop a lone CR, which ends a
// line as CR LF and LF do. The size is checked before reading and again on
// what was read, as the file may have grown in between.
QByteArray TPageReader::ReadFile(const QString &fileName, const QString &what)
{
    using PageReading::MaxPageSize;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EPageError(QStringLiteral("Cannot read the %1 '%2': %3").arg(what, fileName, file.errorString()));
    const auto tooLarge = [&] {
        return EPageError(QStringLiteral("%1: The %2 is larger than %3 bytes")
                              .arg(QFileInfo(fileName).fileName(), what)
                              .arg(MaxPageSize));
    };
    if (file.size() > MaxPageSize)
        throw tooLarge();
    QByteArray bytes = PageReading::ReadBounded(file, MaxPageSize);
    if (bytes.size() > MaxPageSize)
        throw tooLarge();
    return bytes;
}

void TPageReader::Load(QObject *root, const QString &fileName)
{
    const QFileInfo info(fileName);
    LoadFromText(root, QString::fromUtf8(ReadFile(fileName, QStringLiteral("description"))), info.fileName(),
                 info.path());
}

void TPageReader::LoadFromText(QObject *root, const QString &text, const QString &sourceName, const QString &baseDir)
{
    using PageReading::MaxPageSize;
    if (text.size() > MaxPageSize)
        throw EPageError(QStringLiteral("%1: The description is longer than %2 characters").arg(sourceName).arg(MaxPageSize));
    PageReading::Parser parser(text, sourceName);
    std::unique_ptr<PageReading::Node> document = parser.parseDocument();
    PageReading::BuildPage(parser, root, baseDir, *document);
}

QObject *TPageReader::FindComponent(QObject *root, const QString &name)
{
    return ::FindComponent(root, name);
}
