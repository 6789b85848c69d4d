// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Event.h"
#include "platform/Form.h"
#include "platform/Messages.h"
#include "platform/StatusBar.h"

class TBoardHighlight;

// The small stay-on-top window of a highlight group: the group's panel, its
// help lines and the Previous, Next and Done buttons. Built once by the
// marker that owns it and hidden, never destroyed, when closed.
class TPopupForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TStatusBar *PopupStatus MEMBER PopupStatus)

public:
    explicit TPopupForm(TBoardHighlight *owner);

    TStatusBar *PopupStatus = nullptr;
    TBoardHighlight *FOwnerHighlight;
    // Close as soon as the mouse leaves the whole window.
    bool FCloseOnLeave = false;
    // Called on activation, the primary one if assigned, else the secondary.
    TNotifyEvent FPrimaryActivateHook;
    TNotifyEvent FSecondaryActivateHook;

protected:
    // The popup answers its activation itself: the owner's group glows, and
    // the keyboard focus stays where it is.
    bool HandleActivation(bool active) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void MouseLeft(TMessageEvent &message);
};
