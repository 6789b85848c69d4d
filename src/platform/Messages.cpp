// SPDX-License-Identifier: MIT
#include "platform/Messages.h"

#include "platform/WindowSystem.h"

#include <QCoreApplication>
#include <QWidget>

TMessageEvent::TMessageEvent(unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
    : QEvent(eventType()), Msg(msg), WParam(wParam), LParam(lParam)
{
}

QEvent::Type TMessageEvent::eventType()
{
    // Registered once, on the first call; every message event shares this type, which AsMessage
    // compares against.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

std::intptr_t SendMessage(QObject *receiver, unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    // Sent at once and on the stack, so Result holds whatever the receiver's handler wrote.
    TMessageEvent event(msg, wParam, lParam);
    QCoreApplication::sendEvent(receiver, &event);
    return event.Result;
}

void SendNotification(QObject *control, unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    while (control) {
        // A fresh event at each level, so neither Result nor acceptance carries over from a child.
        TMessageEvent event(msg, wParam, lParam);
        // Events start accepted; ignoring first means only a handler that accepts stops the walk.
        event.ignore();
        QCoreApplication::sendEvent(control, &event);
        if (event.isAccepted())
            return;
        const auto *widget = qobject_cast<QWidget *>(control);
        // The walk stops at a window, or at an object that is not a widget.
        control = widget && !WindowSystem::IsWindow(widget) ? widget->parentWidget() : nullptr;
    }
}

void PostMessage(QObject *receiver, unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    // The queue owns the posted event and deletes it after delivery.
    QCoreApplication::postEvent(receiver, new TMessageEvent(msg, wParam, lParam));
}

TMessageEvent *AsMessage(QEvent *event)
{
    // nullptr for every event of another type.
    return event->type() == TMessageEvent::eventType() ? static_cast<TMessageEvent *>(event) : nullptr;
}
