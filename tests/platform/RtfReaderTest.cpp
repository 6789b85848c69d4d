// SPDX-License-Identifier: MIT
#include "platform/rtf/RtfReader.h"
#include "TestSupport.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <ostream>
#include <random>
#include <string>

namespace {

// The help window's text for a card, piece by piece as the supporter
// assembles it.
QByteArray helpRtf(bool multiPort)
{
    const QByteArray company = "Quilon";
    const QByteArray card = "QX-7720";
    const bool bSeries = true;
    QByteArray rtf;
    // The colour table's four entries become indexes 0 to 3 for \cf below. \fs counts half points,
    // so \fs32 makes the title 16 points and the later \fs24 makes the body 12; \cf0 sits outside
    // every group and colours all text that sets no other colour.
    rtf += R"({\rtf1\ansi\ansicpg1252\deff0\deflang1033{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
           R"({\colortbl\red64\green64\blue64;\red255\green255\blue64;\red64\green64\blue255;\red255\green64\blue64;})"
           R"(\viewkind4\uc1\pard\f0\fs32\cf0)"
           "\r\n"
           R"({\b )";
    rtf += company;
    rtf += " ";
    rtf += card;
    if (bSeries)
        rtf += " Series";
    // The closing brace ends only the bold group, while \fs24 stands outside it and stays in force
    // to the end, which is why every later run, the coloured ones included, is 12 points.
    rtf += R"( Settings Program}\par\par\fs24)"
           "\r\n";
    rtf += R"(This program will help you configure the option jumpers and settings associated with this product. )"
           R"(You should have the product in-hand when first using this program.\par\par)"
           "\r\n";
    // Each coloured label is its own group, so its \cf and \b end at the closing brace and the
    // text after it returns to colour 0, not bold.
    rtf += R"({\cf1\fs24\b Yellow circles} provide information on configuring jumpers and switches.\par\par)"
           "\r\n";
    rtf += R"({\cf2\fs24\b Blue circles} are informational only. They provide information on standard and optional )"
           R"(features of the product family.\par\par)"
           "\r\n";
    rtf += R"({\cf3\fs24\b Red circles} handle calibration and types of configuration that require actually )"
           R"(controlling the hardware device. Run this settings program again once the card is installed. )";
    rtf += R"(Repeat the {\cf1 setup circles} (using the same settings) to configure this program, then perform the )"
           R"({\cf3 calibration circles}.\par\par)"
           "\r\n";
    rtf += R"(Mouse over the highlight circles to see configuration or information popups for {\cf1 setup}, )"
           R"({\cf2 features}, and {\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. )";
    rtf += R"(You can have all or as many of these popups onscreen at the same time as you desire.\par\par)"
           "\r\n";
    // Only the multi-port text gets the note; \emdash is followed by two spaces, the first ending
    // the control word and the second kept as text.
    if (multiPort) {
        rtf += R"({\fs32\b Note:} Make sure to set the jumpers for each option group \emdash  the configuration )"
               R"(options for each port are handled identically; )";
        rtf += R"(this program only shows the setup once, but you need to perform this setup for each group of )"
               R"(options on your device.\par\par)"
               "\r\n";
    }
    rtf += "}";
    return rtf;
}

// One run of equally formatted text, as a reader of the document sees it.
struct TRun
{
    QString text;
    bool bold = false;
    // Taken from fontPointSize, which gives 0 when the format sets no size.
    qreal points = 0;
    QColor color; // invalid: the automatic colour
    QString family;

    // The defaulted comparison checks all five fields at once, so one EXPECT_EQ on a run covers
    // its text and its whole format; two default-constructed colours compare equal, so automatic
    // colours match.
    bool operator==(const TRun &) const = default;
};

// Lets gtest print a run in failure messages: the quoted text, "bold " only when bold, the size,
// the colour's name or "auto", then the family.
std::ostream &operator<<(std::ostream &out, const TRun &run)
{
    return out << '"' << run.text.toStdString() << "\" " << (run.bold ? "bold " : "") << run.points << "pt "
               << (run.color.isValid() ? run.color.name().toStdString() : std::string("auto")) << ' '
               << run.family.toStdString();
}

// The colour is read only when the format sets a foreground brush and is left invalid otherwise.
// Bold means a weight of at least QFont::Bold.
TRun runOf(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    return {fragment.text(), format.fontWeight() >= QFont::Bold, format.fontPointSize(),
            format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(),
            format.font().family()};
}

// Fragments are the longest stretches of one char format within a block, so neighbouring text with
// equal formats comes back as a single run, and paragraph breaks add no run of their own.
QList<TRun> runs(const QTextDocument &document)
{
    QList<TRun> result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            result.append(runOf(it.fragment()));
    return result;
}

// The text with one mark per character: 'B' bold, '.' not, '\n' between
// paragraphs.
QString boldMask(const QTextDocument &document)
{
    QString mask;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A mark goes only between blocks, so two one-letter paragraphs give ".\n." and an empty
        // paragraph adds just its '\n'.
        if (block != document.begin())
            mask += u'\n';
        for (auto it = block.begin(); !it.atEnd(); ++it)
            mask += QString(it.fragment().length(), it.fragment().charFormat().fontWeight() >= QFont::Bold ? u'B' : u'.');
    }
    return mask;
}

// These match entries 0 to 3 of the colour table in helpRtf.
const QColor darkGrey(64, 64, 64);
const QColor yellow(255, 255, 64);
const QColor blue(64, 64, 255);
const QColor red(255, 64, 64);

} // namespace

TEST(RtfReader, HelpTextShowsAsTheHelpWindowShowsIt)
{
    QTextDocument document;
    TRtfReader::Load(document, helpRtf(false));

    // Each \par becomes a block break, so \par\par leaves an empty paragraph and the text ends in
    // "\n\n"; the CR LF pairs in the source add nothing.
    EXPECT_EQ(document.toPlainText(),
              "Quilon QX-7720 Series Settings Program\n\n"
              "This program will help you configure the option jumpers and settings associated with this product. "
              "You should have the product in-hand when first using this program.\n\n"
              "Yellow circles provide information on configuring jumpers and switches.\n\n"
              "Blue circles are informational only. They provide information on standard and optional features of "
              "the product family.\n\n"
              "Red circles handle calibration and types of configuration that require actually controlling the "
              "hardware device. Run this settings program again once the card is installed. Repeat the setup circles "
              "(using the same settings) to configure this program, then perform the calibration circles.\n\n"
              "Mouse over the highlight circles to see configuration or information popups for setup, features, and "
              "calibration. Click a highlight circle to make its popup remain on-screen. You can have all or as many "
              "of these popups onscreen at the same time as you desire.\n\n");

    // Every run not listed here is plain 12-point text in colour 0.
    const QList<TRun> marked = {
        {"Quilon QX-7720 Series Settings Program", true, 16, darkGrey, "Verdana"},
        {"Yellow circles", true, 12, yellow, "Verdana"},
        {"Blue circles", true, 12, blue, "Verdana"},
        {"Red circles", true, 12, red, "Verdana"},
        {"setup circles", false, 12, yellow, "Verdana"},
        {"calibration circles", false, 12, red, "Verdana"},
        {"setup", false, 12, yellow, "Verdana"},
        {"features", false, 12, blue, "Verdana"},
        {"calibration", false, 12, red, "Verdana"},
    };
    // Runs are matched to the marked list by exact text, so "setup" and "setup circles" stay
    // apart; each unmatched run must be plain, 12 points and dark grey.
    QList<TRun> seen;
    for (const TRun &run : runs(document)) {
        const bool isMarked = std::find_if(marked.begin(), marked.end(), [&](const TRun &m) {
                                  return m.text == run.text;
                              }) != marked.end();
        if (isMarked)
            seen.append(run);
        else
            EXPECT_EQ(run, (TRun{run.text, false, 12, darkGrey, "Verdana"}));
    }
    // Comparing the whole list also checks that the marked runs come in this order, each exactly
    // once and with these formats.
    EXPECT_EQ(seen, marked);
}

// The note of cards with several ports: the dash's control word ends at
// its space, and the second space is text.
TEST(RtfReader, MultiPortNoteKeepsTheSpaceAfterTheDash)
{
    QTextDocument document;
    TRtfReader::Load(document, helpRtf(true));

    QTextBlock note = document.begin();
    // Walks the blocks until the note's paragraph; the assertion stops the test if no paragraph
    // starts with "Note:".
    while (note.isValid() && !note.text().startsWith("Note:"))
        note = note.next();
    ASSERT_TRUE(note.isValid());
    EXPECT_EQ(note.text(), QString::fromUtf8("Note: Make sure to set the jumpers for each option group \u2014 the "
                                             "configuration options for each port are handled identically; this "
                                             "program only shows the setup once, but you need to perform this setup "
                                             "for each group of options on your device."));
    // The note's label group sets \fs32 and \b, so its first run is 16 points and bold, and the
    // run after the group is back to 12.
    EXPECT_EQ(runOf(note.begin().fragment()), (TRun{"Note:", true, 16, darkGrey, "Verdana"}));
    EXPECT_EQ(runOf((++note.begin()).fragment()).points, 12);
}

namespace {

struct TSmallCase
{
    const char *name;
    const char *rtf;
    const char *text; // UTF-8, '\n' between paragraphs
    // Left null where bold does not matter, which skips the mask check.
    const char *bold = nullptr; // boldMask's, when it matters
    // Rows that set no \fs expect 12 points for every run.
    qreal points = 12;          // of every character
};

const TSmallCase smallCases[] = {
    {"escaped braces and backslash", R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"},
    {"code page bytes", R"({\rtf1\ansi\ansicpg1252 caf\'e9 \'80\'97})", "café €—"},
    {"unicode with its fallback skipped", R"({\rtf1\uc1 a\u8212?b})", "a—b"},
    {"unicode skip count of two", R"({\rtf1\uc2\u233 xxb})", "éb"},
    {"unicode fallback as a code page byte", R"({\rtf1\uc1 \u233\'e9b})", "éb"},
    {"unicode skip ends at a group", R"({\rtf1\uc3\u233{b}c})", "ébc"},
    {"unicode surrogate pair", R"({\rtf1\uc1\u-10179?\u-8704?})", "\U0001F600"},
    {"unicode out of range", R"({\rtf1\u99999999999?x})", "\uFFFDx"},
    {"unicode noncharacter", R"({\rtf1\u-560?\u-2?x})", "\uFFFD\uFFFDx"},
    {"unknown control words skipped", R"({\rtf1 a\foo123 b\bar c\zz-5 d})", "abcd"},
    {"ignorable destination skipped", R"({\rtf1 a{\*\generator Riched20 10.0;}b})", "ab"},
    {"known destination skipped", R"({\rtf1 a{\info{\title T}{\author A}}b{\stylesheet{\s0 Normal;}}c})", "abc"},
    {"binary data skipped", R"({\rtf1 a{\*\blob\bin3 }}}}b})", "ab"},
    {"nested groups restore bold", R"({\rtf1 a{\b b{\b0 c}d}e})", "abcde", ".B.B."},
    {"plain resets bold", R"({\rtf1\b a\plain b})", "ab", "B."},
    {"par makes paragraphs", R"({\rtf1 a\par b\par\par c})", "a\nb\n\nc"},
    {"backslash before a line end is par", "{\\rtf1 a\\\r\nb}", "a\nb"},
    {"line ends are not text", "{\\rtf1 a\r\nb\rc\nd}", "abcd"},
    {"special characters", R"({\rtf1\lquote a\rquote\~\endash\tab\bullet})", "‘a’\u00A0–\t•"},
    {"odd half points", R"({\rtf1\fs23 x})", "x", nullptr, 11.5},
    {"huge size clamped", R"({\rtf1\fs99999999999999999999 x})", "x", nullptr, 1638},
    {"text after the document ignored", R"({\rtf1 a}b{c})", "a"},
    {"stray closing brace", R"(}{\rtf1 a})", "a"},
    {"truncated inside a group", R"({\rtf1 a{\b b)", "ab", ".B"},
    {"backslash at the end", "{\\rtf1 a\\", "a"},
    {"hex escape at the end", "{\\rtf1 a\\'", "a"},
    {"hex escape with one digit at the end", "{\\rtf1 a\\'4", "a4"},
    {"hex escape with bad digits", R"({\rtf1 a\'zz})", "azz"},
};

void PrintTo(const TSmallCase &row, std::ostream *out)
{
    *out << row.name;
}

class RtfReaderCase : public ::testing::TestWithParam<TSmallCase>
{
};

} // namespace

TEST_P(RtfReaderCase, ReadsAsARichEditShowsIt)
{
    const TSmallCase &row = GetParam();
    QTextDocument document;
    TRtfReader::Load(document, row.rtf);

    // toPlainText turns non-breaking spaces into plain spaces, so the expected text does the same
    // before comparing; this affects only the \~ row.
    EXPECT_EQ(document.toPlainText(), QString::fromUtf8(row.text).replace(u'\u00A0', u' '));
    if (row.bold) {
        EXPECT_EQ(boldMask(document), row.bold);
    }
    // Every run, not only the first, must have the row's size.
    for (const TRun &run : runs(document))
        EXPECT_EQ(run.points, row.points) << run;
}

// gtest test names may hold only letters, digits and underscores, so every other character becomes
// '_': "code page bytes" runs as "code_page_bytes".
INSTANTIATE_TEST_SUITE_P(RtfRows, RtfReaderCase, ::testing::ValuesIn(smallCases), [](const auto &info) {
    std::string n = info.param.name;
    std::replace_if(n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
});

// Colour 0 is a colour like any other unless its entry is empty; an index
// past the table is the automatic colour too.
TEST(RtfReader, ColourIndexesPickTableEntries)
{
    QTextDocument document;
    // The table's first entry is empty, so colour 0 is automatic. d, e and f then all carry the
    // automatic colour, share one format and merge into the single run "def".
    TRtfReader::Load(document, R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
                               R"(a\cf1 b\cf2 c\cf9 d\cf-1 e\cf0 f})");
    const QList<TRun> result = runs(document);
    const QList<QString> texts = {"a", "b", "c", "def"};
    const QList<QColor> colors = {QColor(), QColor(255, 0, 0), QColor(0, 0, 255), QColor()};
    ASSERT_EQ(result.size(), texts.size());
    for (qsizetype i = 0; i < result.size(); ++i) {
        EXPECT_EQ(result[i].text, texts[i]);
        EXPECT_EQ(result[i].color, colors[i]) << result[i];
    }
}

// Font entries with or without their own group; \plain and text before
// any \f use the default font.
TEST(RtfReader, FontTableNamesTheFamilies)
{
    QTextDocument document;
    // \deff1 makes Courier New the default, although its entry has no group of its own, so the
    // text before any \f and the text after \plain use it. \fmodern with \fprq1 gives a
    // fixed-pitch typewriter hint, and \froman with \fprq2 gives a serif hint without fixed pitch.
    TRtfReader::Load(document, R"({\rtf1\deff1{\fonttbl{\f0\froman\fprq2 Times New Roman;}\f1\fmodern\fprq1 Courier New;})"
                               R"(a\f0 b\plain c\f7 d})");
    QList<QTextCharFormat> formats;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        formats.append(it.fragment().charFormat());
    ASSERT_EQ(formats.size(), 4);
    EXPECT_EQ(formats[0].font().family(), "Courier New");
    EXPECT_EQ(formats[0].fontStyleHint(), QFont::TypeWriter);
    EXPECT_TRUE(formats[0].fontFixedPitch());
    EXPECT_EQ(formats[1].font().family(), "Times New Roman");
    EXPECT_EQ(formats[1].fontStyleHint(), QFont::Serif);
    EXPECT_FALSE(formats[1].fontFixedPitch());
    EXPECT_EQ(formats[2].font().family(), "Courier New");
    // A font the table does not name leaves the family to the document.
    EXPECT_FALSE(formats[3].hasProperty(QTextFormat::FontFamilies));
}

// Far deeper than any document: formatting below the depth kept is
// ignored, the text is still read, and the shallower state comes back.
TEST(RtfReader, DeepNestingKeepsReading)
{
    // The hundred thousand braces go far deeper than the reader keeps state for, so \b at that
    // depth is dropped while x is still read and y is skipped with its \* group. Once all braces
    // close, the outer \b makes z bold, giving the mask "..B".
    const QByteArray deep = QByteArray(100000, '{') + R"(\b x{\*\hidden y})" + QByteArray(100000, '}');
    QTextDocument document;
    TRtfReader::Load(document, R"({\rtf1 a)" + deep + R"(\b z})");
    EXPECT_EQ(document.toPlainText(), "axz");
    EXPECT_EQ(boldMask(document), "..B");

    // Input made only of opening braces, with no \rtf1 and no text, must leave the document empty.
    TRtfReader::Load(document, QByteArray(100000, '{'));
    EXPECT_TRUE(document.isEmpty());
}

// Damaged copies of the help text and random bytes: each must load without
// throwing, and the document can never hold more characters than the input
// had bytes, since every character shown is read from at least one.
TEST(RtfReaderRobustness, DamagedInputLoads)
{
    const QByteArray help = helpRtf(true);
    const QByteArray pieces[] = {"{", "}", "\\", "\\'", "\\'zz", "\\u", "\\u-", "\\uc9 ", "\\bin99999 ",
                                 "\\*", "\\fs", "\\cf", "\\f", "99999999999999999999", "-", ";", "\\par",
                                 "{\\fonttbl", "{\\colortbl", "\r\n", "\\\r", "\\fonttbl\\f2 x"};
    // A fixed seed gives every run the same 3000 inputs, so a failure repeats.
    std::mt19937 random(7720);
    // below(n) returns 0 to n-1, and 0 for an empty range instead of taking a remainder by zero.
    const auto below = [&](qsizetype n) { return n > 0 ? qsizetype(random() % std::size_t(n)) : 0; };

    QTextDocument document;
    for (int i = 0; i < 3000; ++i) {
        QByteArray input = help;
        // The damage rotates through five kinds: truncation, overwritten bytes, inserted pieces of
        // RTF syntax, a span removed and text from elsewhere in the help inserted, and random
        // bytes up to 600 long.
        switch (i % 5) {
        case 0:
            input.truncate(below(input.size() + 1));
            break;
        case 1:
            for (int n = 1 + int(below(8)); n > 0; --n)
                input[below(input.size())] = char(random());
            break;
        case 2:
            for (int n = 1 + int(below(8)); n > 0; --n)
                input.insert(below(input.size() + 1), pieces[below(std::size(pieces))]);
            break;
        case 3: {
            const qsizetype from = below(input.size());
            input.remove(from, below(input.size() - from));
            input.insert(below(input.size() + 1), help.mid(below(help.size()), below(200)));
            break;
        }
        default:
            input = QByteArray(below(600), '\0');
            for (char &c : input)
                c = char(random());
            break;
        }
        SCOPED_TRACE(input.toStdString());
        ASSERT_NO_THROW(TRtfReader::Load(document, input));
        // characterCount includes the closing paragraph separator, hence the extra one; an empty
        // input still counts 1.
        ASSERT_LE(document.characterCount(), input.size() + 1);
    }
}

namespace {

// A font table of distinct families, and one character in each of them.
QByteArray manyFamilies(int count)
{
    QByteArray rtf = R"({\rtf1{\fonttbl)";
    for (int i = 0; i < count; ++i)
        rtf += R"({\f)" + QByteArray::number(i) + " Family " + QByteArray::number(i) + ";}";
    rtf += "}";
    for (int i = 0; i < count; ++i)
        rtf += R"(\f)" + QByteArray::number(i) + " x";
    return rtf + "}";
}

// The best of a few loads, in this thread's processor time, so that a busy
// machine does not count.
qint64 loadTime(const QByteArray &rtf, int rounds)
{
    // Starting at the largest value means the first round always sets best.
    qint64 best = std::numeric_limits<qint64>::max();
    for (int round = 0; round < rounds; ++round) {
        QTextDocument document;
        const qint64 start = ThreadCpuNanoseconds();
        TRtfReader::Load(document, rtf);
        // The shortest round is kept, since a slow round only adds time that belongs to other
        // work.
        best = std::min(best, ThreadCpuNanoseconds() - start);
    }
    return best;
}

} // namespace

// Qt compares text formats that differ only in their font family one by
// one, so every family the reader keeps costs time on each later run of
// text: the first 256 families are kept, and later ones read as the
// document's default font.
TEST(RtfReader, ManyFontFamiliesLoadInLinearTime)
{
    // The second load has 16000 families, four times the first.
    constexpr int count = 4000;
    const qint64 single = loadTime(manyFamilies(count), 3);
    const qint64 fourfold = loadTime(manyFamilies(4 * count), 3);
    // Linear: about four times as long. Quadratic: about sixteen.
    EXPECT_LT(fourfold, 8 * single) << single << " ns for " << count << " families, " << fourfold << " for four times as many";

    QTextDocument document;
    TRtfReader::Load(document, manyFamilies(300));
    QList<QTextCharFormat> formats;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        formats.append(it.fragment().charFormat());
    // With 300 families, the 256 kept give one run each, and the 44 past them all share the
    // default font's format and merge into one run, making 257.
    ASSERT_EQ(formats.size(), 257) << "one run for each family kept, one for the rest";
    EXPECT_EQ(formats[0].font().family(), "Family 0");
    EXPECT_EQ(formats[255].font().family(), "Family 255");
    // The families past those kept set no family at all, leaving it to the document.
    EXPECT_FALSE(formats[256].hasProperty(QTextFormat::FontFamilies));
}
