// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>

#include <functional>

class QObject;
class QWidget;

// Tells assistive technology that an object's state changed, or which child
// of a focused container the keys work on. A test can watch the announcements, as no
// assistive technology listens on the offscreen platform; an empty watcher
// stops watching.
void AnnounceStateChange(QObject *object, QAccessible::State changed);
void SetStateChangeWatcher(std::function<void(QObject *, QAccessible::State)> watcher);
// The container keeps the focus and the keys work on one of its children,
// which screen readers follow as its active descendant; the focus watcher
// hears the child, as it is what is read.
void AnnounceActiveDescendant(QObject *container, QObject *child);
// The same for a child that is no object of its own (an item of a list),
// by its index among the container's accessible children.
void AnnounceActiveChild(QObject *container, int index);
void SetFocusWatcher(std::function<void(QObject *)> watcher);

// Tells assistive technology that an object's description changed, so
// that a screen reader speaks the new one while the object has the focus.
void AnnounceDescriptionChange(QObject *object);
// Sets a control's description and tells it, when it differs.
void SetAccessibleDescription(QWidget *control, const QString &description);
// Hears the last two and AnnounceActiveChild: the object, what changed and
// the child (-1 for the object itself).
void SetAnnouncementWatcher(std::function<void(QObject *, QAccessible::Event, int)> watcher);
