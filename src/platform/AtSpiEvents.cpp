// SPDX-License-Identifier: MIT
#include "platform/AtSpiEvents.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace AtSpi {
// An accessible object as AT-SPI names it: the connection that serves it
// and its path there.
struct ObjectReference {
    // The bus name of the connection that serves the object.
    QString service;
    QDBusObjectPath path;
};

// Marshalled as a D-Bus structure of a string and an object path, in that order. The reading
// operator below must keep the same order.
QDBusArgument &operator<<(QDBusArgument &argument, const ObjectReference &reference)
{
    argument.beginStructure();
    argument << reference.service << reference.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, ObjectReference &reference)
{
    argument.beginStructure();
    argument >> reference.service >> reference.path;
    argument.endStructure();
    return argument;
}
} // namespace AtSpi

// Lets QVariant hold a reference, which qDBusRegisterMetaType and QVariant::fromValue below rely
// on.
Q_DECLARE_METATYPE(AtSpi::ObjectReference)

namespace {
// The names Qt's bridge gives its connection and its objects' paths.
constexpr auto BridgeConnection = "a11y";
// Joined to the object's uniqueId, so an id of 42 gives "/org/a11y/atspi/accessible/42".
constexpr auto ObjectPathPrefix = "/org/a11y/atspi/accessible/";

QString pathOf(QAccessibleInterface *object)
{
    return QLatin1String(ObjectPathPrefix) + QString::number(QAccessible::uniqueId(object));
}

QDBusMessage createSignal(const QString &path, const QString &name)
{
    // All signals here are AT-SPI object events, sent from the path of the object they concern.
    return QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), name);
}
} // namespace

bool SendActiveDescendantToAtSpi(QObject *container, QObject *child)
{
    // Without a listening bridge there is no connection to look up, and
    // looking it up would start Qt's D-Bus thread for nothing.
    if (!QAccessible::isActive())
        return false;
    return SendActiveDescendantToAtSpi(QAccessible::queryAccessibleInterface(container),
                                       QAccessible::queryAccessibleInterface(child));
}

bool SendActiveDescendantToAtSpi(QAccessibleInterface *outer, QAccessibleInterface *inner)
{
    // Checked again here because AnnounceActiveChild calls this overload directly, without the
    // QObject overload's check.
    if (!QAccessible::isActive())
        return false;
    // The bridge's connection is looked up by name. It is not connected unless the bridge has
    // opened it.
    const QDBusConnection bus{QLatin1String(BridgeConnection)};
    if (!bus.isConnected())
        return false;
    if (!outer || !inner || !outer->isValid() || !inner->isValid())
        return false;
    // The static registers the marshalling once, on the first signal actually sent.
    static const QMetaType registered = qDBusRegisterMetaType<AtSpi::ObjectReference>();
    Q_UNUSED(registered);

    // The child is named by this connection's unique bus name and its path.
    const AtSpi::ObjectReference descendant{bus.baseService(), QDBusObjectPath(pathOf(inner))};
    QDBusMessage signal = createSignal(pathOf(outer), QStringLiteral("ActiveDescendantChanged"));
    // In order: an empty detail string, the child's index, 0, the child's reference wrapped in a
    // variant, and an empty map.
    signal.setArguments({QString(), outer->indexOfChild(inner), 0,
                         QVariant::fromValue(QDBusVariant(QVariant::fromValue(descendant))), QVariantMap()});
    // True when the signal was queued on the bus; the fallback in AnnounceActiveDescendant depends
    // on this result.
    return bus.send(signal);
}

bool SendDescriptionChangeToAtSpi(QObject *object)
{
    if (!QAccessible::isActive())
        return false;
    const QDBusConnection bus{QLatin1String(BridgeConnection)};
    if (!bus.isConnected())
        return false;
    // The object's interface must exist and be valid, or no signal is sent.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    if (!face || !face->isValid())
        return false;
    QDBusMessage signal = createSignal(pathOf(face), QStringLiteral("PropertyChange"));
    // The property's name, two zeros, and the new description text wrapped in a variant, so a
    // screen reader gets the text with the change.
    signal.setArguments({QStringLiteral("accessible-description"), 0, 0,
                         QVariant::fromValue(QDBusVariant(face->text(QAccessible::Description))), QVariantMap()});
    return bus.send(signal);
}
