// SPDX-License-Identifier: MIT
#include "platform/CustomControl.h"

#include "platform/Application.h"

#include <QKeyEvent>
#include <QMouseEvent>

Vcl::TMouseButton MouseButtonOf(const QMouseEvent *event)
{
    // Any button other than right or middle, including no button at all, is reported as mbLeft.
    switch (event->button()) {
    case Qt::RightButton: return Vcl::mbRight;
    case Qt::MiddleButton: return Vcl::mbMiddle;
    default: return Vcl::mbLeft;
    }
}

Vcl::TShiftState ShiftStateOf(const QMouseEvent *event)
{
    Vcl::TShiftState shift;
    const Qt::KeyboardModifiers keys = event->modifiers();
    shift.setFlag(Vcl::ssShift, keys & Qt::ShiftModifier);
    shift.setFlag(Vcl::ssAlt, keys & Qt::AltModifier);
    shift.setFlag(Vcl::ssCtrl, keys & Qt::ControlModifier);
    const Qt::MouseButtons buttons = event->buttons();
    shift.setFlag(Vcl::ssLeft, buttons & Qt::LeftButton);
    shift.setFlag(Vcl::ssRight, buttons & Qt::RightButton);
    shift.setFlag(Vcl::ssMiddle, buttons & Qt::MiddleButton);
    // ssDouble is set only for the double-click event, not for the press that comes before it.
    shift.setFlag(Vcl::ssDouble, event->type() == QEvent::MouseButtonDblClick);
    return shift;
}

void TCustomControl::MouseDown(QMouseEvent *event)
{
    // The default handlers ignore the event, so Qt passes it on to the parent widget; an override
    // that handles it should accept it.
    event->ignore();
}

void TCustomControl::MouseUp(QMouseEvent *event)
{
    event->ignore();
}

void TCustomControl::MouseMove(QMouseEvent *event)
{
    event->ignore();
}

void TCustomControl::KeyDown(QKeyEvent *event)
{
    event->ignore();
}

bool TCustomControl::event(QEvent *event)
{
    // A message is always reported as handled and never reaches QWidget::event, even when WndProc
    // throws.
    if (TMessageEvent *message = AsMessage(event)) {
        Guard([&] { WndProc(*message); });
        return true;
    }
    return QWidget::event(event);
}

void TCustomControl::paintEvent(QPaintEvent *)
{
    Guard([&] { Paint(); });
}

// A handler that threw has dealt with its event: it is not passed on.
void TCustomControl::mousePressEvent(QMouseEvent *event)
{
    // The flag is set before the handler runs, so a MouseDown that throws still leaves a click
    // possible on release.
    if (event->button() == Qt::LeftButton)
        FPressed = true;
    if (!Guard([&] { MouseDown(event); }))
        event->accept();
}

void TCustomControl::mouseReleaseEvent(QMouseEvent *event)
{
    // This is computed before the flag is cleared. It needs the press to have been on this control
    // and the release inside it, so a press that is dragged out before release gives no click.
    const bool click = FPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        FPressed = false;
    if (!Guard([&] {
            MouseUp(event);
            // MouseClick runs inside the same guard after MouseUp, so a MouseUp that throws skips
            // the click.
            if (click)
                MouseClick();
        }))
        event->accept();
}

void TCustomControl::mouseMoveEvent(QMouseEvent *event)
{
    if (!Guard([&] { MouseMove(event); }))
        event->accept();
}

void TCustomControl::keyPressEvent(QKeyEvent *event)
{
    if (!Guard([&] { KeyDown(event); }))
        event->accept();
}
