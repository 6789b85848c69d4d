// SPDX-License-Identifier: MIT
#include "platform/AccessibleNames.h"

#include "platform/Component.h"
#include "platform/page/ListFile.h"
#include "platform/page/PageReader.h"

#include <QWidget>

void LoadAccessibleNamesFromText(QObject *root, const QString &text, const QString &sourceName)
{
    for (const TListLine &item : ReadListLines(text, sourceName)) {
        const QString &line = item.Text;
        const auto fail = [&](const QString &why) { FailListLine(sourceName, item, why); };
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // With no '=' in the line, equals is -1: left(-1) and mid(0) both give the whole line, and
        // the test below catches it. For "OkButton = Confirm", equals is 9, giving "OkButton" and
        // "Confirm".
        const QString component = line.left(equals).trimmed();
        const QString name = line.mid(equals + 1).trimmed();
        // A missing '=', an empty component name or an empty name each fail the line.
        if (equals < 0 || component.isEmpty() || name.isEmpty())
            fail(QStringLiteral("expected 'Component = Name', found '%1'").arg(line));
        QObject *found = FindComponent(root, component);
        if (!found)
            fail(QStringLiteral("no component named '%1'").arg(component));
        // Only widgets can carry an accessible name; any other QObject found by that name fails.
        auto *control = qobject_cast<QWidget *>(found);
        if (!control)
            fail(QStringLiteral("'%1' is no control").arg(component));
        control->setAccessibleName(name);
    }
}

void LoadAccessibleNames(QObject *root, const QString &fileName)
{
    // The file is read as UTF-8, and errors name it by its file name.
    LoadAccessibleNamesFromText(root, QString::fromUtf8(TPageReader::ReadFile(fileName, QStringLiteral("names list"))),
                                fileName);
}
