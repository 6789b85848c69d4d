// SPDX-License-Identifier: MIT
#include "SetupCtrls/SetupSupporter.h"
#include "platform/rtf/RtfCodePage.h"

#include <QStringView>

#include <algorithm>

namespace {

// The byte of c in Windows-1252 above 0x7F, or -1 where it has none.
int windows1252Byte(char16_t c)
{
    // Built once, on the first call; its entries stand for the bytes from 0x80 upward in order, as
    // the return below reads them.
    static const Rtf::TCodePage page = Rtf::windows1252();
    // The page reads its unassigned bytes as the replacement character,
    // which no byte writes.
    if (c == 0xFFFD)
        return -1;
    // A linear search of the page: an entry at index i gives byte 0x80 + i, so index 0x13 gives
    // 0x93.
    const auto it = std::find(page.begin(), page.end(), c);
    return it != page.end() ? int(0x80 + (it - page.begin())) : -1;
}

// Text for an RTF document that declares Windows-1252: ASCII as it is,
// the code page's other letters as \'hh, everything else as \uN? with N
// the UTF-16 unit as a signed 16-bit number (a surrogate pair gives two),
// and "?" the one character (\uc1) that readers without Unicode show.
QByteArray rtfText(QStringView text)
{
    QByteArray out;
    // Text that is all ASCII yields one byte per unit, so the reserve fits that case; escapes only
    // grow it.
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            out += char(c);
        } else if (const int byte = windows1252Byte(c); byte >= 0) {
            out += "\\'";
            // Bytes here are 0x80 or more, so the hex always has two digits: 0x93 gives \'93.
            out += QByteArray::number(byte, 16);
        } else {
            out += "\\u";
            out += QByteArray::number(qint16(c));
            out += '?';
        }
    }
    return out;
}

// A name from the page, as text inside the RTF: its backslashes and braces
// would otherwise be read as control words and groups.
QString rtfLiteral(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Each of the three becomes a control symbol, so {A} becomes \{A\}; the result is still
        // text that rtfText encodes afterwards.
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\';
        out += c;
    }
    return out;
}

} // namespace

QString TSetupSupporter::CardName() const
{
    return FUseCardNameB ? FCardNameB : FCardNameA;
}

// With a card name of X and bSeries set, a found card reads X Series Settings Program and none
// reads No X Series Card Found; without bSeries the Series words drop out.
QString TSetupSupporter::HeaderCaption(bool cardsFound) const
{
    if (cardsFound)
        return CardName() + (FbSeries ? QStringLiteral(" Series") : QString()) + QStringLiteral(" Settings Program");
    return QStringLiteral("No ") + CardName() + (FbSeries ? QStringLiteral(" Series Card") : QString())
           + QStringLiteral(" Found");
}

QByteArray TSetupSupporter::HelpText() const
{
    const QString crlf = QStringLiteral("\r\n");
    // Both names go through rtfLiteral before joining the RTF, while the fixed strings carry their
    // own control words.
    const QString card = rtfLiteral(CardName());
    QString text = QStringLiteral(
                       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
                       "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
                       "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0")
                   + crlf + QStringLiteral("{\\b ");
    text += rtfLiteral(FCompanyName) + QStringLiteral(" ") + card;
    if (FbSeries)
        text += QStringLiteral(" Series");
    text += QStringLiteral(" Settings Program}\\par\\par\\fs24") + crlf;
    text += QStringLiteral("This program will help you configure the option jumpers and settings associated with this "
                           "product. You should have the product in-hand when first using this program.\\par\\par")
            + crlf;
    text += QStringLiteral("{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par")
            + crlf;
    text += QStringLiteral("{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard "
                           "and optional features of the product family.\\par\\par")
            + crlf;
    text += QStringLiteral("{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require "
                           "actually controlling the hardware device. Run this settings program again once the card is "
                           "installed. ");
    text += QStringLiteral("Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then "
                           "perform the {\\cf3 calibration circles}.\\par\\par")
            + crlf;
    text += QStringLiteral("Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
                           "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup "
                           "remain on-screen. ");
    text += QStringLiteral("You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par")
            + crlf;
    // The note on repeating the setup for each option group appears only when MultiPort is set.
    if (FMultiPort)
        text += QStringLiteral("{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
                               "configuration options for each port are handled identically; ")
                + QStringLiteral("this program only shows the setup once, but you need to perform this setup for each "
                                 "group of options on your device.\\par\\par")
                + crlf;
    // The paragraph about the File menu's card list appears only when a card-string handler is
    // assigned.
    if (OnGetCardString)
        text += QStringLiteral("To see a list of ") + card + QStringLiteral(" cards installed, click ") + u'"'
                + QStringLiteral("Display ") + card + QStringLiteral(" Cards Installed") + u'"'
                + QStringLiteral(" under the File menu.\\par\\par") + crlf;
    // Closes the group opened by {\rtf1 at the start.
    text += u'}';
    // Encoding comes last, so the backslashes rtfLiteral added pass through as plain ASCII.
    return rtfText(text);
}

QString TSetupSupporter::SupportText() const
{
    // Plain text, not RTF: the names go in unescaped, and a double CRLF leaves a blank line
    // between the two paragraphs.
    return QStringLiteral("There are several ways to get technical support. First and fastest is to skim the relevant "
                          "sections of the manual. However, some questions require personal assistance, and ")
           + FCompanyName + QStringLiteral(" stands ready to provide that help. You can call us ") + FCallHow
           + QStringLiteral(" for any of your product questions.") + QStringLiteral("\r\n\r\n")
           + QStringLiteral("In order to provide the best and fastest support possible, we ask that you be at your "
                            "computer when you call, and have the ")
           + FCompanyName + QStringLiteral(" product manual and Software Master CD at hand.");
}
