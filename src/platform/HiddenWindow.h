// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Messages.h"

#include <QHash>
#include <QObject>

#include <functional>

// A window without any visible presence: it receives messages and system
// timers and hands each to its window procedure. A timer tick arrives as
// WM_TIMER with the timer's identifier in WParam, on the GUI thread, never
// before its interval has passed, and never while an earlier tick of the
// same timer is still pending.
class THiddenWindow : public QObject
{
public:
    using TWndMethod = std::function<void(TMessageEvent &Message)>;

    explicit THiddenWindow(TWndMethod wndProc, QObject *parent = nullptr);
    ~THiddenWindow() override;

    // Starts or restarts timer id; false when the system refuses a timer.
    bool SetTimer(unsigned id, int interval);
    void KillTimer(unsigned id);
    bool TimerRunning(unsigned id) const { return FTimers.contains(id); }

    // Makes every later SetTimer fail, as a system out of timers would.
    static void SetRefuseTimers(bool refuse);

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    TWndMethod FWndProc;
    QHash<unsigned, int> FTimers; // identifier -> Qt timer
};
