// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Event.h"
#include "platform/Messages.h"
#include "platform/Vcl.h"

#include <QWidget>

class QKeyEvent;
class QMouseEvent;

// procedure (Sender; Button; Shift; X, Y) and (Sender; Shift; X, Y)
using TMouseEvent = TEvent<void(QObject *Sender, Vcl::TMouseButton Button, Vcl::TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(QObject *Sender, Vcl::TShiftState Shift, int X, int Y)>;

// The button and the keys and buttons held, as mouse events report them.
Vcl::TMouseButton MouseButtonOf(const QMouseEvent *event);
Vcl::TShiftState ShiftStateOf(const QMouseEvent *event);

// A control that draws and handles its input itself. Qt's entries arrive
// at the virtual methods below, each behind its own guard: an exception is
// reported at the frame where Qt called in and never unwinds through Qt,
// and the next event of the same kind is handled as usual.
class TCustomControl : public QWidget
{
public:
    explicit TCustomControl(QWidget *parent = nullptr) : QWidget(parent) {}

protected:
    // Draws the control; called from every paint.
    virtual void Paint() {}
    // Unhandled mouse and key events go on to the parent, as with any widget.
    virtual void MouseDown(QMouseEvent *event);
    virtual void MouseUp(QMouseEvent *event);
    // A left press followed by a left release inside the control, as a
    // button takes it; called after the release's MouseUp.
    virtual void MouseClick() {}
    virtual void MouseMove(QMouseEvent *event);
    virtual void KeyDown(QKeyEvent *event);
    // A message or notification; a handler that handles a notification
    // accepts it (see SendNotification).
    virtual void WndProc(TMessageEvent &) {}

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) final;
    void mousePressEvent(QMouseEvent *event) final;
    void mouseReleaseEvent(QMouseEvent *event) final;
    void mouseMoveEvent(QMouseEvent *event) final;
    void keyPressEvent(QKeyEvent *event) final;

private:
    // The left button went down on this control and is not yet up.
    bool FPressed = false;
};
