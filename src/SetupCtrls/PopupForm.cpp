// SPDX-License-Identifier: MIT
#include "SetupCtrls/PopupForm.h"

#include "SetupCtrls/BoardHighlight.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Messages.h"
#include "platform/Mouse.h"

#include <QKeyEvent>

TPopupForm::TPopupForm(TBoardHighlight *owner) : TForm(owner), FOwnerHighlight(owner)
{
    // Hovering re-shows the popup; only an explicit focus activates it.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

bool TPopupForm::HandleActivation(bool active)
{
    if (FOwnerHighlight)
        FOwnerHighlight->SetPopupActive(active);
    if (active) {
        if (FPrimaryActivateHook)
            FPrimaryActivateHook(this);
        else if (FSecondaryActivateHook)
            FSecondaryActivateHook(this);
    }
    return true;
}

bool TPopupForm::event(QEvent *event)
{
    if (TMessageEvent *message = AsMessage(event); message && message->Msg == Messages::CM_MOUSELEAVE) {
        Guard([&] { MouseLeft(*message); });
        return true;
    }
    return TForm::event(event);
}

// Reached when the mouse leaves the window or, passed up, any control in
// it: the caption and frame count as inside.
void TPopupForm::MouseLeft(TMessageEvent &message)
{
    if (ContainsScreenPoint(Mouse::CursorPos()) || !FCloseOnLeave) {
        message.ignore();
        return;
    }
    message.accept();
    Close();
}

// Escape leaves the popup as Done does; a control that has a use for it
// (an open list) takes it first.
void TPopupForm::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    auto *done = findChild<TButton *>(QStringLiteral("DoneButton"));
    if (plain && event->key() == Qt::Key_Escape && done && done->isVisible() && done->isEnabled()) {
        event->accept();
        Guard([done] { done->Click(); });
        return;
    }
    TForm::keyPressEvent(event);
}
