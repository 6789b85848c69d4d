// SPDX-License-Identifier: MIT
#pragma once

#include <QPageSize>

// The paper the user prints on, as Debian's programs find it: the paper
// of the LC_PAPER locale (LC_ALL, LC_PAPER, LANG), else where the locale
// says nothing (C or POSIX), libpaper's setting (PAPERSIZE, the file named
// by PAPERCONF, /etc/papersize), else A4. Read afresh on each call.
QPageSize UsersPaperSize();
