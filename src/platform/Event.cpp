// SPDX-License-Identifier: MIT
#include "platform/Event.h"

#include <QHash>

namespace {
QHash<int, TEventBinder> &binders()
{
    // One map for the program, built on first use and keyed by meta-type id.
    static QHash<int, TEventBinder> map;
    return map;
}
} // namespace

void RegisterEventBinder(QMetaType type, const TEventBinder &binder)
{
    // Registering the same type again replaces its earlier binder.
    binders().insert(type.id(), binder);
}

const TEventBinder *EventBinder(QMetaType type)
{
    const auto it = binders().constFind(type.id());
    // The pointer refers into the map and stays valid only until the map changes.
    return it == binders().cend() ? nullptr : &*it;
}
