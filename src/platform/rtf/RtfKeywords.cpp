// SPDX-License-Identifier: MIT
#include "platform/rtf/RtfKeywords.h"

#include <QFont>

#include <algorithm>
#include <iterator>

namespace Rtf {

namespace {

// Sorted by name for the binary search.
constexpr TKeywordEntry kKeywords[] = {
    {"ansi", TKeyword::Ansi},
    {"ansicpg", TKeyword::AnsiCodePage},
    {"author", TKeyword::SkipDestination},
    {"b", TKeyword::Bold},
    {"bin", TKeyword::Binary},
    {"blue", TKeyword::Blue},
    {"bullet", TKeyword::Char, 0x2022},
    {"buptim", TKeyword::SkipDestination},
    {"cell", TKeyword::Char, '\t'},
    {"cf", TKeyword::Color},
    {"colortbl", TKeyword::ColorTable},
    {"comment", TKeyword::SkipDestination},
    {"company", TKeyword::SkipDestination},
    {"creatim", TKeyword::SkipDestination},
    {"deff", TKeyword::DefaultFont},
    {"doccomm", TKeyword::SkipDestination},
    {"emdash", TKeyword::Char, 0x2014},
    {"emspace", TKeyword::Char, 0x2003},
    {"endash", TKeyword::Char, 0x2013},
    {"enspace", TKeyword::Char, 0x2002},
    {"f", TKeyword::Font},
    {"fbidi", TKeyword::FontFamily, QFont::AnyStyle},
    {"fdecor", TKeyword::FontFamily, QFont::Decorative},
    {"filetbl", TKeyword::SkipDestination},
    {"fldinst", TKeyword::SkipDestination},
    {"fmodern", TKeyword::FontFamily, QFont::TypeWriter},
    {"fnil", TKeyword::FontFamily, QFont::AnyStyle},
    {"fonttbl", TKeyword::FontTable},
    {"footer", TKeyword::SkipDestination},
    {"footerf", TKeyword::SkipDestination},
    {"footerl", TKeyword::SkipDestination},
    {"footerr", TKeyword::SkipDestination},
    {"footnote", TKeyword::SkipDestination},
    {"fprq", TKeyword::FontPitch},
    {"froman", TKeyword::FontFamily, QFont::Serif},
    {"fs", TKeyword::FontSize},
    {"fscript", TKeyword::FontFamily, QFont::Cursive},
    {"fswiss", TKeyword::FontFamily, QFont::SansSerif},
    {"ftech", TKeyword::FontFamily, QFont::AnyStyle},
    {"ftncn", TKeyword::SkipDestination},
    {"ftnsep", TKeyword::SkipDestination},
    {"ftnsepc", TKeyword::SkipDestination},
    {"green", TKeyword::Green},
    {"header", TKeyword::SkipDestination},
    {"headerf", TKeyword::SkipDestination},
    {"headerl", TKeyword::SkipDestination},
    {"headerr", TKeyword::SkipDestination},
    {"i", TKeyword::Italic},
    {"info", TKeyword::SkipDestination},
    {"keywords", TKeyword::SkipDestination},
    {"ldblquote", TKeyword::Char, 0x201C},
    {"line", TKeyword::Char, 0x2028},
    {"lquote", TKeyword::Char, 0x2018},
    {"ltrmark", TKeyword::Char, 0x200E},
    {"object", TKeyword::SkipDestination},
    {"operator", TKeyword::SkipDestination},
    {"page", TKeyword::Par},
    {"par", TKeyword::Par},
    {"pard", TKeyword::Pard},
    {"pict", TKeyword::SkipDestination},
    {"plain", TKeyword::Plain},
    {"printim", TKeyword::SkipDestination},
    {"qc", TKeyword::Align, Qt::AlignHCenter},
    {"qj", TKeyword::Align, Qt::AlignJustify},
    {"ql", TKeyword::Align, Qt::AlignLeft},
    {"qmspace", TKeyword::Char, 0x2005},
    {"qr", TKeyword::Align, Qt::AlignRight},
    {"rdblquote", TKeyword::Char, 0x201D},
    {"red", TKeyword::Red},
    {"revtim", TKeyword::SkipDestination},
    {"row", TKeyword::Par},
    {"rquote", TKeyword::Char, 0x2019},
    {"rtlmark", TKeyword::Char, 0x200F},
    {"rxe", TKeyword::SkipDestination},
    {"sect", TKeyword::Par},
    {"shp", TKeyword::SkipDestination},
    {"strike", TKeyword::Strike},
    {"stylesheet", TKeyword::SkipDestination},
    {"subject", TKeyword::SkipDestination},
    {"tab", TKeyword::Char, '\t'},
    {"tc", TKeyword::SkipDestination},
    {"template", TKeyword::SkipDestination},
    {"title", TKeyword::SkipDestination},
    {"txe", TKeyword::SkipDestination},
    {"u", TKeyword::Unicode},
    {"uc", TKeyword::UnicodeSkip},
    {"ul", TKeyword::Underline},
    {"ulnone", TKeyword::UnderlineNone},
    {"xe", TKeyword::SkipDestination},
    {"zwj", TKeyword::Char, 0x200D},
    {"zwnj", TKeyword::Char, 0x200C},
};

// Checks the order when compiling, so an entry added out of place stops the build instead of
// making the search below miss names. The order is that of std::string_view, byte by byte with
// shorter prefixes first: "f" comes before "fbidi", and "footer" before "footerf".
static_assert(std::is_sorted(std::begin(kKeywords), std::end(kKeywords),
                             [](const TKeywordEntry &a, const TKeywordEntry &b) { return a.name < b.name; }));

} // namespace

// The match is exact and case-sensitive, so "B" finds nothing while "b" finds bold. The pointer is
// into a static table and stays valid for the whole run; value holds the entry's fixed argument,
// such as the character of a Char word, the alignment flag of an Align word or the style hint of a
// FontFamily word.
const TKeywordEntry *findKeyword(std::string_view name)
{
    // lower_bound compares an entry with the bare name, so no TKeywordEntry has to be built for
    // the search; it yields the first entry whose name is not less than the one sought. For "foot"
    // that is "footer", since "fonttbl" sorts before "foot" and "footer" after it.
    const auto *it = std::lower_bound(std::begin(kKeywords), std::end(kKeywords), name,
                                      [](const TKeywordEntry &entry, std::string_view n) { return entry.name < n; });
    // lower_bound only gives a position, so the name must still match: "foot" lands on "footer"
    // and yields nullptr, and a name past "zwnj" such as "zz" lands on the end, which is tested
    // before it is dereferenced.
    return it != std::end(kKeywords) && it->name == name ? it : nullptr;
}

} // namespace Rtf
