// SPDX-License-Identifier: MIT
#pragma once

// The published properties a page sets, and how the reader reaches them.
// Shared by the reader's own files only.

#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>

class QObject;
struct QMetaObject;

namespace PageReading {

struct Published
{
    QMetaProperty property;
    const QMetaObject *declaring = nullptr;
    int localIndex = 0;
};

std::optional<Published> publishedProperty(const QMetaObject *meta, const QString &name);
void writeProperty(QObject *target, const Published &p, QVariant value);
void invokeLoaded(QObject *object);
bool enumValue(const QMetaEnum &e, const QString &key, int &value);
// The number as a value of an integer property type, or nullopt when it is
// out of that type's range; not set when the type is no integer.
std::optional<std::optional<QVariant>> integerOfType(QMetaType type, qint64 number);

} // namespace PageReading
