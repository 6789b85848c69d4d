#include "SetupCtrls/SetupSupporter.h"

QString TSetupSupporter::CardName() const
{
    return FUseCardNameB ? FCardNameB : FCardNameA;
}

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
    const QString card = CardName();
    QString text = QStringLiteral(
                       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
                       "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
                       "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0")
                   + crlf + QStringLiteral("{\\b ");
    text += FCompanyName + QStringLiteral(" ") + card;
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
    if (FMultiPort)
        text += QStringLiteral("{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
                               "configuration options for each port are handled identically; ")
                + QStringLiteral("this program only shows the setup once, but you need to perform this setup for each "
                                 "group of options on your device.\\par\\par")
                + crlf;
    if (OnGetCardString)
        text += QStringLiteral("To see a list of ") + card + QStringLiteral(" cards installed, click ") + u'"'
                + QStringLiteral("Display ") + card + QStringLiteral(" Cards Installed") + u'"'
                + QStringLiteral(" under the File menu.\\par\\par") + crlf;
    text += u'}';
    // The page's texts are Windows-1252 text, as the RTF header says.
    return text.toLatin1();
}

QString TSetupSupporter::SupportText() const
{
    return QStringLiteral("There are several ways to get technical support. First and fastest is to skim the relevant "
                          "sections of the manual. However, some questions require personal assistance, and ")
           + FCompanyName + QStringLiteral(" stands ready to provide that help. You can call us ") + FCallHow
           + QStringLiteral(" for any of your product questions.") + QStringLiteral("\r\n\r\n")
           + QStringLiteral("In order to provide the best and fastest support possible, we ask that you be at your "
                            "computer when you call, and have the ")
           + FCompanyName + QStringLiteral(" product manual and Software Master CD at hand.");
}
