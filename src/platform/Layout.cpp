// SPDX-License-Identifier: MIT
#include "platform/Layout.h"

#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/WindowSystem.h"

void PlaceDialogButton(TButton *button, int width)
{
    // Only the left edge is kept; top, width and height are fixed.
    button->SetBounds(button->Left(), 105, width, 25);
    button->setCancel(true);
}

void FitToContents(TForm *form)
{
    QWidget *client = form->ClientArea();
    QRect box;
    QList<QWidget *> controls;
    for (QObject *child : client->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // Children that are windows of their own and hidden controls are left out, so they neither
        // widen the box nor move.
        if (!w || WindowSystem::IsWindow(w) || w->isHidden())
            continue;
        controls.append(w);
        box = box.united(w->geometry());
    }
    // With no visible control, the form keeps its size.
    if (controls.isEmpty())
        return;
    for (QWidget *w : controls) {
        // Example: a box starting at (8,12) moves a control at (20,30) to (12,18).
        const QRect moved = w->geometry().translated(-box.topLeft());
        // Through the published bounds, so that anchors measure from here.
        if (!w->setProperty("Left", moved.x()) || !w->setProperty("Top", moved.y()))
            w->move(moved.topLeft());
    }
    // The client area takes the box's size, so the controls fill it with no margin.
    form->setClientWidth(box.width());
    form->setClientHeight(box.height());
}

void CenterAtBottom(TButton *button)
{
    const QWidget *client = button->parentWidget();
    // Without a parent, the width counts as 0 and the left edge goes negative; with a width of 200
    // and a button of 75, left is (200-75)/2 = 62.
    const int clientWidth = client ? client->width() : 0;
    button->setLeft((clientWidth - button->Width()) / 2);
    button->setAnchors(Vcl::akBottom);
}

void SetFirstInTabOrder(QWidget *control)
{
    // Giving it the focus is what puts it first.
    control->setFocus(Qt::OtherFocusReason);
}
