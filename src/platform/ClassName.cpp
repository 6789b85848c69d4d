// SPDX-License-Identifier: MIT
#include "platform/ClassName.h"

#include <QObject>
#include <QString>

bool IsClass(const QObject *object, const char *className)
{
    // Null gives false; the name is the most derived class's, from its meta-object, compared as
    // Latin-1 ignoring case.
    return object
        && QLatin1String(object->metaObject()->className()).compare(QLatin1String(className),
                                                                   Qt::CaseInsensitive) == 0;
}
