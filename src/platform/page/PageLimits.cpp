// SPDX-License-Identifier: MIT
#include "platform/page/PageLimits.h"

#include "platform/Font.h"

#include <QByteArray>
#include <QMetaObject>

#include <initializer_list>

namespace PageReading {

namespace {

// Window systems place windows in 16-bit coordinates; nothing larger can
// be shown, and sums of two such values stay far inside an int.
constexpr Range Coordinate{-32768, 32767};
constexpr Range Size{0, 32767};
// A character taller than any screen is of no use: 1024 pixels, or the
// 768 points that make them at 96 dots per inch. Negative heights count
// the character, positive ones the cell; negative sizes likewise.
constexpr Range FontHeight{-1024, 1024};
constexpr Range FontSize{-768, 768};

bool named(const char *property, const char *name)
{
    return qstricmp(property, name) == 0;
}

bool namedAny(const char *property, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        if (named(property, name))
            return true;
    }
    return false;
}

} // namespace

std::optional<Range> ScreenRange(const QMetaObject *declaring, const char *property)
{
    if (declaring->inherits(&TFont::staticMetaObject)) {
        if (named(property, "Height"))
            return FontHeight;
        if (named(property, "Size"))
            return FontSize;
        return std::nullopt;
    }
    if (namedAny(property, {"Left", "Top"}))
        return Coordinate;
    if (namedAny(property, {"Width", "Height", "ClientWidth", "ClientHeight", "MinWidth", "MinHeight", "MaxWidth",
                            "MaxHeight", "MemoHeight", "ItemHeight", "BevelWidth", "BorderWidth", "TextHeight"}))
        return Size;
    return std::nullopt;
}

} // namespace PageReading
