// SPDX-License-Identifier: MIT
#include "SetupCtrls/HelpForm.h"

#include "SetupCtrls/BoardImage.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Messages.h"
#include "platform/ReadingCaret.h"
#include "platform/RichEdit.h"
#include "platform/Screen.h"

#include <QFont>

#include <algorithm>
#include <cmath>

// Builds every control in code around the given rich text, then sizes the window from the text
// box, fits it to its contents and scales it up for large screens.
THelpForm::THelpForm(QWidget *parent, const QByteArray &helpText) : TForm(parent)
{
    setCaption(QStringLiteral("Instructions for Settings utility"));
    setFormStyle(Vcl::fsStayOnTop);
    setPosition(Vcl::poMainFormCenter);
    HelpLabel = MakeComponent<TLabel>(this, "HelpLabel", ClientArea());
    HelpLabel->setAlign(Vcl::alTop);
    HelpLabel->setAlignment(Vcl::taCenter);
    HelpLabel->setCaption(QStringLiteral("How to use this program"));
    HelpLabel->setFont(QFont(InstalledFamily(QStringLiteral("Verdana")), 12, QFont::Bold));
    HelpRich = MakeComponent<TRichEdit>(this, "HelpRich", ClientArea());
    // The text box sits 24 below the top, under the heading, and its 305-point width becomes the
    // window's client width below.
    HelpRich->SetBounds(0, 24, 305, 73);
    HelpRich->setReadOnly(true);
    // Named by the heading above it, and read line by line from the keys.
    HelpRich->setAccessibleName(HelpLabel->Caption());
    ReadWithCaret(HelpRich);
    HelpRich->setScrollBars(Vcl::ssVertical);
    HelpRich->setColor(TColor(14540253));
    HelpRich->LoadFromRtf(helpText);
    StartButton = MakeComponent<TButton>(this, "StartButton", ClientArea());
    StartButton->setDefault(true);
    PlaceDialogButton(StartButton, 173);
    StartButton->setCaption(QStringLiteral("Start"));
    StartButton->OnClick = TNotifyEvent(this, &THelpForm::StartButtonClick);
    SetFirstInTabOrder(StartButton);
    setClientWidth(HelpRich->Width());
    FitToContents(this);
    // Adds 8 below the fitted contents so the button does not touch the window's lower edge.
    setClientHeight(ClientHeight() + 8);
    // Anchored only after the fitting, so the scaling below stretches the text box along with the
    // window.
    HelpRich->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    CenterAtBottom(StartButton);
    // Larger on a screen larger than 800 by 450, never smaller.
    const double factor = std::max(1.0, std::min(double(Screen::Height()) / 450, double(Screen::Width()) / 800));
    // For a 1920 by 1080 screen the factor is min(2.4, 2.4) = 2.4; for 1366 by 768 it is about
    // 1.707; for 640 by 480 it is max(1, 0.8) = 1.
    setClientWidth(int(std::nearbyint(ClientWidth() * factor)));
    setClientHeight(int(std::nearbyint(ClientHeight() * factor)));
}

// Hides the help, then sends the start-tour message to a board image on the main window; with no
// application, main form or image it just stays hidden.
void THelpForm::StartButtonClick(QObject *)
{
    hide();
    auto *app = TApplication::Instance();
    auto *main = app ? qobject_cast<TForm *>(app->MainForm()) : nullptr;
    if (!main)
        return;
    // The first board image among the main window's controls, derived
    // classes included.
    for (QObject *child : main->ClientArea()->children()) {
        if (qobject_cast<TBoardImage *>(child)) {
            SendMessage(child, Messages::WM_STARTTOUR, 0, 0);
            // Only the first image found gets the message.
            return;
        }
    }
}
