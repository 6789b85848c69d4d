#include "platform/CustomControl.h"

#include "platform/Application.h"

#include <QKeyEvent>
#include <QMouseEvent>

void TCustomControl::MouseDown(QMouseEvent *event)
{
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
    if (!Guard([&] { MouseDown(event); }))
        event->accept();
}

void TCustomControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (!Guard([&] { MouseUp(event); }))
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
