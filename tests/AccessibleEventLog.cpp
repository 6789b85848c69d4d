// SPDX-License-Identifier: MIT
#include "AccessibleEventLog.h"

#include "platform/AccessibleEvents.h"

// Installs a watcher for the program's announcements; each one is appended to Entries with the
// text read as it happens, so later changes to the object don't alter what was logged.
TAccessibleEventLog::TAccessibleEventLog()
{
    SetAnnouncementWatcher([this](QObject *object, QAccessible::Event type, int child) {
        QString text;
        if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object)) {
            // A negative child stands for the object itself; a child index with no interface
            // leaves the text empty.
            if (child >= 0)
                face = face->child(child);
            if (face)
                text = face->text(type == QAccessible::DescriptionChanged ? QAccessible::Description : QAccessible::Name);
        }
        Entries.append({object, type, child, text});
    });
}

TAccessibleEventLog::~TAccessibleEventLog()
{
    // The watcher's lambda holds this, so it is removed before the log is gone.
    SetAnnouncementWatcher(nullptr);
}

QList<TAccessibleEventLog::Entry> TAccessibleEventLog::Of(QAccessible::Event type, const QObject *object) const
{
    QList<Entry> found;
    for (const Entry &e : Entries) {
        if (e.Type == type && (!object || e.Object == object))
            found.append(e);
    }
    return found;
}
