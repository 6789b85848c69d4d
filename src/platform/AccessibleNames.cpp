// SPDX-License-Identifier: MIT
#include "platform/AccessibleNames.h"

#include "platform/Component.h"
#include "platform/page/PageLimits.h"
#include "platform/page/PageReader.h"

#include <QRegularExpression>
#include <QWidget>

void LoadAccessibleNamesFromText(QObject *root, const QString &text, const QString &sourceName)
{
    if (text.size() > PageReading::MaxPageSize)
        throw EPageError(
            QStringLiteral("%1: The list is longer than %2 characters").arg(sourceName).arg(PageReading::MaxPageSize));
    // Lines end as a page's do: CR LF, LF or CR alone.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const auto fail = [&](const QString &why) {
            throw EPageError(QStringLiteral("%1(%2): %3").arg(sourceName).arg(i + 1).arg(why));
        };
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            fail(QStringLiteral("expected 'Component = Name', found '%1'").arg(line));
        const QString component = line.left(equals).trimmed();
        const QString name = line.mid(equals + 1).trimmed();
        if (component.isEmpty() || name.isEmpty())
            fail(QStringLiteral("expected 'Component = Name', found '%1'").arg(line));
        QObject *found = FindComponent(root, component);
        if (!found)
            fail(QStringLiteral("no component named '%1'").arg(component));
        auto *control = qobject_cast<QWidget *>(found);
        if (!control)
            fail(QStringLiteral("'%1' is no control").arg(component));
        control->setAccessibleName(name);
    }
}

void LoadAccessibleNames(QObject *root, const QString &fileName)
{
    LoadAccessibleNamesFromText(root, QString::fromUtf8(TPageReader::ReadFile(fileName, QStringLiteral("names list"))),
                                fileName);
}
