// SPDX-License-Identifier: MIT
#include "platform/page/ListFile.h"

#include "platform/page/PageError.h"
#include "platform/page/PageLimits.h"

QList<TListLine> ReadListLines(const QString &text, const QString &sourceName)
{
    if (text.size() > PageReading::MaxPageSize)
        throw EPageError(
            QStringLiteral("%1: The list is longer than %2 characters").arg(sourceName).arg(PageReading::MaxPageSize));
    // CR LF, CR and LF each end a line. Walked by hand: a regular
    // expression would load its engine at start-up for this alone.
    QList<TListLine> items;
    int number = 1;
    const auto take = [&](qsizetype from, qsizetype to) {
        const QString line = text.sliced(from, to - from).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            items.append({line, number});
        ++number;
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        take(start, i);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    take(start, text.size());
    return items;
}

void FailListLine(const QString &sourceName, const TListLine &line, const QString &why)
{
    throw EPageError(QStringLiteral("%1(%2): %3").arg(sourceName).arg(line.Number).arg(why));
}
