#include "SetupCtrls/RadioPanel.h"

#include "SetupCtrls/TwoJumper.h"
#include "platform/Application.h"
#include "platform/ArrowKeys.h"
#include "platform/ClassName.h"

#include <QApplication>
#include <QKeyEvent>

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

TTwoJumper *TRadioPanel::JumperFor(TTwoJumper *from, int key) const
{
    QList<QWidget *> jumpers;
    for (TTwoJumper *jumper : Jumpers())
        jumpers.append(jumper);
    return static_cast<TTwoJumper *>(ArrowKeyTarget(jumpers, from, key));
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

void TRadioPanel::KeyDown(QKeyEvent *event)
{
    TTwoJumper *current = CurrentJumper();
    if (hasFocus() && current && event->modifiers() == Qt::NoModifier && JumperFor(current, event->key())) {
        current->setFocus(Qt::OtherFocusReason);
        return;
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
