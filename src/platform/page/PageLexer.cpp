// SPDX-License-Identifier: MIT
#include "platform/page/PageSyntax.h"

#include "platform/page/PageError.h"
#include "platform/page/PageLimits.h"

namespace PageReading {

// Skips space and comments, then chooses the token kind by its first character; at the end of the
// text the token has only its line set.
Token Lexer::next()
{
    skipSpace();
    Token t;
    t.line = FLine;
    if (FPos >= FText.size())
        return t;
    const QChar c = FText[FPos];
    if (c.isLetter() || c == u'_') {
        t.kind = Tok::Ident;
        // Dots are part of an identifier, so a dotted name such as Font.Height is one Ident token.
        while (FPos < FText.size() && (FText[FPos].isLetterOrNumber() || FText[FPos] == u'_' || FText[FPos] == u'.'))
            t.text += FText[FPos++];
        return t;
    }
    // A minus starts a number only before a digit: -5 is one Integer token, while a lone - becomes
    // a Symbol.
    if (c.isDigit() || c == u'$' || (c == u'-' && FPos + 1 < FText.size() && FText[FPos + 1].isDigit())) {
        t.kind = Tok::Integer;
        const qsizetype start = FPos++;
        // Every following letter or digit is taken, so 12px is one token that fails to convert.
        while (FPos < FText.size() && FText[FPos].isLetterOrNumber())
            ++FPos;
        t.text = FText.mid(start, FPos - start);
        bool ok = false;
        // $1F reads 1F in base 16, giving 31; a bare $ converts nothing and fails.
        t.number = t.text.startsWith(u'$') ? t.text.mid(1).toLongLong(&ok, 16) : t.text.toLongLong(&ok, 10);
        if (!ok)
            fail(t.line, QStringLiteral("Invalid number '%1'").arg(t.text));
        return t;
    }
    if (c == u'\'' || c == u'#') {
        t.kind = Tok::String;
        t.text = readString();
        return t;
    }
    t.kind = Tok::Symbol;
    t.text = c;
    ++FPos;
    return t;
}

void Lexer::fail(int line, const QString &message) const
{
    throw EPageError(QStringLiteral("%1:%2: %3").arg(FSource).arg(line).arg(message));
}

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

} // namespace

// CR LF, LF and a lone CR each end a line, whatever system wrote the page.
void Lexer::skipSpace()
{
    while (FPos < FText.size()) {
        const QChar c = FText[FPos];
        if (isLineEnd(c)) {
            ++FLine;
            ++FPos;
            // CR LF is one line end: the LF after a CR is consumed without counting the line
            // again.
            if (c == u'\r' && FPos < FText.size() && FText[FPos] == u'\n')
                ++FPos;
        } else if (c.isSpace()) {
            ++FPos;
        } else if (c == u'/' && FPos + 1 < FText.size() && FText[FPos + 1] == u'/') {
            while (FPos < FText.size() && !isLineEnd(FText[FPos]))
                ++FPos;
        } else {
            break;
        }
    }
}

// 'quoted' pieces ('' is a quote) and #code characters, run together.
QString Lexer::readString()
{
    QString s;
    while (FPos < FText.size()) {
        if (FText[FPos] == u'\'') {
            ++FPos;
            for (;;) {
                // A quoted piece cannot span lines; reaching a line end or the end of the text
                // inside it throws.
                if (FPos >= FText.size() || isLineEnd(FText[FPos]))
                    fail(FLine, QStringLiteral("Unterminated string"));
                if (FText[FPos] == u'\'') {
                    if (FPos + 1 < FText.size() && FText[FPos + 1] == u'\'') {
                        s += u'\'';
                        FPos += 2;
                        continue;
                    }
                    ++FPos;
                    break;
                }
                s += FText[FPos++];
            }
        } else if (FText[FPos] == u'#') {
            const qsizetype start = ++FPos;
            while (FPos < FText.size() && FText[FPos].isDigit())
                ++FPos;
            bool ok = false;
            // A # without digits gives an empty number and fails; codes above 0xFFFF do not fit
            // one QChar. 'a'#13#10'b' reads as a, CR, LF, b.
            const uint code = FText.mid(start, FPos - start).toUInt(&ok);
            if (!ok || code > 0xFFFF)
                fail(FLine, QStringLiteral("Invalid character code"));
            s += QChar(char16_t(code));
        } else {
            break;
        }
        // Length is checked after each whole piece, so a quoted piece is read in full before it
        // can be refused.
        if (s.size() > MaxStringLength)
            fail(FLine, QStringLiteral("String longer than %1 characters").arg(MaxStringLength));
    }
    return s;
}

} // namespace PageReading
