// SPDX-License-Identifier: MIT
#include "platform/page/PageProperties.h"

#include <QMetaEnum>
#include <QObject>
#include <QVariant>

#include <limits>
#include <type_traits>

namespace PageReading {

namespace {

// A page sets only what the program's classes publish, never what Qt's own
// classes declare (objectName, styleSheet, a line edit's text): those would
// slip past the component rules (a second component of one name) and tie
// pages to Qt's internals. Qt names every class of its own with a leading
// 'Q', and the program's classes derive from Qt's, never the other way
// round, so the meta-objects below the first Qt class of the chain are
// exactly the program's layer, whatever Qt class a component builds on.
bool isQtClass(const QMetaObject *meta)
{
    return meta->className()[0] == 'Q';
}

template <class T>
std::optional<QVariant> integerValue(qint64 number)
{
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_signed_v<T>) {
        if (number < qint64(Limits::min()) || number > qint64(Limits::max()))
            return std::nullopt;
    } else {
        if (number < 0 || quint64(number) > quint64(Limits::max()))
            return std::nullopt;
    }
    const T value = T(number);
    return QVariant(QMetaType::fromType<T>(), &value);
}

} // namespace

std::optional<Published> publishedProperty(const QMetaObject *meta, const QString &name)
{
    for (const QMetaObject *m = meta; m && !isQtClass(m); m = m->superClass()) {
        for (int i = m->propertyOffset(); i < m->propertyCount(); ++i) {
            const QMetaProperty property = m->property(i);
            if (QLatin1String(property.name()).compare(name, Qt::CaseInsensitive) == 0)
                return Published{property, m, i - m->propertyOffset()};
        }
    }
    return std::nullopt;
}

// Setters and Loaded() are called through the declaring class's own
// moc-generated dispatcher rather than QMetaProperty::write or
// invokeMethod: an exception they throw then unwinds through the program's
// frames only, up to the reader, which names the page and the line.
void writeProperty(QObject *target, const Published &p, QVariant value)
{
    Q_ASSERT(value.metaType() == p.property.metaType());
    int status = -1;
    int flags = 0;
    void *argv[] = {value.data(), nullptr, &status, &flags};
    p.declaring->d.static_metacall(target, QMetaObject::WriteProperty, p.localIndex, argv);
}

void invokeLoaded(QObject *object)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfMethod("Loaded()");
    if (index < 0)
        return;
    while (index < meta->methodOffset())
        meta = meta->superClass();
    void *argv[] = {nullptr};
    meta->d.static_metacall(object, QMetaObject::InvokeMetaMethod, index - meta->methodOffset(), argv);
}

bool enumValue(const QMetaEnum &e, const QString &key, int &value)
{
    for (int i = 0; i < e.keyCount(); ++i) {
        if (QLatin1String(e.key(i)).compare(key, Qt::CaseInsensitive) == 0) {
            value = e.value(i);
            return true;
        }
    }
    return false;
}

std::optional<std::optional<QVariant>> integerOfType(QMetaType type, qint64 number)
{
    switch (type.id()) {
    case QMetaType::Int: return integerValue<int>(number);
    case QMetaType::UInt: return integerValue<uint>(number);
    case QMetaType::Short: return integerValue<short>(number);
    case QMetaType::UShort: return integerValue<ushort>(number);
    case QMetaType::Char: return integerValue<char>(number);
    case QMetaType::SChar: return integerValue<signed char>(number);
    case QMetaType::UChar: return integerValue<uchar>(number);
    case QMetaType::Long: return integerValue<long>(number);
    case QMetaType::ULong: return integerValue<ulong>(number);
    case QMetaType::LongLong: return integerValue<qlonglong>(number);
    case QMetaType::ULongLong: return integerValue<qulonglong>(number);
    default: return std::nullopt;
    }
}

} // namespace PageReading
