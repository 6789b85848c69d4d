// SPDX-License-Identifier: MIT
#include "platform/page/ListFile.h"

#include "platform/page/PageError.h"
#include "platform/page/PageLimits.h"

#include <QRegularExpression>

QList<TListLine> ReadListLines(const QString &text, const QString &sourceName)
{
    if (text.size() > PageReading::MaxPageSize)
        throw EPageError(
            QStringLiteral("%1: The list is longer than %2 characters").arg(sourceName).arg(PageReading::MaxPageSize));
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineEnd);
    QList<TListLine> items;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            items.append({line, int(i + 1)});
    }
    return items;
}

void FailListLine(const QString &sourceName, const TListLine &line, const QString &why)
{
    throw EPageError(QStringLiteral("%1(%2): %3").arg(sourceName).arg(line.Number).arg(why));
}
