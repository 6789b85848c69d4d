// SPDX-License-Identifier: MIT
// What a highlight does under the mouse: it lights with its group, opens and
// pins the group's popup, and glows while that popup is the active window.

#include "SetupCtrls/BoardHighlight.h"

#include "SetupCtrls/PopupForm.h"
#include "platform/ClassName.h"
#include "platform/Messages.h"
#include "platform/Mouse.h"

#include <QMouseEvent>

bool TBoardHighlight::SameGroup(const TBoardHighlight *other) const
{
    return other->FTitle == FTitle && other->FHighlightType == FHighlightType;
}

void TBoardHighlight::MouseDown(QMouseEvent *event)
{
    OnMouseDown(this, MouseButtonOf(event), ShiftStateOf(event), int(event->position().x()), int(event->position().y()));
}

void TBoardHighlight::MouseMove(QMouseEvent *event)
{
    OnMouseMove(this, ShiftStateOf(event), int(event->position().x()), int(event->position().y()));
}

void TBoardHighlight::MouseUp(QMouseEvent *event)
{
    OnMouseUp(this, MouseButtonOf(event), ShiftStateOf(event), int(event->position().x()), int(event->position().y()));
}

void TBoardHighlight::MouseClick()
{
    Click();
}

// ---- Hover and groups ----------------------------------------------------

QList<QPointer<TBoardHighlight>> TBoardHighlight::groupMembers() const
{
    QList<QPointer<TBoardHighlight>> members;
    QWidget *parent = parentWidget();
    if (!IsClass(parent, "TBoardImage"))
        return members;
    // Taken once, before any member is brought to the front: each member
    // is visited exactly once however the parent's order changes meanwhile.
    for (QObject *child : parent->children()) {
        if (IsClass(child, "TBoardHighlight") && SameGroup(static_cast<TBoardHighlight *>(child)))
            members.append(static_cast<TBoardHighlight *>(child));
    }
    return members;
}

void TBoardHighlight::WndProc(TMessageEvent &message)
{
    if (message.Msg == Messages::CM_MOUSEENTER) {
        message.accept();
        MouseEnter(message);
    } else if (message.Msg == Messages::CM_MOUSELEAVE) {
        message.accept();
        MouseLeave(message);
    }
}

void TBoardHighlight::MouseEnter(const TMessageEvent &message)
{
    if (FLit)
        return;
    FLit = true;
    update();
    if (FCreatePopup)
        ShowPopup();
    if (message.WParam == 1)
        return;
    // Forwarded ones carry 1 and are not forwarded again.
    for (const QPointer<TBoardHighlight> &member : groupMembers()) {
        if (member)
            SendMessage(member, Messages::CM_MOUSEENTER, 1, 0);
    }
}

void TBoardHighlight::MouseLeave(const TMessageEvent &message)
{
    if (!FLit)
        return;
    if (FPopup && !FPinned) {
        if (FPopup->ContainsScreenPoint(Mouse::CursorPos())) {
            // From the marker into its popup: it stays, until the mouse
            // leaves it.
            FPopup->FCloseOnLeave = true;
            PinGroup();
        } else {
            FPopup->Close();
        }
    }
    if (message.WParam == 1)
        return;
    for (const QPointer<TBoardHighlight> &member : groupMembers()) {
        if (member)
            SendMessage(member, Messages::CM_MOUSELEAVE, 1, 0);
    }
}

void TBoardHighlight::Click()
{
    OnClick(this);
    PinGroup();
}

void TBoardHighlight::PlayClick(const TMessageEvent &message)
{
    MouseEnter(message);
    Click();
    MouseLeave(message);
}

void TBoardHighlight::PinGroup()
{
    if (FPopup) {
        FPinned = true;
        CheckMenuItem(true);
    }
    // Off a board image there is no group to walk, and nothing is focused.
    for (const QPointer<TBoardHighlight> &member : groupMembers()) {
        if (member)
            member->PinPopup();
    }
}

void TBoardHighlight::PinPopup()
{
    if (!FPopup)
        return;
    FPinned = true;
    CheckMenuItem(true);
    // The panel keeps the focus the first showing gave it.
    FPopup->SetFocus();
}

void TBoardHighlight::ApplyPopupActive(bool Value, bool Propagate)
{
    FPopupActive = Value;
    raise();
    update();
    if (!Propagate)
        return;
    for (const QPointer<TBoardHighlight> &member : groupMembers()) {
        if (member && member != this)
            member->ApplyPopupActive(Value, false);
    }
}

void TBoardHighlight::Unlight()
{
    FLit = false;
    update();
}
