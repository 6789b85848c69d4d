// SPDX-License-Identifier: MIT
#include "platform/page/PageDataFile.h"

#include "platform/page/PageLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PageReading {

namespace {

QString tooLarge()
{
    return QStringLiteral("larger than %1 bytes").arg(MaxDataFileSize);
}

// The size is checked again on what was read: the file may have grown
// since it was looked at.
std::optional<QByteArray> readAll(QFile &file, QString &why)
{
    QByteArray data = ReadBounded(file, MaxDataFileSize);
    if (data.size() > MaxDataFileSize) {
        why = tooLarge();
        return std::nullopt;
    }
    return data;
}

// The program's own resources hold no links, devices or fifos, and cannot
// grow. They are compiled into it and stay where they are while it runs,
// and QResource hands one stored as it is out in place: a copy would hold
// the photograph's bytes twice for the whole run.
std::optional<QByteArray> readResource(const QString &path, QString &why)
{
    const QFileInfo info(path);
    const QResource resource(path);
    if (!info.exists())
        why = QStringLiteral("no such file");
    else if (!info.isFile())
        why = QStringLiteral("not a plain file");
    else if (resource.uncompressedSize() > MaxDataFileSize)
        why = tooLarge();
    if (!why.isEmpty())
        return std::nullopt;
    QByteArray data = resource.uncompressedData();
    if (data.size() != resource.uncompressedSize()) {
        why = QStringLiteral("cannot be unpacked");
        return std::nullopt;
    }
    return data;
}

// Opened without following a link and without waiting for a fifo's
// writer; what was opened is then checked, not the name, so that the file
// cannot be swapped for a link between the check and the read.
std::optional<QByteArray> readFile(const QString &path, QString &why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        why = error == ENOENT ? QStringLiteral("no such file")
            : error == ELOOP  ? QStringLiteral("not a plain file")
                              : qt_error_string(error);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        why = qt_error_string(errno);
    else if (!S_ISREG(status.st_mode))
        why = QStringLiteral("not a plain file");
    else if (status.st_size > MaxDataFileSize)
        why = tooLarge();
    if (!why.isEmpty()) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        why = file.errorString();
        return std::nullopt;
    }
    return readAll(file, why);
}

} // namespace

QByteArray ReadBounded(QFile &file, qint64 limit)
{
    // QIODevice::read(n) reserves n bytes before it reads.
    const qint64 expected = std::clamp<qint64>(file.size() - file.pos(), 0, limit);
    QByteArray data = file.read(expected + 1);
    if (data.size() > expected)
        data += file.read(limit + 1 - data.size());
    return data;
}

std::optional<QByteArray> ReadDataFile(const QString &baseDir, const QString &name, QString &why)
{
    why.clear();
    if (baseDir.isEmpty()) {
        why = QStringLiteral("the description has no directory");
        return std::nullopt;
    }
    const bool plainName = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':')
                        && !name.contains(QLatin1String("..")) && std::none_of(name.cbegin(), name.cend(), [](QChar c) {
                               return c.unicode() < 0x20;
                           });
    if (!plainName) {
        why = QStringLiteral("only a file beside the description can be named");
        return std::nullopt;
    }
    const QString path = QDir(baseDir).filePath(name);
    return baseDir.startsWith(u':') ? readResource(path, why) : readFile(path, why);
}

} // namespace PageReading
