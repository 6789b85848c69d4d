// SPDX-License-Identifier: MIT
#include "platform/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

struct Substitute
{
    const char *family;
    QStringList candidates;
};

} // namespace

void RegisterFontSubstitutes()
{
    // Liberation Sans shares Arial's metrics, the nearest to the narrow
    // Windows UI faces; DejaVu Sans descends from Vera, drawn after Verdana.
    const Substitute substitutes[] = {
        {"MS Sans Serif", {"Liberation Sans", "Arial", "DejaVu Sans"}},
        {"Tahoma", {"Liberation Sans", "Arial", "DejaVu Sans"}},
        {"Verdana", {"DejaVu Sans", "Liberation Sans"}},
    };
    // The installed names, looked up once: hasFamily() would ask the
    // system's alias rules for every missing name, which costs start-up
    // time.
    const QStringList installed = QFontDatabase::families();
    const auto has = [&installed](const QString &family) { return installed.contains(family, Qt::CaseInsensitive); };
    for (const Substitute &s : substitutes) {
        const QString family = QString::fromLatin1(s.family);
        if (has(family))
            continue;
        for (const QString &candidate : s.candidates) {
            if (has(candidate)) {
                QFont::insertSubstitution(family, candidate);
                break;
            }
        }
    }
}

QString InstalledFamily(const QString &family)
{
    return QFont::substitute(family);
}
