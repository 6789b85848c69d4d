// SPDX-License-Identifier: MIT
#include "platform/HiddenWindow.h"

#include "platform/Application.h"

#include <QTimerEvent>

#include <algorithm>

namespace {
// Shared by every hidden window and set through SetRefuseTimers; while it is true, SetTimer fails
// without asking Qt for a timer.
bool refuseTimers = false;
} // namespace

THiddenWindow::THiddenWindow(TWndMethod wndProc, QObject *parent) : QObject(parent), FWndProc(std::move(wndProc)) {}

THiddenWindow::~THiddenWindow()
{
    // Each Qt timer still on record is stopped, so no tick reaches a window procedure after the
    // window is gone.
    for (const int timer : std::as_const(FTimers))
        killTimer(timer);
}

bool THiddenWindow::SetTimer(unsigned id, int interval)
{
    // Restarting an id drops its old Qt timer first, so a failed restart leaves the id stopped and
    // TimerRunning false.
    KillTimer(id);
    // Precise, as a coarse timer may tick up to 5 % early and a period is
    // a lower bound.
    const int timer = refuseTimers ? 0 : startTimer(interval, Qt::PreciseTimer);
    // Qt's startTimer returns 0 when it cannot start a timer, and a refused timer gets 0 too, so
    // both cases report false and record nothing.
    if (timer == 0)
        return false;
    FTimers.insert(id, timer);
    return true;
}

void THiddenWindow::KillTimer(unsigned id)
{
    // An id that is not running is ignored.
    if (const auto it = FTimers.constFind(id); it != FTimers.cend()) {
        killTimer(*it);
        FTimers.erase(it);
    }
}

void THiddenWindow::SetRefuseTimers(bool refuse)
{
    refuseTimers = refuse;
}

bool THiddenWindow::event(QEvent *event)
{
    // A message event is handled here even when there is no window procedure; every other event
    // goes on to QObject.
    if (TMessageEvent *message = AsMessage(event)) {
        Guard([&] {
            if (FWndProc)
                FWndProc(*message);
        });
        return true;
    }
    return QObject::event(event);
}

void THiddenWindow::timerEvent(QTimerEvent *event)
{
    // The map runs from our id to Qt's timer id, so a tick is looked up by value; a Qt timer not
    // on record sends nothing.
    const auto it = std::find(FTimers.cbegin(), FTimers.cend(), event->timerId());
    if (it == FTimers.cend())
        return;
    // The id goes in WParam and LParam is 0.
    TMessageEvent message(Messages::WM_TIMER, it.key(), 0);
    Guard([&] {
        if (FWndProc)
            FWndProc(message);
    });
}
