// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

// The control words the rich-text reader acts on.
namespace Rtf {

enum class TKeyword {
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Color,
    Font,
    Plain,
    Par,
    Pard,
    Align,
    Char,
    DefaultFont,
    Ansi,
    AnsiCodePage,
    Unicode,
    UnicodeSkip,
    FontTable,
    ColorTable,
    Red,
    Green,
    Blue,
    FontFamily,
    FontPitch,
    Binary,
    SkipDestination,
};

struct TKeywordEntry
{
    std::string_view name;
    TKeyword keyword;
    int value = 0;
};

// The entry of a control word, or nullptr for one the reader passes over.
const TKeywordEntry *findKeyword(std::string_view name);

} // namespace Rtf
