// SPDX-License-Identifier: MIT
#include "platform/Paper.h"

#include <QFile>
#include <QRegularExpression>
#include <QSizeF>

#include <cstdint>

#include <langinfo.h>
#include <locale.h>

namespace {

// A libpaper name ("a4", "letter") as a page size; invalid if unknown.
QPageSize named(QString name)
{
    // Case and surrounding spaces are ignored: " A4 " matches "a4".
    name = name.trimmed().toLower();
    static const struct {
        const char *name;
        QPageSize::PageSizeId id;
    } known[] = {
        {"a3", QPageSize::A3},         {"a4", QPageSize::A4},   {"a5", QPageSize::A5},
        {"b5", QPageSize::B5},         {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal},
        {"executive", QPageSize::Executive}, {"tabloid", QPageSize::Tabloid},
    };
    for (const auto &paper : known) {
        if (name == QLatin1String(paper.name))
            return QPageSize(paper.id);
    }
    // An invalid size for an unknown name makes the caller try its next source.
    return {};
}

#ifdef __GLIBC__
QPageSize fromLocale()
{
    // The empty name takes LC_PAPER from the environment, in the order LC_ALL, LC_PAPER, LANG.
    const locale_t paper = newlocale(LC_PAPER_MASK, "", locale_t(0));
    if (paper == locale_t(0))
        return {};
    // The C and POSIX locales name no paper of their own. (The paper items
    // are glibc's; elsewhere the locale says nothing.)
    const QByteArray name = nl_langinfo_l(_NL_LOCALE_NAME(LC_PAPER), paper);
    QPageSize size;
    // Names such as "C.UTF-8" count as the C locale too.
    if (name != "C" && name != "POSIX" && !name.startsWith("C.")) {
        // glibc returns these numbers in the pointer itself; they are read as millimetres.
        const auto width = int(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
        const auto height = int(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, paper)));
        // FuzzyMatch lets a size close to a standard one, such as 210 by 297 mm, become that
        // standard size.
        if (width > 0 && height > 0)
            size = QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    }
    // Freed on every path that created it; the early return above is only taken when creation
    // failed.
    freelocale(paper);
    return size;
}
#else
QPageSize fromLocale()
{
    return {};
}
#endif

QPageSize fromLibpaper()
{
    // PAPERSIZE wins only when it names a known paper; otherwise the file is read.
    if (const QPageSize size = named(qEnvironmentVariable("PAPERSIZE")); size.isValid())
        return size;
    // A PAPERCONF that is set but empty names no file, so opening fails and no paper is found.
    QFile file(qEnvironmentVariableIsSet("PAPERCONF") ? qEnvironmentVariable("PAPERCONF")
                                                      : QStringLiteral("/etc/papersize"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The first word that is not a comment.
    while (!file.atEnd()) {
        // "letter  # US" gives "letter"; a line that is only a comment gives nothing and is
        // skipped.
        const QString line = QString::fromLocal8Bit(file.readLine(256)).section(u'#', 0, 0).trimmed();
        if (!line.isEmpty())
            return named(line.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0));
    }
    return {};
}

} // namespace

QPageSize UsersPaperSize()
{
    if (const QPageSize size = fromLocale(); size.isValid())
        return size;
    if (const QPageSize size = fromLibpaper(); size.isValid())
        return size;
    // A4 is the last resort when neither source names a paper.
    return QPageSize(QPageSize::A4);
}
