// SPDX-License-Identifier: MIT
#include "SetupCtrls/RadioPanel.h"

#include "SetupCtrls/TwoJumper.h"
#include "platform/ClassName.h"
#include "platform/Messages.h"

#include <QPainter>

// Starts hidden because the panel is only a container until a popup adopts it; applyColor puts
// FColor (clBtnFace by default) into the Window role, which the auto-filled background paints.
TRadioPanel::TRadioPanel(QWidget *parent) : TCustomControl(parent)
{
    resize(194, 100);
    setVisible(false);
    setAutoFillBackground(true);
    applyColor();
}

// Before SetInPopup the anchors are only stored, so that the panel does not follow its parent on
// the page; SetInPopup applies them.
void TRadioPanel::setFinalAnchors(Vcl::TAnchors anchors)
{
    if (FInPopup)
        setAnchors(anchors);
    FFinalAnchors = anchors;
}

void TRadioPanel::setColor(TColor color)
{
    if (FColor == color)
        return;
    FColor = color;
    applyColor();
}

void TRadioPanel::setBevelInner(Vcl::TBevelCut bevel)
{
    if (FBevelInner == bevel)
        return;
    FBevelInner = bevel;
    update();
}

void TRadioPanel::setBevelOuter(Vcl::TBevelCut bevel)
{
    if (FBevelOuter == bevel)
        return;
    FBevelOuter = bevel;
    update();
}

void TRadioPanel::setBevelWidth(int width)
{
    if (FBevelWidth == width)
        return;
    FBevelWidth = width;
    update();
}

void TRadioPanel::setBorderWidth(int width)
{
    if (FBorderWidth == width)
        return;
    FBorderWidth = width;
    update();
}

void TRadioPanel::setBorderStyle(Vcl::TBorderStyle style)
{
    if (FBorderStyle == style)
        return;
    FBorderStyle = style;
    update();
}

// Scans direct children only. Passing a jumper that is not a child opens every jumper, and still
// counts as a change if any was closed.
void TRadioPanel::UpdateRadio(TTwoJumper *jumper)
{
    bool changed = false;
    for (QObject *child : children()) {
        if (!IsClass(child, "TTwoJumper"))
            continue;
        auto *each = static_cast<TTwoJumper *>(child);
        const bool closed = each == jumper;
        // One jumper's differing state is enough to report a change, so re-clicking the closed
        // jumper fires nothing.
        if (each->Closed() != closed)
            changed = true;
        each->setClosed(closed);
    }
    if (changed)
        OnRadioChange(jumper);
}

void TRadioPanel::SetInPopup()
{
    FInPopup = true;
    setAnchors(FFinalAnchors);
}

void TRadioPanel::WndProc(TMessageEvent &message)
{
    if (message.Msg == Messages::CM_ENTER)
        OnEnter(this);
    else if (message.Msg == Messages::CM_EXIT)
        OnExit(this);
}

// The frame is drawn from the outside in: the single border, the outer bevel, a gap of
// BorderWidth, then the inner bevel. For example, bsSingle, BevelWidth 2 and BorderWidth 3 start
// the inner bevel 6 pixels in.
void TRadioPanel::Paint()
{
    // At design time the panel hides itself once, on its first paint.
    if (IsDesigning(this) && !FDesignHidden) {
        FDesignHidden = true;
        setVisible(false);
    }
    QPainter p(this);
    QRect r = rect();
    auto bevel = [&](Vcl::TBevelCut cut) {
        if (cut == Vcl::bvNone)
            return;
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        const QColor topLeft = cut == Vcl::bvLowered ? dark : light;
        const QColor bottomRight = cut == Vcl::bvLowered ? light : dark;
        // Each pass draws one ring and shrinks the rectangle by a pixel; bvSpace only shrinks it,
        // leaving blank room.
        for (int i = 0; i < FBevelWidth; ++i) {
            if (cut != Vcl::bvSpace) {
                p.setPen(topLeft);
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.setPen(bottomRight);
                p.drawLine(r.bottomLeft(), r.bottomRight());
                p.drawLine(r.topRight(), r.bottomRight());
            }
            r.adjust(1, 1, -1, -1);
        }
    };
    if (FBorderStyle == Vcl::bsSingle) {
        p.setPen(palette().color(QPalette::WindowText));
        // The rectangle is shrunk by one first so that the outline's right and bottom edges fall
        // inside the widget.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    bevel(FBevelOuter);
    r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
    bevel(FBevelInner);
}

// Sets the palette on a copy and then applies it, then repaints so the new colour shows at once.
void TRadioPanel::applyColor()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorToQColor(FColor));
    setPalette(palette);
    update();
}
