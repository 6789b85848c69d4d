// SPDX-License-Identifier: MIT
#include "platform/page/PageBuilder.h"

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Control.h"
#include "platform/Event.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"
#include "platform/page/PageDataFile.h"
#include "platform/page/PageError.h"
#include "platform/page/PageLimits.h"
#include "platform/page/PageProperties.h"

#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>
#include <limits>
#include <optional>

namespace PageReading {

namespace {

// A component reference, kept aside while the tree is built and written only once every component
// exists, so a page may name one declared further down.
struct Deferred
{
    QObject *target;
    Published property;
    QString component;
    QString reference;
    int line;
};

// An event assignment waiting for its handler, with the binder that EventBinder gave for the
// property's type; it is bound after all references are resolved.
struct Binding
{
    QObject *target;
    Published property;
    const TEventBinder *binder;
    QString component;
    QString handler;
    int line;
};

// An object the build made or took, the root first, with its line for errors; this list drives
// clearing the loading marks and calling Loaded.
struct Created
{
    QObject *object;
    int line;
};

// Builds a description onto an existing root in three passes: it creates objects and writes plain
// values depth-first, then resolves references, then binds handlers. Loading marks are cleared and
// Loaded is called only after all three passes succeed.
class Builder
{
public:
    Builder(Parser &parser, QObject *root, const QString &baseDir) : FParser(parser), FRoot(root), FBaseDir(baseDir) {}

    void build(Node &rootNode)
    {
        const QString rootClass = QLatin1String(FRoot->metaObject()->className());
        // The description's class must be the root's own, case ignored: "tmainform" matches a root
        // of class TMainForm.
        if (rootNode.className.compare(rootClass, Qt::CaseInsensitive) != 0)
            FParser.fail(rootNode.line, QStringLiteral("The description is of class '%1', not '%2'")
                                            .arg(rootNode.className, rootClass));
        rootNode.object = FRoot;
        atLine(rootNode.line, [&] { SetComponentName(FRoot, rootNode.name); });
        FCreated.append({FRoot, rootNode.line});
        SetLoading(FRoot, true);
        try {
            buildNode(rootNode);
            for (const Deferred &d : FDeferred)
                resolve(d);
            for (const Binding &b : FBindings)
                bind(b);
        } catch (...) {
            for (const Created &c : FCreated)
                SetLoading(c.object, false);
            throw;
        }
        for (const Created &c : FCreated)
            SetLoading(c.object, false);
        // Loaded runs in creation order only once no object is loading, so each object sees the
        // others with all their values written; an exception it throws carries its object's line.
        for (const Created &c : FCreated)
            atLine(c.line, [&] { invokeLoaded(c.object); });
        if (auto *w = qobject_cast<QWidget *>(FRoot))
            ApplyTabOrders(w);
    }

private:
    // The name and class used in every message, such as "OkButton (TButton)".
    QString describe(const Node &node) const { return QStringLiteral("%1 (%2)").arg(node.name, node.className); }

    // Whatever a component's own code throws while the page is built is
    // reported with the page and the line it came from.
    template <class F>
    auto atLine(int line, F &&fn) -> decltype(fn())
    {
        // An EPageError already names its line and passes on as it is; any other std::exception
        // becomes a page error at line, and other throws pass through untouched.
        try {
            return fn();
        } catch (const EPageError &) {
            throw;
        } catch (const std::exception &e) {
            FParser.fail(line, QString::fromUtf8(e.what()));
        }
    }

    void buildNode(Node &node)
    {
        // Assignments come first, then each child is created and built before the next sibling:
        // this is depth-first, so a parent's values are written before its children's.
        for (const Assignment &a : node.assignments)
            assign(node, a);
        for (auto &child : node.children) {
            createChild(node, *child);
            buildNode(*child);
        }
    }

    // Menu items live in menus, controls on controls, and every other
    // non-visual component (a main menu among them) on the root form.
    bool canHold(const QObject *parent, const QMetaObject &childClass) const
    {
        // A menu item goes only into a main menu or another item, so a TMenuItem placed on a
        // button is refused.
        if (childClass.inherits(&TMenuItem::staticMetaObject))
            return qobject_cast<const TMainMenu *>(parent) || qobject_cast<const TMenuItem *>(parent);
        if (childClass.inherits(&QWidget::staticMetaObject))
            return parent->isWidgetType();
        return parent == FRoot;
    }

    void createChild(const Node &parent, Node &child)
    {
        // A linear search of the registered classes, case ignored; the first entry whose class
        // name matches wins.
        const auto it = std::find_if(PageClasses().cbegin(), PageClasses().cend(), [&](const auto &entry) {
            return QString::compare(QLatin1String(entry.first->className()), child.className, Qt::CaseInsensitive) == 0;
        });
        if (it == PageClasses().cend())
            FParser.fail(child.line, QStringLiteral("Unknown class '%1' of component '%2'").arg(child.className, child.name));
        if (!canHold(parent.object, *it->first))
            FParser.fail(child.line, QStringLiteral("%1 cannot be placed on %2").arg(describe(child), describe(parent)));
        // The registered factory creates the object on its parent; a std::exception it throws is
        // reported at the child's line.
        QObject *object = atLine(child.line, [&] { return it->second(parent.object); });
        // Recorded before naming can fail, so an error there still clears this object's loading
        // mark.
        FCreated.append({object, child.line});
        SetLoading(object, true);
        child.object = object;
        // The root owns every component, wherever the page places it.
        SetOwner(object, FRoot);
        atLine(child.line, [&] { SetComponentName(object, child.name); });
    }

    Published findProperty(const Node &node, const Assignment &a, const QObject *target, const QString &name) const
    {
        const std::optional<Published> p = publishedProperty(target->metaObject(), name);
        if (!p)
            FParser.fail(a.line, QStringLiteral("Unknown property '%1' of %2").arg(a.name, describe(node)));
        return *p;
    }

    // Follows a dotted path (Font.Name) through the component's own parts;
    // never into another component that a property refers to.
    QObject *walk(const Node &node, const Assignment &a, QString &leaf)
    {
        QObject *target = node.object;
        const QStringList parts = a.name.split(u'.');
        // Every part but the last must be a QObject-pointer property whose object is the current
        // target's child: for "Font.Name" the font object must be the control's child, and "Name"
        // comes back as leaf. A pointer to a separately placed component fails that test, and a
        // name without dots returns the node's own object.
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            const std::optional<Published> p = publishedProperty(target->metaObject(), parts[i]);
            QObject *sub = nullptr;
            if (p && (p->property.metaType().flags() & QMetaType::PointerToQObject))
                sub = p->property.read(target).value<QObject *>();
            if (!sub || sub->parent() != target)
                FParser.fail(a.line, QStringLiteral("Unknown property '%1' of %2").arg(parts.mid(0, i + 1).join(u'.'), describe(node)));
            target = sub;
        }
        leaf = parts.last();
        return target;
    }

    void assign(const Node &node, const Assignment &a)
    {
        QString leaf;
        QObject *target = walk(node, a, leaf);
        const Published p = findProperty(node, a, target, leaf);
        const QMetaProperty &property = p.property;
        // Event properties are only recorded here, with the handler identifier, to be bound after
        // all references; they return before the writability check below.
        if (const TEventBinder *binder = EventBinder(property.metaType())) {
            if (a.value.kind != Value::Ident)
                FParser.fail(a.line, QStringLiteral("Event '%1' of %2 needs a handler name").arg(a.name, describe(node)));
            FBindings.append({target, p, binder, node.name, a.value.text, a.line});
            return;
        }
        const bool isReference = property.metaType().flags() & QMetaType::PointerToQObject;
        if (!property.isWritable())
            FParser.fail(a.line, QStringLiteral("Property '%1' of %2 cannot be set").arg(a.name, describe(node)));
        // References are deferred in the same way, so they may name components declared later; the
        // value must be an identifier.
        if (isReference) {
            if (a.value.kind != Value::Ident)
                FParser.fail(a.line, QStringLiteral("Property '%1' of %2 needs a component name").arg(a.name, describe(node)));
            FDeferred.append({target, p, node.name, a.value.text, a.line});
            return;
        }
        // Plain values are converted and written at once, while the object is still loading; a
        // std::exception from the setter is reported at this line.
        const QVariant value = convert(node, a, p);
        atLine(a.line, [&] { writeProperty(target, p, value); });
    }

    [[noreturn]] void failKind(const Node &node, const Assignment &a) const
    {
        FParser.fail(a.line, QStringLiteral("Property '%1' of %2 does not take that kind of value").arg(a.name, describe(node)));
    }

    [[noreturn]] void failUnknownValue(const Node &node, const Assignment &a, const QString &value) const
    {
        FParser.fail(a.line, QStringLiteral("Unknown value '%1' of property '%2' of %3").arg(value, a.name, describe(node)));
    }

    [[noreturn]] void failRange(const Node &node, const Assignment &a) const
    {
        FParser.fail(a.line, QStringLiteral("Number %1 out of range for '%2' of %3")
                                 .arg(a.value.number)
                                 .arg(a.name, describe(node)));
    }

    QVariant convert(const Node &node, const Assignment &a, const Published &p)
    {
        const QMetaProperty &property = p.property;
        const Value &v = a.value;
        const QMetaType type = property.metaType();
        if (type == QMetaType::fromType<TColor>()) {
            // A colour is a name or its number as the page writes it: signed
            // for system colours, or the same 32 bits unsigned ($FF000005).
            if (v.kind == Value::Ident) {
                TColor color;
                if (!IdentToColor(v.text, color))
                    failUnknownValue(node, a, v.text);
                return QVariant::fromValue(color);
            }
            if (v.kind != Value::Integer)
                failKind(node, a);
            // Takes -2^31 up to 2^32-1; once cast to 32 unsigned bits, -16777211 and $FF000005
            // give the same colour.
            if (v.number < std::numeric_limits<std::int32_t>::min() || v.number > std::numeric_limits<std::uint32_t>::max())
                failRange(node, a);
            return QVariant::fromValue(Colors::MakeColor(std::uint32_t(v.number)));
        }
        if (property.isFlagType()) {
            if (v.kind != Value::Set)
                failKind(node, a);
            // The items' values are ORed together: akLeft and akTop give 1 | 2 = 3, and an empty
            // set gives 0. The int is then wrapped in the property's flags type.
            int bits = 0;
            const QMetaEnum e = property.enumerator();
            for (const QString &item : v.items) {
                int bit = 0;
                if (!enumValue(e, item, bit))
                    failUnknownValue(node, a, item);
                bits |= bit;
            }
            return QVariant(type, &bits);
        }
        if (property.isEnumType()) {
            if (v.kind != Value::Ident)
                failKind(node, a);
            int value = 0;
            if (!enumValue(property.enumerator(), v.text, value))
                failUnknownValue(node, a, v.text);
            return QVariant(type, &value);
        }
        // An engaged result means the property's type is an integer type; its inner value is empty
        // when v.number does not fit that type, and otherwise holds the number converted to it.
        if (const auto integer = integerOfType(type, v.number)) {
            if (v.kind == Value::Ident)
                FParser.fail(a.line, QStringLiteral("Property '%1' of %2 takes a number, not '%3'").arg(a.name, describe(node), v.text));
            if (v.kind != Value::Integer)
                failKind(node, a);
            if (!*integer)
                failRange(node, a);
            // ScreenRange may give this property of its declaring class a narrower range; a number
            // outside it fails with both bounds named.
            if (const auto range = ScreenRange(p.declaring, property.name()); range && (v.number < range->min || v.number > range->max))
                FParser.fail(a.line, QStringLiteral("Number %1 out of range for '%2' of %3, which takes %4 to %5")
                                         .arg(v.number)
                                         .arg(a.name, describe(node))
                                         .arg(range->min)
                                         .arg(range->max));
            return **integer;
        }
        switch (type.id()) {
        case QMetaType::Bool:
            // Only the identifiers True and False are accepted, case ignored; 1, 0 or a quoted
            // "True" fail.
            if (v.kind == Value::Ident && v.text.compare(u"True", Qt::CaseInsensitive) == 0)
                return true;
            if (v.kind == Value::Ident && v.text.compare(u"False", Qt::CaseInsensitive) == 0)
                return false;
            failKind(node, a);
        case QMetaType::QString:
            if (v.kind != Value::String)
                failKind(node, a);
            return v.text;
        case QMetaType::QStringList:
            if (v.kind != Value::List)
                failKind(node, a);
            return v.items;
        // A byte array is named by a quoted file, whose content is read through ReadDataFile from
        // the page's base directory.
        case QMetaType::QByteArray:
            if (v.kind != Value::String)
                failKind(node, a);
            return readDataFile(node, a);
        default:
            break;
        }
        // A type that no case above takes fails the page here.
        FParser.fail(a.line, QStringLiteral("Property '%1' of %2 has a type the reader does not know").arg(a.name, describe(node)));
    }

    QByteArray readDataFile(const Node &node, const Assignment &a)
    {
        QString why;
        std::optional<QByteArray> data = ReadDataFile(FBaseDir, a.value.text, why);
        if (!data)
            FParser.fail(a.line, QStringLiteral("Cannot read '%1' for '%2' of %3: %4").arg(a.value.text, a.name, describe(node), why));
        return *std::move(data);
    }

    void resolve(const Deferred &d)
    {
        const QString propertyName = QLatin1String(d.property.property.name());
        // The component is looked up by name from the root after the whole tree exists, so it may
        // be declared anywhere on the page.
        QObject *component = FindComponent(FRoot, d.reference);
        if (!component)
            FParser.fail(d.line, QStringLiteral("Unknown component '%1' named by '%2' of %3")
                                     .arg(d.reference, propertyName, d.component));
        const QMetaObject *wanted = d.property.property.metaType().metaObject();
        // The component must be of the pointer's class, so a TMainMenu* property refuses a TLabel;
        // when the pointer type has no meta-object, any component is accepted.
        if (wanted && !component->metaObject()->inherits(wanted))
            FParser.fail(d.line, QStringLiteral("Component '%1' named by '%2' of %3 is not a %4")
                                     .arg(d.reference, propertyName, d.component, QLatin1String(wanted->className())));
        // The variant holds the component's address under the property's own pointer type.
        atLine(d.line, [&] { writeProperty(d.target, d.property, QVariant(d.property.property.metaType(), &component)); });
    }

    // Handlers are methods of the root (the form class) with the event's
    // parameter list, found by name without regard to case.
    void bind(const Binding &b)
    {
        const QMetaObject *meta = FRoot->metaObject();
        QMetaMethod handler;
        bool named = false;
        // Signals are skipped; among methods of that name, case ignored, the first one the binder
        // accepts wins, searched in meta-object order with base classes' methods first.
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() == QMetaMethod::Signal || QLatin1String(m.name()).compare(b.handler, Qt::CaseInsensitive) != 0)
                continue;
            named = true;
            if (b.binder->Matches(m)) {
                handler = m;
                break;
            }
        }
        const QString event = QLatin1String(b.property.property.name());
        // Two failures are told apart: no method of that name at all, or only methods whose
        // parameters differ, the latter naming what the event passes.
        if (!named)
            FParser.fail(b.line, QStringLiteral("Unknown handler '%1' for event '%2' of %3").arg(b.handler, event, b.component));
        if (!handler.isValid())
            FParser.fail(b.line, QStringLiteral("Handler '%1' does not fit event '%2' of %3, which passes %4")
                                     .arg(b.handler, event, b.component, QString::fromLatin1(b.binder->Signature)));
        // From the root and the method, the binder makes the value that the event property stores.
        atLine(b.line, [&] { writeProperty(b.target, b.property, b.binder->Bind(FRoot, handler)); });
    }

    Parser &FParser;
    QObject *FRoot;
    QString FBaseDir;
    QList<Created> FCreated;
    QList<Deferred> FDeferred;
    QList<Binding> FBindings;
};

} // namespace

ClassTable &PageClasses()
{
    // A function-local static, so registrations made before any page is built land in a table that
    // already exists.
    static ClassTable classes;
    return classes;
}

void BuildPage(Parser &parser, QObject *root, const QString &baseDir, Node &document)
{
    // A fresh Builder is used for each page, so created objects, references and bindings never
    // carry over between pages.
    Builder(parser, root, baseDir).build(document);
}

} // namespace PageReading
