#pragma once

#include <QAccessible>

#include <functional>

class QObject;

// Tells assistive technology that an object's state changed. A test can
// watch the announcements, as no assistive technology listens on the
// offscreen platform; an empty watcher stops watching.
void AnnounceStateChange(QObject *object, QAccessible::State changed);
void SetStateChangeWatcher(std::function<void(QObject *, QAccessible::State)> watcher);
