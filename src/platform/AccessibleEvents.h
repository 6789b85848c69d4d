// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>

#include <functional>

class QObject;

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
void SetFocusWatcher(std::function<void(QObject *)> watcher);
