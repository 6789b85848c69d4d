// SPDX-License-Identifier: MIT
#include "SetupCtrls/TechForm.h"

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Layout.h"
#include "platform/Memo.h"
#include "platform/ReadingCaret.h"

TTechForm::TTechForm(QWidget *parent, const QString &supportText) : TForm(parent)
{
    // The caption comes first, as the memo's accessible name below is read from it.
    setCaption(QStringLiteral("Technical Support"));
    setFormStyle(Vcl::fsStayOnTop);
    setPosition(Vcl::poDefaultPosOnly);
    TechMemo = MakeComponent<TMemo>(this, "TechMemo", ClientArea());
    TechMemo->SetBounds(8, 8, 305, 89);
    TechMemo->setReadOnly(true);
    // Named by the window's caption, and read line by line from the keys.
    TechMemo->setAccessibleName(Caption());
    ReadWithCaret(TechMemo);
    TechMemo->setScrollBars(Vcl::ssVertical);
    TechMemo->setText(supportText);
    CloseButton = MakeComponent<TButton>(this, "CloseButton", ClientArea());
    CloseButton->setLeft(165);
    PlaceDialogButton(CloseButton, 73);
    CloseButton->setCaption(QStringLiteral("Close"));
    // The Close button takes the first tab stop, ahead of the memo.
    SetFirstInTabOrder(CloseButton);
    FitToContents(this);
    // Anchors are set only after the window is fitted, so the memo then follows all four edges
    // when the window is resized.
    TechMemo->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    CenterAtBottom(CloseButton);
}
