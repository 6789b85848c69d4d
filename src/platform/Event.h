// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// An event of a component: a method of some object (code plus object), or
// unassigned. A page binds it to a handler of its form by name; code tests
// it, copies it from one component to another and calls it. A copy is a
// value: assigning the source again later does not change the copy.
//
// Events are published as properties (Q_PROPERTY(TNotifyEvent OnClick
// MEMBER OnClick)), so that the page reader finds them by name and type.
template <class Signature>
class TEvent;

template <class R, class... Args>
class TEvent<R(Args...)>
{
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}

    // A member function of an object; the event does nothing once the
    // object is gone.
    template <class C>
        requires std::is_base_of_v<QObject, C>
    TEvent(C *object, R (C::*method)(Args...))
        : FObject(object), FKey(methodKey(method)), FCall(std::make_shared<Call>([guard = QPointer<C>(object), method](Args... args) -> R {
              if (!guard)
                  return R();
              return (guard.data()->*method)(std::forward<Args>(args)...);
          }))
    {
    }

    // Any callable, for code that handles an event without a form method.
    template <class F>
        requires(std::is_invocable_r_v<R, F &, Args...> && !std::is_same_v<std::decay_t<F>, TEvent>
                 && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
    TEvent(F function)
        : FCall(std::make_shared<Call>(std::move(function)))
    {
    }

    // A method found through the meta-object, as the page reader binds one.
    // The caller has checked it with Matches().
    static TEvent FromMetaMethod(QObject *object, const QMetaMethod &method)
    {
        TEvent event;
        event.FObject = object;
        event.FKey = method.methodSignature();
        const int index = method.methodIndex();
        event.FCall = std::make_shared<Call>([guard = QPointer<QObject>(object), index](Args... args) -> R {
            if (!guard)
                return R();
            if constexpr (std::is_void_v<R>) {
                void *argv[] = {nullptr, const_cast<void *>(static_cast<const void *>(std::addressof(args)))...};
                QMetaObject::metacall(guard.data(), QMetaObject::InvokeMetaMethod, index, argv);
            } else {
                R result{};
                void *argv[] = {&result, const_cast<void *>(static_cast<const void *>(std::addressof(args)))...};
                QMetaObject::metacall(guard.data(), QMetaObject::InvokeMetaMethod, index, argv);
                return result;
            }
        });
        return event;
    }

    // Whether a method found by name has this event's parameter list and
    // result (references included).
    static bool Matches(const QMetaMethod &method)
    {
        if (method.parameterCount() != int(sizeof...(Args)))
            return false;
        if (!sameType(method.typeName(), typeName<R>()))
            return false;
        const QList<QByteArray> given = method.parameterTypes();
        const QByteArray wanted[] = {typeName<Args>()..., QByteArray()};
        for (int i = 0; i < int(sizeof...(Args)); ++i) {
            if (!sameType(given[i], wanted[i]))
                return false;
        }
        return true;
    }

    // The parameter list as a handler must declare it, for messages.
    static QByteArray Signature()
    {
        QByteArray s = "(";
        const QByteArray names[] = {typeName<Args>()..., QByteArray()};
        for (int i = 0; i < int(sizeof...(Args)); ++i)
            s += (i ? ", " : "") + names[i];
        s += ")";
        if constexpr (!std::is_void_v<R>)
            s += " -> " + typeName<R>();
        return s;
    }

    bool Assigned() const { return FCall != nullptr; }
    explicit operator bool() const { return Assigned(); }

    // Calls the handler; an unassigned event does nothing and gives R().
    R operator()(Args... args) const
    {
        if (!FCall)
            return R();
        return (*FCall)(std::forward<Args>(args)...);
    }

    // The object whose method this is (nullptr for a plain callable), and
    // the method's signature.
    QObject *Object() const { return FObject.data(); }
    QByteArray Method() const { return FKey; }

    // The same method of the same object; a callable equals its own copies.
    friend bool operator==(const TEvent &a, const TEvent &b)
    {
        if (!a.FCall || !b.FCall)
            return !a.FCall && !b.FCall;
        if (a.FKey.isEmpty() || b.FKey.isEmpty())
            return a.FCall == b.FCall;
        return a.FObject.data() == b.FObject.data() && a.FKey == b.FKey;
    }

private:
    using Call = std::function<R(Args...)>;

    template <class M>
    static QByteArray methodKey(M method)
    {
        return QByteArray(reinterpret_cast<const char *>(&method), sizeof method).toHex().prepend('&');
    }

    template <class T>
    static QByteArray typeName()
    {
        if constexpr (std::is_void_v<T>)
            return QByteArrayLiteral("void");
        else {
            QByteArray name = QMetaType::fromType<std::remove_cvref_t<T>>().name();
            if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>)
                name += '&';
            return name;
        }
    }

    // Type names as a handler declares them, typedefs resolved.
    static bool sameType(QByteArray given, const QByteArray &wanted)
    {
        if (given.isEmpty())
            given = "void";
        const bool ref = given.endsWith('&');
        if (ref)
            given.chop(1);
        const QMetaType type = QMetaType::fromName(given);
        QByteArray resolved = type.isValid() ? QByteArray(type.name()) : given;
        if (ref)
            resolved += '&';
        return resolved == wanted;
    }

    QPointer<QObject> FObject;
    QByteArray FKey;
    std::shared_ptr<Call> FCall;
};

// What the page reader needs to bind an event property of one type.
struct TEventBinder
{
    QByteArray Signature;
    bool (*Matches)(const QMetaMethod &method);
    QVariant (*Bind)(QObject *object, const QMetaMethod &method);
};

void RegisterEventBinder(QMetaType type, const TEventBinder &binder);
// nullptr when a property of that type is no event.
const TEventBinder *EventBinder(QMetaType type);

template <class E>
void RegisterEventType()
{
    RegisterEventBinder(QMetaType::fromType<E>(),
                        {E::Signature(), &E::Matches, [](QObject *object, const QMetaMethod &method) {
                             return QVariant::fromValue(E::FromMetaMethod(object, method));
                         }});
}

// procedure (Sender)
using TNotifyEvent = TEvent<void(QObject *Sender)>;
