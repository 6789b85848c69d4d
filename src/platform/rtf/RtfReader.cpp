// SPDX-License-Identifier: MIT
#include "platform/rtf/RtfReader.h"

#include "platform/rtf/RtfCodePage.h"
#include "platform/rtf/RtfKeywords.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using namespace Rtf;

// Real documents nest a few dozen groups at most; deeper groups share the
// state of the deepest one kept, so the stack stays small whatever comes.
constexpr std::size_t kMaxDepth = 256;
// Sizes are kept in half points, as \fs gives them; 24 is 12 points once charFormat halves it.
constexpr int kDefaultHalfPoints = 24;
// Word's largest size, 1638 points.
constexpr int kMaxHalfPoints = 3276;
// Characters of a font name beyond this many are dropped as they arrive; the name is cut, not
// refused.
constexpr qsizetype kMaxFontName = 256;
// Qt compares text formats that differ only in their font family one by
// one, so each family kept costs time on every later run of text. Real
// documents name a few dozen at most; later families read as the default
// font.
constexpr qsizetype kMaxFamilies = 256;

enum class TDestination { Text, FontTable, ColorTable, Skip };

// Unpaired halves of surrogate pairs (from \u) become replacement
// characters, so that the document only ever holds well-formed text.
void repairSurrogates(QString &text)
{
    // A valid pair is passed over whole by stepping past its low half; any other surrogate, such
    // as a high half followed by a letter, is replaced.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar(QChar::ReplacementCharacter);
    }
}

struct TFontEntry
{
    QString name;
    QFont::StyleHint hint = QFont::AnyStyle;
    bool fixedPitch = false;
};

// What a group saves and its closing brace restores.
struct TGroupState
{
    TDestination destination = TDestination::Text;
    int font = -1; // the document's default font
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    int unicodeSkip = 1;
};

// Reads the bytes once, front to back. Each open brace copies the group state and each closing
// brace drops it; text gathers in FText and goes to the document in runs of one format.
class TParser
{
public:
    TParser(QTextDocument &document, const QByteArray &rtf)
        : FCursor(&document), FData(rtf.constData(), std::size_t(rtf.size()))
    {
        FStack.reserve(32);
        // The outer state stays for the whole run, since closeGroup never pops the last one, so
        // state() always has an element.
        FStack.emplace_back();
    }

    void run()
    {
        FCursor.beginEditBlock();
        while (FPos < FData.size() && !FDone) {
            const char c = FData[FPos++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                readControl();
                break;
            case '\r':
            case '\n':
                // Line breaks in the file only keep its lines short.
                break;
            default:
                if (FSkip > 0)
                    --FSkip;
                else
                    appendByte(static_cast<unsigned char>(c));
                break;
            }
        }
        // Flushes pending text and formats the last paragraph, which has no \par of its own.
        endParagraph();
        FCursor.endEditBlock();
    }

private:
    TGroupState &state() { return FStack.back(); }

    void openGroup()
    {
        FSkip = 0;
        // Past kMaxDepth the group is only counted: once the stack holds 256 states, the next
        // brace makes FOverflow 1 and its text uses the top state.
        if (FOverflow > 0 || FStack.size() >= kMaxDepth) {
            ++FOverflow;
            return;
        }
        // The new group starts as a copy of its parent, so its changes end at its closing brace.
        FStack.push_back(FStack.back());
        FFormatDirty = true;
    }

    void closeGroup()
    {
        FSkip = 0;
        if (FOverflow > 0) {
            --FOverflow;
            // When the group that began an overflow skip closes, text is read again: a skip begun
            // at FOverflow 2 ends when FOverflow drops to 1.
            if (FOverflow < FOverflowSkipFrom)
                FOverflowSkipFrom = 0;
            return;
        }
        if (FStack.size() == 1)
            return; // a stray brace before the document began
        // The last font name of a table may lack its ';', so it is kept when the group ends.
        if (state().destination == TDestination::FontTable)
            commitFontName();
        FStack.pop_back();
        FFormatDirty = true;
        // The document is its outermost group; what follows is not part of it.
        if (FStack.size() == 1)
            FDone = true;
    }

    void readControl()
    {
        if (FPos >= FData.size())
            return;
        const char c = FData[FPos];
        // A backslash before a non-letter is a control symbol of one character.
        if (!isLetter(c)) {
            ++FPos;
            readSymbol(c);
            return;
        }
        const std::size_t start = FPos;
        while (FPos < FData.size() && isLetter(FData[FPos]))
            ++FPos;
        const std::string_view name = FData.substr(start, FPos - start);
        const std::optional<int> parameter = readParameter();
        // One space ends a control word and belongs to it: "\b text" gives "text", not " text".
        if (FPos < FData.size() && FData[FPos] == ' ')
            ++FPos;

        const TKeywordEntry *entry = findKeyword(name);
        if (entry && entry->keyword == TKeyword::Binary) {
            skipBinary(parameter.value_or(0));
        } else if (FSkip > 0) {
            --FSkip;
        } else if (entry) {
            controlWord(*entry, parameter);
        }
    }

    // RTF numbers have at most ten digits; longer ones saturate instead of
    // overflowing, and every digit is still read so the text stays in step.
    std::optional<int> readParameter()
    {
        bool negative = false;
        // A minus belongs to the number only when a digit follows; otherwise it stays in the data
        // and is read next as text.
        if (FPos + 1 < FData.size() && FData[FPos] == '-' && isDigit(FData[FPos + 1])) {
            negative = true;
            ++FPos;
        }
        if (FPos >= FData.size() || !isDigit(FData[FPos]))
            return std::nullopt;
        constexpr std::int64_t limit = std::numeric_limits<int>::max();
        std::int64_t value = 0;
        while (FPos < FData.size() && isDigit(FData[FPos])) {
            // \fs99999999999 saturates at 2147483647, which FontSize then clamps to 3276; the sign
            // comes after, so -value fits an int.
            value = std::min(value * 10 + (FData[FPos] - '0'), limit);
            ++FPos;
        }
        return int(negative ? -value : value);
    }

    void skipBinary(int count)
    {
        // Clamped to the bytes left, so FPos never passes the end; zero or a negative count skips
        // nothing.
        if (count > 0)
            FPos += std::min(std::size_t(count), FData.size() - FPos);
        if (FSkip > 0)
            --FSkip;
    }

    void readSymbol(char c)
    {
        std::optional<unsigned char> hexByte;
        // \' takes two hex digits; with fewer, hexByte stays empty and the symbol adds nothing,
        // leaving what follows to be read as text.
        if (c == '\'' && FPos + 1 < FData.size() && isHexDigit(FData[FPos]) && isHexDigit(FData[FPos + 1])) {
            hexByte = static_cast<unsigned char>(hexValue(FData[FPos]) * 16 + hexValue(FData[FPos + 1]));
            FPos += 2;
        }
        // The hex digits are already consumed, so a skipped \'e9 counts as one fallback character.
        if (FSkip > 0) {
            --FSkip;
            return;
        }
        switch (c) {
        case '\\':
        case '{':
        case '}':
            appendChar(char16_t(c));
            break;
        case '~':
            appendChar(0x00A0);
            break;
        case '_':
            appendChar(0x2011);
            break;
        case '-':
            appendChar(0x00AD);
            break;
        case '\'':
            if (hexByte)
                appendByte(*hexByte);
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        case '*':
            // Any group holding \* is passed over, whether the word after it is known or not, as
            // the mark applies to the current group.
            skipDestination();
            break;
        default:
            break;
        }
    }

    void controlWord(const TKeywordEntry &entry, std::optional<int> parameter)
    {
        TGroupState &s = state();
        // In a passed-over destination no control word acts, not even a character word.
        if (s.destination == TDestination::Skip || FOverflowSkipFrom > 0)
            return;
        const int value = parameter.value_or(0);
        // A bare word or a nonzero parameter turns a switch on: \b sets bold, \b0 clears it.
        const bool on = !parameter || value != 0;

        // Characters and paragraph breaks are text and count at any depth.
        switch (entry.keyword) {
        case TKeyword::Char:
            appendChar(char16_t(entry.value));
            return;
        case TKeyword::Unicode:
            if (parameter) {
                // Code points above 32767 are written as negative numbers.
                const int code = value < 0 ? value + 65536 : value;
                appendChar(code >= 0 && code <= 0xFFFF ? char16_t(code) : char16_t(0xFFFD));
                FSkip = s.unicodeSkip;
            }
            return;
        case TKeyword::Par:
            paragraph();
            return;
        case TKeyword::FontTable:
        case TKeyword::ColorTable:
        case TKeyword::SkipDestination:
            // In overflowed groups a table or skipped destination starts an overflow skip, as its
            // group has no state of its own to mark.
            if (FOverflow > 0) {
                skipDestination();
                return;
            }
            break;
        default:
            // Other words are ignored there, so they cannot change the top state that the
            // overflowed groups share.
            if (FOverflow > 0)
                return;
            break;
        }

        switch (entry.keyword) {
        case TKeyword::Bold:
            s.bold = on;
            break;
        case TKeyword::Italic:
            s.italic = on;
            break;
        case TKeyword::Underline:
            s.underline = on;
            break;
        case TKeyword::UnderlineNone:
            s.underline = false;
            break;
        case TKeyword::Strike:
            s.strike = on;
            break;
        case TKeyword::FontSize:
            if (parameter)
                s.halfPoints = std::clamp(value, 1, kMaxHalfPoints);
            break;
        case TKeyword::Color:
            s.color = value;
            break;
        case TKeyword::Font:
            // In the table, \fN opens a new entry: the previous name is committed first, and
            // FFonts[value] creates the entry even if it never gets a name.
            if (s.destination == TDestination::FontTable) {
                commitFontName();
                FFontEntry = value;
                FFonts[value];
            } else {
                s.font = value;
            }
            break;
        case TKeyword::Plain: {
            const TGroupState defaults;
            s.font = defaults.font;
            s.halfPoints = defaults.halfPoints;
            s.color = defaults.color;
            s.bold = s.italic = s.underline = s.strike = false;
            break;
        }
        case TKeyword::Pard:
            s.alignment = Qt::AlignLeft;
            break;
        case TKeyword::Align:
            s.alignment = Qt::Alignment(entry.value);
            break;
        case TKeyword::DefaultFont:
            FDefaultFont = value;
            break;
        case TKeyword::Ansi:
            setCodePage(1252);
            break;
        case TKeyword::AnsiCodePage:
            setCodePage(value);
            break;
        case TKeyword::UnicodeSkip:
            s.unicodeSkip = std::max(value, 0);
            break;
        case TKeyword::FontTable:
            s.destination = TDestination::FontTable;
            // FFonts is not cleared, so entries of an earlier table remain unless redefined.
            FFontEntry.reset();
            FFontName.clear();
            break;
        case TKeyword::ColorTable:
            s.destination = TDestination::ColorTable;
            FColors.clear();
            FRed = FGreen = FBlue = 0;
            FColorGiven = false;
            break;
        case TKeyword::Red:
            setComponent(FRed, value);
            break;
        case TKeyword::Green:
            setComponent(FGreen, value);
            break;
        case TKeyword::Blue:
            setComponent(FBlue, value);
            break;
        case TKeyword::FontFamily:
            // Family and pitch words only act on an entry opened by \fN inside the font table;
            // \fprq1 sets fixed pitch and any other value clears it.
            if (s.destination == TDestination::FontTable && FFontEntry)
                FFonts[*FFontEntry].hint = QFont::StyleHint(entry.value);
            break;
        case TKeyword::FontPitch:
            if (s.destination == TDestination::FontTable && FFontEntry)
                FFonts[*FFontEntry].fixedPitch = value == 1;
            break;
        case TKeyword::SkipDestination:
            skipDestination();
            break;
        case TKeyword::Char:
        case TKeyword::Unicode:
        case TKeyword::Par:
        case TKeyword::Binary:
            break;
        }
        FFormatDirty = true;
    }

    void setComponent(int &component, int value)
    {
        // \red, \green and \blue outside the colour table are ignored; values clamp to 0 to 255.
        if (state().destination != TDestination::ColorTable)
            return;
        component = std::clamp(value, 0, 255);
        FColorGiven = true;
    }

    void skipDestination()
    {
        if (FOverflow > 0) {
            // Only the outermost overflowed group that begins a skip is remembered; inner ones
            // fall within it.
            if (FOverflowSkipFrom == 0)
                FOverflowSkipFrom = FOverflow;
            return;
        }
        // Groups opened inside copy this state, so they are passed over too; the parent's
        // destination returns at the closing brace.
        state().destination = TDestination::Skip;
    }

    void setCodePage(int number)
    {
        if (number == FCodePageNumber)
            return;
        FCodePageNumber = number;
        FCodePage = codePage(number);
    }

    void appendByte(unsigned char byte)
    {
        // Byte 0x80 is looked up at FCodePage[0]; bytes below 0x80 are taken as they are.
        appendChar(byte < 0x80 ? char16_t(byte) : FCodePage[byte - 0x80]);
    }

    void appendChar(char16_t c)
    {
        if (FOverflowSkipFrom > 0)
            return;
        // Control characters other than the tab are not text.
        if (c < 0x20 && c != '\t')
            return;
        // The document marks frames with noncharacters; text may not forge them.
        if ((c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFE)
            c = 0xFFFD;
        switch (state().destination) {
        case TDestination::Text:
            appendText(c);
            break;
        case TDestination::FontTable:
            if (c == ';')
                commitFontName();
            else if (FFontEntry && FFontName.size() < kMaxFontName)
                FFontName.append(QChar(c));
            break;
        case TDestination::ColorTable:
            if (c == ';') {
                // An entry without components is the automatic colour.
                FColors.append(FColorGiven ? QColor(FRed, FGreen, FBlue) : QColor());
                FRed = FGreen = FBlue = 0;
                FColorGiven = false;
            }
            break;
        case TDestination::Skip:
            break;
        }
    }

    void appendText(char16_t c)
    {
        // The format is rebuilt only after a change, and the run is flushed only if it really
        // differs, so words that restate the format keep one insertion.
        if (FFormatDirty) {
            const QTextCharFormat format = charFormat();
            if (format != FTextFormat) {
                flushText();
                FTextFormat = format;
            }
            FFormatDirty = false;
        }
        FText.append(QChar(c));
    }

    void flushText()
    {
        if (FText.isEmpty())
            return;
        repairSurrogates(FText);
        FCursor.insertText(FText, FTextFormat);
        FText.clear();
    }

    void commitFontName()
    {
        // A name refused by keepFamily is left empty, so text in that font gets no family of its
        // own.
        if (FFontEntry && !FFontName.isEmpty()) {
            repairSurrogates(FFontName);
            const QString family = FFontName.trimmed();
            if (keepFamily(family))
                FFonts[*FFontEntry].name = family;
        }
        FFontEntry.reset();
        FFontName.clear();
    }

    // Whether a font entry may name the family; the first kMaxFamilies
    // distinct ones may.
    bool keepFamily(const QString &family)
    {
        if (family.isEmpty() || FFamilies.contains(family))
            return true;
        if (FFamilies.size() >= kMaxFamilies)
            return false;
        FFamilies.insert(family);
        return true;
    }

    // A paragraph takes the properties in effect at its end.
    void endParagraph()
    {
        flushText();
        // A fresh block format replaces the old one, so only the alignment carries over from the
        // state.
        QTextBlockFormat block;
        block.setAlignment(state().alignment);
        FCursor.setBlockFormat(block);
        FCursor.setBlockCharFormat(charFormat());
    }

    void paragraph()
    {
        if (state().destination != TDestination::Text || FOverflowSkipFrom > 0)
            return;
        endParagraph();
        FCursor.insertBlock();
    }

    QTextCharFormat charFormat() const
    {
        const TGroupState &s = FStack.back();
        QTextCharFormat format;
        // Font -1 means the document default from \deffN; an unknown number or an unnamed entry
        // leaves the family unset.
        const auto font = FFonts.constFind(s.font < 0 ? FDefaultFont : s.font);
        if (font != FFonts.constEnd() && !font->name.isEmpty()) {
            format.setFontFamilies(QStringList{font->name});
            format.setFontStyleHint(font->hint);
            format.setFontFixedPitch(font->fixedPitch);
        }
        format.setFontPointSize(s.halfPoints / 2.0);
        format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(s.italic);
        format.setFontUnderline(s.underline);
        format.setFontStrikeOut(s.strike);
        if (s.color >= 0 && s.color < FColors.size() && FColors.at(s.color).isValid())
            format.setForeground(FColors.at(s.color));
        return format;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    static int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

    QTextCursor FCursor;
    // A view of the caller's bytes, which must outlive the parser; Load keeps them for the whole
    // run.
    std::string_view FData;
    std::size_t FPos = 0;
    bool FDone = false;

    std::vector<TGroupState> FStack;
    // Groups opened beyond kMaxDepth, and the first of them that began a
    // destination to pass over (0: none).
    int FOverflow = 0;
    int FOverflowSkipFrom = 0;
    // Characters still to pass over after a \u.
    int FSkip = 0;

    QHash<int, TFontEntry> FFonts;
    QSet<QString> FFamilies;
    std::optional<int> FFontEntry;
    QString FFontName;
    int FDefaultFont = 0;

    QList<QColor> FColors;
    int FRed = 0;
    int FGreen = 0;
    int FBlue = 0;
    bool FColorGiven = false;

    int FCodePageNumber = 1252;
    TCodePage FCodePage = windows1252();

    QString FText;
    QTextCharFormat FTextFormat;
    bool FFormatDirty = true;
};

} // namespace

void TRtfReader::Load(QTextDocument &document, const QByteArray &rtf)
{
    // Building the document is not an edit the user could undo.
    const bool undoRedo = document.isUndoRedoEnabled();
    // Undo stays off while the document is cleared and rebuilt, then returns to what it was.
    document.setUndoRedoEnabled(false);
    document.clear();
    TParser(document, rtf).run();
    document.setUndoRedoEnabled(undoRedo);
}
