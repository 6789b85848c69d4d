// SPDX-License-Identifier: MIT
// The panel's keyboard work: it keeps the focus itself while the keys move
// its current jumper and set it, so that the jumpers add no Tab stop.

#include "SetupCtrls/RadioPanel.h"

#include "SetupCtrls/TwoJumper.h"
#include "platform/AccessibleEvents.h"
#include "platform/Application.h"
#include "platform/ArrowKeys.h"
#include "platform/ClassName.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>
#include <utility>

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

// The one edit box placed on the panel, which typing goes into.
QLineEdit *editBoxOf(const QWidget *panel)
{
    const QList<QLineEdit *> edits = panel->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
    return edits.size() == 1 && edits.first()->isVisibleTo(panel) && edits.first()->isEnabled() ? edits.first()
                                                                                                : nullptr;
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
    FTakesKeys = true;
    setCurrent(jumper);
}

void TRadioPanel::MouseDown(QMouseEvent *event)
{
    FTakesKeys = true;
    TCustomControl::MouseDown(event);
}

bool TRadioPanel::ShowsCurrentJumper() const
{
    return FShowsCurrent && hasFocus();
}

void TRadioPanel::setCurrent(TTwoJumper *jumper)
{
    TTwoJumper *before = CurrentJumper();
    FCurrentJumper = jumper;
    if (jumper == before)
        return;
    setKeysHintJumper(nullptr);
    if (before)
        before->update();
    if (jumper) {
        jumper->update();
        if (hasFocus())
            AnnounceActiveDescendant(this, jumper);
    }
}

void TRadioPanel::setShowsCurrent(bool shows)
{
    if (FShowsCurrent == shows)
        return;
    FShowsCurrent = shows;
    if (TTwoJumper *current = CurrentJumper())
        current->update();
}

void TRadioPanel::KeyDown(QKeyEvent *event)
{
    TTwoJumper *current = CurrentJumper();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (current && modifiers == Qt::NoModifier) {
        if (event->key() == Qt::Key_Space && FTakesKeys) {
            setShowsCurrent(true);
            // Held down, the key repeats; the jumper toggles once, as for a click.
            if (!event->isAutoRepeat())
                current->Click();
            return;
        }
        if (TTwoJumper *target = JumperFor(current, event->key())) {
            FTakesKeys = true;
            setShowsCurrent(true);
            setCurrent(target);
            return;
        }
    }
    // Text typed at the panel is meant for its edit box.
    QLineEdit *edit = editBoxOf(this);
    const QString text = event->text();
    if (edit && FTakesKeys && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()
        && !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // As Tab would bring it there: the whole text selected, so that the
        // typing replaces it.
        edit->setFocus(Qt::TabFocusReason);
        const std::unique_ptr<QEvent> again(event->clone());
        QCoreApplication::sendEvent(edit, again.get());
        return;
    }
    event->ignore();
}

void TRadioPanel::focusInEvent(QFocusEvent *event)
{
    Guard([this, event] {
        // Coming back to a window that was left keeps the jumper it had.
        const bool back = std::exchange(FLeftWithFocus, false);
        if (!back) {
            // Entering the jumpers starts on the installed one, the chosen
            // one of a group that holds one.
            for (TTwoJumper *jumper : Jumpers()) {
                if (jumper->Closed()) {
                    FCurrentJumper = jumper;
                    break;
                }
            }
        }
        // Focus that the mouse brought, as hovering over a circle does,
        // takes no key that would change a setting: a key meant for
        // something else must not silently set a jumper. The keyboard, a
        // click into the panel or an arrow key starts the keys' work.
        const auto *app = TApplication::Instance();
        FShowsCurrent = app && app->KeyboardInput();
        FTakesKeys = FShowsCurrent || (back && FTakesKeys);
        if (TTwoJumper *current = CurrentJumper()) {
            current->update();
            setKeysHintJumper(current);
            AnnounceActiveDescendant(this, current);
        }
    });
    TCustomControl::focusInEvent(event);
}

void TRadioPanel::focusOutEvent(QFocusEvent *event)
{
    Guard([this, event] {
        // The focus going to another window, one inside the main window
        // among them, leaves this one as it was.
        const QWidget *now = QApplication::focusWidget();
        FLeftWithFocus = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason
            || (now && WindowSystem::WindowOf(now) != WindowSystem::WindowOf(this));
        if (TTwoJumper *current = CurrentJumper())
            current->update();
    });
    TCustomControl::focusOutEvent(event);
}

bool TRadioPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == ReturnKey && (key->modifiers() & ~Qt::KeypadModifier) == ReturnModifier
            && CurrentJumper()) {
            Guard([this] { setFocus(Qt::ShortcutFocusReason); });
            return true;
        }
    }
    return TCustomControl::eventFilter(watched, event);
}

bool TRadioPanel::event(QEvent *event)
{
    // Shown, the panel hears the return key in each control of its window
    // that Tab reaches: its own edit box or list, and the popup's buttons.
    if (event->type() == QEvent::Show) {
        Guard([this] {
            // The window itself too: shown again, a popup holds the focus
            // without giving it to any control.
            QWidget *window = WindowSystem::WindowOf(this);
            window->installEventFilter(this);
            for (QWidget *control : window->findChildren<QWidget *>()) {
                if ((control->focusPolicy() & Qt::TabFocus) && WindowSystem::WindowOf(control) == window)
                    control->installEventFilter(this);
            }
        });
    }
    return TCustomControl::event(event);
}
