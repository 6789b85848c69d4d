#include "SetupCtrls/RadioPanel.h"

#include "SetupCtrls/TwoJumper.h"
#include "platform/Application.h"
#include "platform/ArrowKeys.h"
#include "platform/ClassName.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

QList<TTwoJumper *> jumperChildren(const QWidget *panel)
{
    QList<TTwoJumper *> jumpers;
    for (QObject *child : panel->children()) {
        if (IsClass(child, "TTwoJumper"))
            jumpers.append(static_cast<TTwoJumper *>(child));
    }
    return jumpers;
}

} // namespace

TRadioPanel::TRadioPanel(QWidget *parent) : TCustomControl(parent)
{
    resize(194, 100);
    setVisible(false);
    setAutoFillBackground(true);
    applyColor();
}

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

void TRadioPanel::UpdateRadio(TTwoJumper *jumper)
{
    bool changed = false;
    for (QObject *child : children()) {
        if (!IsClass(child, "TTwoJumper"))
            continue;
        auto *each = static_cast<TTwoJumper *>(child);
        const bool closed = each == jumper;
        if (each->Closed() != closed)
            changed = true;
        each->setClosed(closed);
    }
    if (changed)
        OnRadioChange(jumper);
}

QList<TTwoJumper *> TRadioPanel::Jumpers() const
{
    QList<QWidget *> usable;
    for (TTwoJumper *jumper : jumperChildren(this)) {
        if (!jumper->isHidden() && jumper->isEnabled())
            usable.append(jumper);
    }
    QList<TTwoJumper *> ordered;
    for (QWidget *jumper : InReadingOrder(usable))
        ordered.append(static_cast<TTwoJumper *>(jumper));
    return ordered;
}

TTwoJumper *TRadioPanel::CurrentJumper() const
{
    const QList<TTwoJumper *> jumpers = Jumpers();
    if (FCurrentJumper && jumpers.contains(FCurrentJumper.data()))
        return FCurrentJumper;
    return jumpers.isEmpty() ? nullptr : jumpers.first();
}

void TRadioPanel::JumperUsed(TTwoJumper *jumper)
{
    const QList<TTwoJumper *> jumpers = jumperChildren(this);
    auto *focused = qobject_cast<TTwoJumper *>(QApplication::focusWidget());
    const bool focusAmongJumpers = focused && focused != jumper && jumpers.contains(focused);
    if (FCurrentJumper != jumper) {
        FCurrentJumper = jumper;
        placeJumperStop();
    }
    if (focusAmongJumpers)
        jumper->setFocus(Qt::OtherFocusReason);
}

// Only the current jumper takes the focus from Tab, so that the jumpers are
// one stop, placed after the panel's other controls (its edit box or list).
void TRadioPanel::placeJumperStop()
{
    const QList<TTwoJumper *> jumpers = jumperChildren(this);
    TTwoJumper *current = CurrentJumper();
    for (TTwoJumper *jumper : jumpers)
        jumper->setFocusPolicy(jumper == current ? Qt::TabFocus : Qt::NoFocus);
    if (!current)
        return;
    QWidget *lastOther = nullptr;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !jumpers.contains(w))
            lastOther = w;
    }
    if (lastOther)
        QWidget::setTabOrder(lastOther, current);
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

void TRadioPanel::KeyDown(QKeyEvent *event)
{
    TTwoJumper *current = CurrentJumper();
    if (hasFocus() && current && event->modifiers() == Qt::NoModifier) {
        QList<QWidget *> jumpers;
        for (TTwoJumper *jumper : Jumpers())
            jumpers.append(jumper);
        if (ArrowKeyTarget(jumpers, current, event->key())) {
            current->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    event->ignore();
}

bool TRadioPanel::event(QEvent *event)
{
    // Shown, the panel sits where it stays; the tab order is settled.
    if (event->type() == QEvent::Show)
        Guard([this] { placeJumperStop(); });
    return TCustomControl::event(event);
}

void TRadioPanel::Paint()
{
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
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    bevel(FBevelOuter);
    r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
    bevel(FBevelInner);
}

void TRadioPanel::applyColor()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColorToQColor(FColor));
    setPalette(palette);
    update();
}
