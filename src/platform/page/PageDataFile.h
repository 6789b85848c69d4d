// SPDX-License-Identifier: MIT
#pragma once

// Reads a data file that a page names (a photograph). Shared by the
// reader's own files only.

#include <QByteArray>
#include <QString>

#include <optional>

namespace PageReading {

// The contents of the file name beside the description in baseDir, or
// nothing with why set. Only a bare file name may be given, and only a
// regular file of at most MaxDataFileSize bytes is read: never a link (it
// may lead anywhere on the machine), a device, a fifo or a folder.
std::optional<QByteArray> ReadDataFile(const QString &baseDir, const QString &name, QString &why);

} // namespace PageReading
