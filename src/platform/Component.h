// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <stdexcept>
#include <utility>

class QObject;

// A component name that cannot be given: taken by another component of the
// same owner, or not an identifier.
class EComponentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Ownership in the page's sense: every component has an owner (the form
// that was built from the page) and a name unique among the owner's
// components without regard to letter case. This is separate from Qt's
// parent tree, which also holds helper objects (a form's client area, a
// font) that are no components; destruction stays with the parent tree.

// The owner recorded for component, or nullptr.
QObject *Owner(const QObject *component);
// Records owner as component's owner (nullptr removes it from its owner),
// keeping the owner's components in the order they were added.
void SetOwner(QObject *component, QObject *owner);
// The owner's components still alive, in the order they were added.
QList<QObject *> Components(const QObject *owner);
// The owner's component of that name, without regard to letter case.
QObject *FindComponent(const QObject *owner, const QString &name);

// Names component; throws EComponentError when the name is no identifier
// or another component of the same owner has it in any letter case. An
// empty name is allowed, as for components made in code.
void SetComponentName(QObject *component, const QString &name);
// prefix followed by the smallest number from 1 that no component of owner
// has as its name. A prefix that cannot start an identifier is replaced by
// "Item".
QString UniqueComponentName(const QObject *owner, const QString &prefix);

// A component made in code as a page would have made it: built from args,
// owned by owner under the given name.
template <class T, class... Args>
T *MakeComponent(QObject *owner, const char *name, Args &&...args)
{
    auto *component = new T(std::forward<Args>(args)...);
    SetOwner(component, owner);
    SetComponentName(component, QLatin1String(name));
    return component;
}

// A component's name is an identifier: a letter or '_' from A to Z, then
// those or digits.
bool IsIdentifierStart(QChar c);
bool IsIdentifierChar(QChar c);
bool IsIdentifier(const QString &name);
