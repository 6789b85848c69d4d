// SPDX-License-Identifier: MIT
#include "platform/AccessibleEvents.h"

#include "platform/AtSpiEvents.h"

#include <QPointer>
#include <QWidget>

namespace {
std::function<void(QObject *, QAccessible::State)> &watcher()
{
    static std::function<void(QObject *, QAccessible::State)> watching;
    return watching;
}

std::function<void(QObject *)> &focusWatcher()
{
    static std::function<void(QObject *)> watching;
    return watching;
}
} // namespace

void AnnounceStateChange(QObject *object, QAccessible::State changed)
{
    if (watcher())
        watcher()(object, changed);
    QAccessibleStateChangeEvent event(object, changed);
    QAccessible::updateAccessibility(&event);
}

void SetStateChangeWatcher(std::function<void(QObject *, QAccessible::State)> watching)
{
    watcher() = std::move(watching);
}

void AnnounceActiveDescendant(QObject *container, QObject *child)
{
    if (focusWatcher())
        focusWatcher()(child);
    QAccessibleInterface *outer = QAccessible::queryAccessibleInterface(container);
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(child);
    if (!outer || !inner)
        return;
    QAccessibleEvent event(container, QAccessible::ActiveDescendantChanged);
    event.setChild(outer->indexOfChild(inner));
    QAccessible::updateAccessibility(&event);
    // Qt's bridge to AT-SPI passes no active descendant on, so it goes out
    // on its own, after the container's focus event that may be on its way:
    // a screen reader follows the descendants of the focused object only.
    QMetaObject::invokeMethod(
        container,
        [container = QPointer(container), child = QPointer(child)] {
            if (container && child && !SendActiveDescendantToAtSpi(container, child)) {
                // Without that bridge, the child reads as focused instead.
                QAccessibleEvent focus(child, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        },
        Qt::QueuedConnection);
}

void SetFocusWatcher(std::function<void(QObject *)> watching)
{
    focusWatcher() = std::move(watching);
}
