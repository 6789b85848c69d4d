// SPDX-License-Identifier: MIT
#include "SetupCtrls/HelpForm.h"

#include "SetupCtrls/BoardImage.h"
#include "platform/Application.h"
#include "platform/Messages.h"

THelpForm::THelpForm(QWidget *owner) : TForm(owner) {}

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
            return;
        }
    }
}
