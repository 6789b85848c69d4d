// SPDX-License-Identifier: MIT
// What the program tells assistive technology, caught in a test.
#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

// While it lives, records the announcements the program makes of its own
// (a list's new choice, a new description), which on the offscreen
// platform reach no bridge.
class TAccessibleEventLog
{
public:
    struct Entry
    {
        QPointer<QObject> Object;
        QAccessible::Event Type;
        int Child;
        // What the object (or its child) said at that moment: its description
        // for a description change, its name otherwise.
        QString Text;
    };

    TAccessibleEventLog();
    ~TAccessibleEventLog();
    TAccessibleEventLog(const TAccessibleEventLog &) = delete;
    TAccessibleEventLog &operator=(const TAccessibleEventLog &) = delete;

    QList<Entry> Entries;

    // The entries of one type, optionally for one object only.
    QList<Entry> Of(QAccessible::Event type, const QObject *object = nullptr) const;
};
