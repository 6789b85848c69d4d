// SPDX-License-Identifier: MIT
#pragma once

class QByteArray;
class QTextDocument;

// Reads Rich Text Format into a text document, as a rich edit loads it:
// the font and colour tables, bold, italic, underline, font, size and
// colour per character, paragraphs and their alignment, code-page bytes
// (\'hh, after \ansicpgN; Windows-1252 by default), Unicode characters with
// their \ucN fallbacks, and the common special characters (\emdash,
// \bullet, \tab, ...). Everything else is passed over: unknown control
// words, and the groups of destinations it does not show (\*, \info,
// \stylesheet, \pict, ...). The first 256 distinct font families are
// used; later ones read as the default font.
//
// The reader is tolerant: damaged input (unbalanced braces, text cut off
// anywhere, absurd numbers, nesting beyond any real document) loads as
// much as can be read and never throws; only running out of memory for
// the document itself can raise std::bad_alloc. Time and memory stay
// linear in the input's size.
class TRtfReader
{
public:
    // Replaces the document's content with the text of rtf.
    static void Load(QTextDocument &document, const QByteArray &rtf);
};
