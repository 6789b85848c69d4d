// SPDX-License-Identifier: MIT
// The highlight's popup window: built on first need, shown again, closed.

#include "SetupCtrls/BoardHighlight.h"

#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "platform/Button.h"
#include "platform/ClassName.h"
#include "platform/Component.h"
#include "platform/Memo.h"
#include "platform/StatusBar.h"
#include "platform/WindowSystem.h"

#include <QApplication>

#include <algorithm>

void TBoardHighlight::ShowPopup()
{
    // A hidden popup has been closed, so showing it again starts unpinned.
    if (FPopup) {
        if (FPopup->isHidden())
            FPinned = false;
        FPopup->show();
        FPopup->raise();
        return;
    }
    // Any open form whose caption and tag match this highlight blocks a new popup; the tag is set
    // below to the highlight type.
    const int tag = int(FHighlightType);
    for (const TForm *form : Forms()) {
        if (form->Caption() == FCaptionText && form->Tag() == tag)
            return;
    }

    auto *popup = new TPopupForm(this);
    FPopup = popup;
    popup->setBorderStyle(TForm::bsSizeToolWin);
    popup->setFormStyle(Vcl::fsStayOnTop);
    // Where the program may not place its windows, the popup lives inside
    // the window of its circle, at the same place in its client area.
    if (!WindowSystem::PlacesWindows()) {
        if (auto *form = qobject_cast<TForm *>(WindowSystem::WindowOf(this)))
            popup->EmbedIn(form->ClientArea());
    }
    FPinned = false;

    TRadioPanel *panel = FRadioPanel;
    int memo = 58;
    QPoint home;
    if (panel) {
        memo = panel->MemoHeight();
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        // The panel's place on the page is kept before it is moved to 0,0, for placing the popup
        // below.
        home = QPoint(panel->Left(), panel->Top());
        panel->SetBounds(0, 0, panel->Width(), panel->Height());
        popup->setClientWidth(panel->Width());
        // The 51 pixels hold the gap above the buttons, the button row and the 19-pixel status
        // bar; a 200 by 150 panel with a 58-pixel memo gives a client area of 200 by 259.
        popup->setClientHeight(panel->Height() + memo + 51);
        // The panel stays the page's component; the popup only hosts it.
        panel->setParent(popup->ClientArea());
        panel->setVisible(true);
        panel->setAnchors(panel->FinalAnchors());
        panel->SetInPopup();
    } else {
        // Without a panel the popup takes a fixed size, and the memo keeps its 58-pixel default.
        popup->setWidth(194);
        popup->setHeight(141);
    }
    popup->setCaption(FCaptionText);
    popup->setWidth(std::max(194, popup->Width()));
    popup->setHeight(std::max(122, popup->Height()));
    // The first size is the smallest the user may give it.
    popup->setMinimumSize(popup->size());
    popup->setTag(tag);

    QWidget *parent = parentWidget();
    if (parent) {
        const auto *board = IsClass(parent, "TBoardImage") ? static_cast<const TBoardImage *>(parent) : nullptr;
        const QPoint at = parent->pos();
        if (panel && board)
            popup->move(at.x() - (board->HomeLeft() - home.x()), at.y() - (board->HomeTop() - home.y()));
        else if (panel)
            popup->move(at);
        else
            popup->move(at.x(), at.y() + parent->height() + 38);
    }
    popup->OnClose = TCloseEvent(this, &TBoardHighlight::PopupClose);

    // The children are placed once against the client size at this point; their anchors then keep
    // them in place when the popup is resized.
    const int cw = popup->ClientWidth();
    const int ch = popup->ClientHeight();
    QWidget *client = popup->ClientArea();
    auto adopt = [popup](QObject *child, const char *name) {
        SetOwner(child, popup);
        SetComponentName(child, QLatin1String(name));
    };
    auto *status = new TStatusBar(client);
    adopt(status, "PopupStatus");
    status->SetBounds(0, ch - 19, cw, 19);
    status->setAnchors(Vcl::akLeft | Vcl::akRight | Vcl::akBottom);
    status->setSizeGrip(true);
    popup->PopupStatus = status;
    auto button = [&](const char *name, const char *caption, int left, Vcl::TAnchors anchors,
                      void (TBoardHighlight::*handler)(QObject *)) {
        auto *b = new TButton(client);
        adopt(b, name);
        b->setCaption(QLatin1String(caption));
        // Buttons are 58 by 25 and end at ch - 19, on top of the status bar; at a width of 194,
        // Next sits at 68 and Done at 130.
        b->SetBounds(left, ch - 44, 58, 25);
        b->setAnchors(anchors);
        b->OnClick = TNotifyEvent(this, handler);
        return b;
    };
    button("PreviousButton", "Previous", 6, Vcl::akLeft | Vcl::akBottom, &TBoardHighlight::PreviousButtonClick);
    button("NextButton", "Next", (cw - 58) / 2, Vcl::akBottom, &TBoardHighlight::NextButtonClick);
    TButton *done = button("DoneButton", "Done", cw - 64, Vcl::akRight | Vcl::akBottom, &TBoardHighlight::DoneButtonClick);
    auto *lines = new TMemo(client);
    adopt(lines, "StatusMemo");
    // The memo runs from a 6-pixel margin on each side and ends 6 pixels above the Done button.
    lines->SetBounds(6, done->Top() - 6 - memo, cw - 12, memo);
    lines->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    lines->setReadOnly(true);
    lines->setScrollBars(Vcl::ssVertical);
    lines->setLines(panel ? panel->Lines() : QStringList());
    // The explanation reads under the popup's caption.
    lines->setAccessibleName(FCaptionText);

    // On the screen (or the area it lies in), each axis corrected once.
    popup->KeepInPlacementArea();

    popup->show();
    // An embedded popup lives inside another window, so it is not activated as a window of its
    // own.
    if (!popup->Embedded())
        popup->activateWindow();
    if (panel)
        panel->setFocus(Qt::OtherFocusReason);
    else
        done->setFocus(Qt::OtherFocusReason);
}

// Unchecks the entry and clears FCloseOnLeave, then unlights this highlight and each group member;
// the pin stays set until ShowPopup finds the popup hidden.
void TBoardHighlight::PopupClose(QObject *, Vcl::TCloseAction &)
{
    CheckMenuItem(false);
    if (FPopup)
        FPopup->FCloseOnLeave = false;
    Unlight();
    for (const QPointer<TBoardHighlight> &member : groupMembers()) {
        if (member)
            member->Unlight();
    }
}

void TBoardHighlight::DoneButtonClick(QObject *)
{
    if (FPopup)
        FPopup->Close();
}
