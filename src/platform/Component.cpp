// SPDX-License-Identifier: MIT
#include "platform/Component.h"

#include <QHash>
#include <QObject>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// Each owner keeps its components in the order they were added and, for
// names, an index by folded name, so that finding or checking a name costs
// the same however many components the owner has. Names are followed
// through objectNameChanged, so that a component renamed in code (not
// through SetComponentName) is still found under its new name.
struct OwnerTable
{
    std::map<quint64, QObject *> components;
    // Usually one component per name; more only when code bypasses
    // SetComponentName, and then the first added is the one found.
    QHash<QString, std::vector<std::pair<quint64, QObject *>>> byName;
};

struct Membership
{
    QObject *owner = nullptr;
    quint64 order = 0;
    QString key;
    QMetaObject::Connection renamed;
};

// Objects are keys only while they live: each one in the tables is watched
// and dropped from them when it is destroyed, so that a new object at a
// freed address never inherits an entry.
struct Ownership
{
    QHash<const QObject *, Membership> members;
    QHash<const QObject *, OwnerTable> tables;
    QHash<const QObject *, QMetaObject::Connection> watched;
    quint64 added = 0;
};

// Never destroyed: a component that outlives main (a static form) still
// leaves its owner's table when it goes.
Ownership &ownership()
{
    static Ownership *table = new Ownership;
    return *table;
}

// Names are identifiers, for which case folding is what a comparison
// without regard to case does.
QString nameKey(const QString &name)
{
    return name.toCaseFolded();
}

void index(OwnerTable &table, const QString &key, quint64 order, QObject *component)
{
    if (key.isEmpty())
        return;
    auto &named = table.byName[key];
    named.insert(std::upper_bound(named.begin(), named.end(), std::pair(order, component),
                                  [](const auto &a, const auto &b) { return a.first < b.first; }),
                 {order, component});
}

void unindex(OwnerTable &table, const QString &key, const QObject *component)
{
    const auto it = table.byName.find(key);
    if (it == table.byName.end())
        return;
    std::erase_if(*it, [component](const auto &entry) { return entry.second == component; });
    if (it->empty())
        table.byName.erase(it);
}

void followRename(QObject *component)
{
    Ownership &t = ownership();
    const auto member = t.members.find(component);
    if (member == t.members.end())
        return;
    OwnerTable &table = t.tables[member->owner];
    unindex(table, member->key, component);
    member->key = nameKey(component->objectName());
    index(table, member->key, member->order, component);
}

void detach(const QObject *component)
{
    Ownership &t = ownership();
    const Membership m = t.members.take(component);
    if (!m.owner)
        return;
    QObject::disconnect(m.renamed);
    const auto table = t.tables.find(m.owner);
    if (table == t.tables.end())
        return;
    table->components.erase(m.order);
    unindex(*table, m.key, component);
}

void forget(const QObject *object)
{
    Ownership &t = ownership();
    detach(object);
    if (const auto table = t.tables.find(object); table != t.tables.end()) {
        for (const auto &[order, component] : table->components)
            QObject::disconnect(t.members.take(component).renamed);
        t.tables.erase(table);
    }
    t.watched.remove(object);
}

void watch(QObject *object)
{
    Ownership &t = ownership();
    if (!t.watched.contains(object))
        t.watched.insert(object, QObject::connect(object, &QObject::destroyed, [object] { forget(object); }));
}


} // namespace

bool IsIdentifierStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool IsIdentifierChar(QChar c)
{
    return IsIdentifierStart(c) || (c >= u'0' && c <= u'9');
}

bool IsIdentifier(const QString &name)
{
    return !name.isEmpty() && IsIdentifierStart(name[0]) && std::all_of(name.begin(), name.end(), IsIdentifierChar);
}

QObject *Owner(const QObject *component)
{
    return ownership().members.value(component).owner;
}

void SetOwner(QObject *component, QObject *owner)
{
    if (Owner(component) == owner)
        return;
    detach(component);
    if (!owner)
        return;
    Ownership &t = ownership();
    watch(component);
    watch(owner);
    Membership m;
    m.owner = owner;
    m.order = t.added++;
    m.key = nameKey(component->objectName());
    m.renamed = QObject::connect(component, &QObject::objectNameChanged, [component] { followRename(component); });
    OwnerTable &table = t.tables[owner];
    table.components.emplace(m.order, component);
    index(table, m.key, m.order, component);
    t.members.insert(component, m);
}

QList<QObject *> Components(const QObject *owner)
{
    QList<QObject *> result;
    const auto table = ownership().tables.constFind(owner);
    if (table == ownership().tables.cend())
        return result;
    result.reserve(qsizetype(table->components.size()));
    for (const auto &[order, component] : table->components)
        result.append(component);
    return result;
}

QObject *FindComponent(const QObject *owner, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    const auto table = ownership().tables.constFind(owner);
    if (table == ownership().tables.cend())
        return nullptr;
    const auto named = table->byName.constFind(nameKey(name));
    return named == table->byName.cend() ? nullptr : named->front().second;
}

void SetComponentName(QObject *component, const QString &name)
{
    if (component->objectName() == name)
        return;
    if (!name.isEmpty() && !IsIdentifier(name))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(name).toStdString());
    if (const QObject *owner = Owner(component)) {
        const QObject *other = FindComponent(owner, name);
        if (other && other != component)
            throw EComponentError(QStringLiteral("A component named %1 already exists").arg(name).toStdString());
    }
    component->setObjectName(name);
}

QString UniqueComponentName(const QObject *owner, const QString &prefix)
{
    QString base = prefix;
    if (base.isEmpty() || !IsIdentifier(base))
        base = QStringLiteral("Item");
    for (int i = 1;; ++i) {
        const QString name = base + QString::number(i);
        if (!FindComponent(owner, name))
            return name;
    }
}
