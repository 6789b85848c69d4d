// SPDX-License-Identifier: MIT
#pragma once

// How large a page and the values in it may be. A real page is some 15 KB
// with a few dozen components on a screen-sized window; the limits lie far
// above that and keep a damaged or hostile page from exhausting memory,
// the stack or the integer arithmetic of the controls. Shared by the
// reader's own files and the list of names beside the page.

#include <QtGlobal>

#include <optional>

struct QMetaObject;

namespace PageReading {

constexpr qint64 MaxPageSize = 1024 * 1024;
constexpr qsizetype MaxStringLength = 8192;
constexpr int MaxNesting = 64;
// Data files sit beside the description; anything larger than this is no
// photograph of a card.
constexpr qint64 MaxDataFileSize = 16 * 1024 * 1024;

struct Range
{
    qint64 min;
    qint64 max;
};

// The values a screen can use for the property of that name declared by
// that class: coordinates, sizes and font sizes; nothing for any other
// property (a Tag takes any number of its type).
std::optional<Range> ScreenRange(const QMetaObject *declaring, const char *property);

} // namespace PageReading
