// SPDX-License-Identifier: MIT
#include "platform/AccessibleEvents.h"

#include "platform/AtSpiEvents.h"

#include <QPointer>
#include <QWidget>

namespace {
// Each watcher is a function-local static, so it exists at its first use whatever the order of
// initialisation. It starts empty, so every caller tests it before calling it.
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

std::function<void(QObject *, QAccessible::Event, int)> &announcementWatcher()
{
    static std::function<void(QObject *, QAccessible::Event, int)> watching;
    return watching;
}

// A child of -1, the default, stands for the object itself.
void heard(QObject *object, QAccessible::Event what, int child = -1)
{
    if (announcementWatcher())
        announcementWatcher()(object, what, child);
}
} // namespace

// The watcher hears the change before Qt's event is dispatched.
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
    // The focus watcher is given the child, not the container, and hears it even when the lookups
    // below fail.
    if (focusWatcher())
        focusWatcher()(child);
    QAccessibleInterface *outer = QAccessible::queryAccessibleInterface(container);
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(child);
    // Without an accessible interface for both objects, nothing goes to assistive technology.
    if (!outer || !inner)
        return;
    QAccessibleEvent event(container, QAccessible::ActiveDescendantChanged);
    // The child's index among the container's accessible children.
    event.setChild(outer->indexOfChild(inner));
    QAccessible::updateAccessibility(&event);
    // Qt's bridge to AT-SPI passes no active descendant on, so it goes out
    // on its own, after the container's focus event that may be on its way:
    // a screen reader follows the descendants of the focused object only.
    QMetaObject::invokeMethod(
        container,
        [container = QPointer(container), child = QPointer(child)] {
            // Either object may be deleted before the queued call runs; the QPointers then make it
            // do nothing. A false return from the bridge call leads to the fallback below.
            if (container && child && !SendActiveDescendantToAtSpi(container, child)) {
                // Without that bridge, the child reads as focused instead.
                QAccessibleEvent focus(child, QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        },
        Qt::QueuedConnection);
}

void AnnounceActiveChild(QObject *container, int index)
{
    QAccessibleInterface *outer = QAccessible::queryAccessibleInterface(container);
    // The index must name an existing accessible child. Otherwise nothing is announced, not even
    // to the watcher.
    if (!outer || !outer->child(index))
        return;
    heard(container, QAccessible::ActiveDescendantChanged, index);
    QAccessibleEvent event(container, QAccessible::ActiveDescendantChanged);
    event.setChild(index);
    QAccessible::updateAccessibility(&event);
    // Queued for the same reason as in AnnounceActiveDescendant, but with no focus fallback when
    // the bridge call fails.
    QMetaObject::invokeMethod(
        container,
        [container = QPointer(container), index] {
            // The interfaces are looked up again when the call runs. Only the container is
            // guarded, and the child at that index may have changed in the meantime.
            QAccessibleInterface *outer = container ? QAccessible::queryAccessibleInterface(container) : nullptr;
            if (QAccessibleInterface *inner = outer ? outer->child(index) : nullptr)
                SendActiveDescendantToAtSpi(outer, inner);
        },
        Qt::QueuedConnection);
}

void SetFocusWatcher(std::function<void(QObject *)> watching)
{
    focusWatcher() = std::move(watching);
}

void AnnounceDescriptionChange(QObject *object)
{
    // Three steps, in this order: the watcher, Qt's own event, then the D-Bus signal carrying the
    // new text.
    heard(object, QAccessible::DescriptionChanged);
    QAccessibleEvent event(object, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
    SendDescriptionChangeToAtSpi(object);
}

void SetAccessibleDescription(QWidget *control, const QString &description)
{
    // An unchanged description announces nothing, not even to the watcher.
    if (control->accessibleDescription() == description)
        return;
    // Qt tells the change itself, in a form screen readers cannot speak;
    // the text follows it.
    control->setAccessibleDescription(description);
    // No QAccessibleEvent is sent here, unlike in AnnounceDescriptionChange, because
    // setAccessibleDescription has already raised one.
    heard(control, QAccessible::DescriptionChanged);
    SendDescriptionChangeToAtSpi(control);
}

void SetAnnouncementWatcher(std::function<void(QObject *, QAccessible::Event, int)> watching)
{
    // An empty function stops the watching.
    announcementWatcher() = std::move(watching);
}
