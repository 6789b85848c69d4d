#include "platform/Component.h"

#include <QHash>
#include <QObject>
#include <QPointer>

namespace {

// Objects are keys only while they live: each one in the tables is watched
// and dropped from them when it is destroyed, so that a new object at a
// freed address never inherits an entry.
struct Ownership
{
    QHash<const QObject *, QPointer<QObject>> owners;
    QHash<const QObject *, QList<QPointer<QObject>>> components;
    QHash<const QObject *, QMetaObject::Connection> watched;
};

Ownership &ownership()
{
    static Ownership table;
    return table;
}

void forget(const QObject *object)
{
    Ownership &t = ownership();
    if (const QObject *owner = t.owners.take(object); owner && t.components.contains(owner))
        t.components[owner].removeIf([object](const QPointer<QObject> &p) { return !p || p.data() == object; });
    t.components.remove(object);
    t.watched.remove(object);
}

void watch(QObject *object)
{
    Ownership &t = ownership();
    if (!t.watched.contains(object))
        t.watched.insert(object, QObject::connect(object, &QObject::destroyed, [object] { forget(object); }));
}

bool isIdentifierStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isIdentifier(const QString &name)
{
    if (name.isEmpty() || !isIdentifierStart(name[0]))
        return false;
    for (const QChar c : name) {
        if (!isIdentifierStart(c) && !(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

} // namespace

QObject *Owner(const QObject *component)
{
    return ownership().owners.value(component).data();
}

void SetOwner(QObject *component, QObject *owner)
{
    Ownership &t = ownership();
    if (Owner(component) == owner)
        return;
    if (QObject *old = Owner(component))
        t.components[old].removeIf([component](const QPointer<QObject> &p) { return !p || p.data() == component; });
    if (!owner) {
        t.owners.remove(component);
        return;
    }
    watch(component);
    watch(owner);
    t.owners.insert(component, owner);
    t.components[owner].append(component);
}

QList<QObject *> Components(const QObject *owner)
{
    QList<QObject *> result;
    for (const QPointer<QObject> &p : ownership().components.value(owner)) {
        if (p)
            result.append(p.data());
    }
    return result;
}

QObject *FindComponent(const QObject *owner, const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    for (QObject *component : Components(owner)) {
        if (component->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return component;
    }
    return nullptr;
}

// Names are identifiers, for which case folding is what a comparison
// without regard to case does.
TComponentIndex::TComponentIndex(const QObject *owner)
{
    for (QObject *component : Components(owner)) {
        if (!component->objectName().isEmpty())
            FByName.insert(component->objectName().toCaseFolded(), component);
    }
}

QObject *TComponentIndex::Find(const QString &name) const
{
    return name.isEmpty() ? nullptr : FByName.value(name.toCaseFolded());
}

void SetComponentName(QObject *component, const QString &name)
{
    if (component->objectName() == name)
        return;
    if (!name.isEmpty() && !isIdentifier(name))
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
    if (base.isEmpty() || !isIdentifierStart(base[0]) || !isIdentifier(base))
        base = QStringLiteral("Item");
    for (int i = 1;; ++i) {
        const QString name = base + QString::number(i);
        if (!FindComponent(owner, name))
            return name;
    }
}
