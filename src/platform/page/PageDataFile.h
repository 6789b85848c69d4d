// SPDX-License-Identifier: MIT
#pragma once

// Reads a data file that a page names (a photograph). Shared by the
// reader's own files only.

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace PageReading {

// The contents of the file name beside the description in baseDir, or
// nothing with why set. Only a bare file name may be given, and only a
// regular file of at most MaxDataFileSize bytes is read: never a link (it
// may lead anywhere on the machine), a device, a fifo or a folder.
std::optional<QByteArray> ReadDataFile(const QString &baseDir, const QString &name, QString &why);

// What is left of an open file, but no more than limit + 1 bytes: one more
// than allowed tells the caller that the file is too large. Memory is
// taken for what the file holds, not for the limit, unless it grows while
// it is read.
QByteArray ReadBounded(QFile &file, qint64 limit);

} // namespace PageReading
