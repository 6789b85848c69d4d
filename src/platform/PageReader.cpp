#include "platform/PageReader.h"

#include "platform/Application.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Event.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace {

struct Registry
{
    QHash<QString, std::pair<const QMetaObject *, TPageReader::TFactory>> classes;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// ---- Tokens -------------------------------------------------------------

enum class Tok { End, Ident, Integer, String, Symbol };

struct Token
{
    Tok kind = Tok::End;
    QString text;
    qint64 number = 0;
    int line = 0;
};

class Lexer
{
public:
    Lexer(const QString &text, const QString &source) : FText(text), FSource(source) {}

    Token next()
    {
        skipSpace();
        Token t;
        t.line = FLine;
        if (FPos >= FText.size())
            return t;
        const QChar c = FText[FPos];
        if (c.isLetter() || c == u'_') {
            t.kind = Tok::Ident;
            while (FPos < FText.size() && (FText[FPos].isLetterOrNumber() || FText[FPos] == u'_' || FText[FPos] == u'.'))
                t.text += FText[FPos++];
            return t;
        }
        if (c.isDigit() || c == u'$' || (c == u'-' && FPos + 1 < FText.size() && FText[FPos + 1].isDigit())) {
            t.kind = Tok::Integer;
            const qsizetype start = FPos++;
            while (FPos < FText.size() && FText[FPos].isLetterOrNumber())
                ++FPos;
            t.text = FText.mid(start, FPos - start);
            bool ok = false;
            t.number = t.text.startsWith(u'$') ? t.text.mid(1).toLongLong(&ok, 16) : t.text.toLongLong(&ok, 10);
            if (!ok)
                fail(t.line, QStringLiteral("Invalid number '%1'").arg(t.text));
            return t;
        }
        if (c == u'\'' || c == u'#') {
            t.kind = Tok::String;
            t.text = readString();
            return t;
        }
        t.kind = Tok::Symbol;
        t.text = c;
        ++FPos;
        return t;
    }

    [[noreturn]] void fail(int line, const QString &message) const
    {
        throw EPageError(QStringLiteral("%1:%2: %3").arg(FSource).arg(line).arg(message).toStdString());
    }

private:
    void skipSpace()
    {
        while (FPos < FText.size()) {
            const QChar c = FText[FPos];
            if (c == u'\n') {
                ++FLine;
                ++FPos;
            } else if (c.isSpace()) {
                ++FPos;
            } else if (c == u'/' && FPos + 1 < FText.size() && FText[FPos + 1] == u'/') {
                while (FPos < FText.size() && FText[FPos] != u'\n')
                    ++FPos;
            } else {
                break;
            }
        }
    }

    // 'quoted' pieces ('' is a quote) and #code characters, run together.
    QString readString()
    {
        QString s;
        while (FPos < FText.size()) {
            if (FText[FPos] == u'\'') {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || FText[FPos] == u'\n')
                        fail(FLine, QStringLiteral("Unterminated string"));
                    if (FText[FPos] == u'\'') {
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == u'\'') {
                            s += u'\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    s += FText[FPos++];
                }
            } else if (FText[FPos] == u'#') {
                const qsizetype start = ++FPos;
                while (FPos < FText.size() && FText[FPos].isDigit())
                    ++FPos;
                bool ok = false;
                const uint code = FText.mid(start, FPos - start).toUInt(&ok);
                if (!ok || code > 0xFFFF)
                    fail(FLine, QStringLiteral("Invalid character code"));
                s += QChar(char16_t(code));
            } else {
                break;
            }
        }
        return s;
    }

    QString FText;
    QString FSource;
    qsizetype FPos = 0;
    int FLine = 1;
};

// ---- Values -------------------------------------------------------------

struct Value
{
    enum Kind { Integer, String, Ident, Set, List } kind = Integer;
    qint64 number = 0;
    QString text;
    QStringList items;
};

struct Assignment
{
    QString name;
    Value value;
    int line = 0;
};

struct Node
{
    QString name;
    QString className;
    int line = 0;
    QList<Assignment> assignments;
    std::vector<std::unique_ptr<Node>> children;
    QObject *object = nullptr;
};

constexpr int MaxNesting = 64;

class Parser
{
public:
    Parser(const QString &text, const QString &source) : FLex(text, source) { advance(); }

    std::unique_ptr<Node> parseDocument()
    {
        auto root = parseObject(1);
        if (FTok.kind != Tok::End)
            FLex.fail(FTok.line, QStringLiteral("Text after the last 'end'"));
        return root;
    }

    [[noreturn]] void fail(int line, const QString &message) const { FLex.fail(line, message); }

private:
    void advance() { FTok = FLex.next(); }

    bool isSymbol(const char *s) const { return FTok.kind == Tok::Symbol && FTok.text == QLatin1String(s); }

    void expectSymbol(const char *s)
    {
        if (!isSymbol(s))
            FLex.fail(FTok.line, QStringLiteral("'%1' expected").arg(QLatin1String(s)));
        advance();
    }

    QString expectIdent(const char *what)
    {
        if (FTok.kind != Tok::Ident)
            FLex.fail(FTok.line, QStringLiteral("%1 expected").arg(QLatin1String(what)));
        QString s = FTok.text;
        advance();
        return s;
    }

    std::unique_ptr<Node> parseObject(int depth)
    {
        if (FTok.kind != Tok::Ident || FTok.text.compare(u"object", Qt::CaseInsensitive) != 0)
            FLex.fail(FTok.line, QStringLiteral("'object' expected"));
        // Parsing and building recurse once per level; a real page nests a
        // handful of levels, and the limit keeps a hostile one off the stack.
        if (depth > MaxNesting)
            FLex.fail(FTok.line, QStringLiteral("Components nested deeper than %1 levels").arg(MaxNesting));
        auto node = std::make_unique<Node>();
        node->line = FTok.line;
        advance();
        node->name = expectIdent("Component name");
        expectSymbol(":");
        node->className = expectIdent("Class name");
        for (;;) {
            if (FTok.kind == Tok::End)
                FLex.fail(FTok.line, QStringLiteral("'end' expected for %1").arg(node->name));
            if (FTok.kind != Tok::Ident)
                FLex.fail(FTok.line, QStringLiteral("Property name expected"));
            if (FTok.text.compare(u"end", Qt::CaseInsensitive) == 0) {
                advance();
                return node;
            }
            if (FTok.text.compare(u"object", Qt::CaseInsensitive) == 0) {
                node->children.push_back(parseObject(depth + 1));
                continue;
            }
            Assignment a;
            a.line = FTok.line;
            a.name = FTok.text;
            advance();
            expectSymbol("=");
            a.value = parseValue();
            node->assignments.append(a);
        }
    }

    Value parseValue()
    {
        Value v;
        switch (FTok.kind) {
        case Tok::Integer:
            v.kind = Value::Integer;
            v.number = FTok.number;
            advance();
            return v;
        case Tok::String:
            v.kind = Value::String;
            v.text = FTok.text;
            advance();
            return v;
        case Tok::Ident:
            v.kind = Value::Ident;
            v.text = FTok.text;
            advance();
            return v;
        case Tok::Symbol:
            if (isSymbol("[")) {
                v.kind = Value::Set;
                advance();
                while (!isSymbol("]")) {
                    v.items.append(expectIdent("Set element"));
                    if (isSymbol(","))
                        advance();
                    else if (!isSymbol("]"))
                        FLex.fail(FTok.line, QStringLiteral("',' or ']' expected"));
                }
                advance();
                return v;
            }
            if (isSymbol("(")) {
                v.kind = Value::List;
                advance();
                while (!isSymbol(")")) {
                    if (FTok.kind != Tok::String)
                        FLex.fail(FTok.line, QStringLiteral("String expected in list"));
                    v.items.append(FTok.text);
                    advance();
                }
                advance();
                return v;
            }
            break;
        case Tok::End:
            break;
        }
        FLex.fail(FTok.line, QStringLiteral("Value expected"));
    }

    Lexer FLex;
    Token FTok;
};

// ---- Published properties -----------------------------------------------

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

struct Published
{
    QMetaProperty property;
    const QMetaObject *declaring = nullptr;
    int localIndex = 0;
};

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

// The number as a value of an integer property type, or nullopt when it is
// out of that type's range; not set when the type is no integer.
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

// Data files sit beside the description; anything larger than this is no
// photograph of a card.
constexpr qint64 MaxDataFileSize = 16 * 1024 * 1024;

// ---- Building -----------------------------------------------------------

struct Deferred
{
    QObject *target;
    Published property;
    QString component;
    QString reference;
    int line;
};

struct Binding
{
    QObject *target;
    Published property;
    const TEventBinder *binder;
    QString component;
    QString handler;
    int line;
};

struct Created
{
    QObject *object;
    int line;
};

class Builder
{
public:
    Builder(Parser &parser, QObject *root, const QString &baseDir) : FParser(parser), FRoot(root), FBaseDir(baseDir) {}

    void build(Node &rootNode)
    {
        const QString rootClass = QLatin1String(FRoot->metaObject()->className());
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
        for (const Created &c : FCreated)
            atLine(c.line, [&] { invokeLoaded(c.object); });
        if (auto *w = qobject_cast<QWidget *>(FRoot))
            ApplyTabOrders(w);
    }

private:
    QString describe(const Node &node) const { return QStringLiteral("%1 (%2)").arg(node.name, node.className); }

    // Whatever a component's own code throws while the page is built is
    // reported with the page and the line it came from.
    template <class F>
    auto atLine(int line, F &&fn) -> decltype(fn())
    {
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
        if (childClass.inherits(&TMenuItem::staticMetaObject))
            return qobject_cast<const TMainMenu *>(parent) || qobject_cast<const TMenuItem *>(parent);
        if (childClass.inherits(&QWidget::staticMetaObject))
            return parent->isWidgetType();
        return parent == FRoot;
    }

    void createChild(const Node &parent, Node &child)
    {
        const auto it = std::find_if(registry().classes.cbegin(), registry().classes.cend(), [&](const auto &entry) {
            return QString::compare(QLatin1String(entry.first->className()), child.className, Qt::CaseInsensitive) == 0;
        });
        if (it == registry().classes.cend())
            FParser.fail(child.line, QStringLiteral("Unknown class '%1' of component '%2'").arg(child.className, child.name));
        if (!canHold(parent.object, *it->first))
            FParser.fail(child.line, QStringLiteral("%1 cannot be placed on %2").arg(describe(child), describe(parent)));
        QObject *object = atLine(child.line, [&] { return it->second(parent.object); });
        FCreated.append({object, child.line});
        SetLoading(object, true);
        child.object = object;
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
        if (const TEventBinder *binder = EventBinder(property.metaType())) {
            if (a.value.kind != Value::Ident)
                FParser.fail(a.line, QStringLiteral("Event '%1' of %2 needs a handler name").arg(a.name, describe(node)));
            FBindings.append({target, p, binder, node.name, a.value.text, a.line});
            return;
        }
        const bool isReference = property.metaType().flags() & QMetaType::PointerToQObject;
        if (!property.isWritable())
            FParser.fail(a.line, QStringLiteral("Property '%1' of %2 cannot be set").arg(a.name, describe(node)));
        if (isReference) {
            if (a.value.kind != Value::Ident)
                FParser.fail(a.line, QStringLiteral("Property '%1' of %2 needs a component name").arg(a.name, describe(node)));
            FDeferred.append({target, p, node.name, a.value.text, a.line});
            return;
        }
        const QVariant value = convert(node, a, property);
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

    QVariant convert(const Node &node, const Assignment &a, const QMetaProperty &property)
    {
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
            if (v.number < std::numeric_limits<std::int32_t>::min() || v.number > std::numeric_limits<std::uint32_t>::max())
                failRange(node, a);
            return QVariant::fromValue(Colors::MakeColor(std::uint32_t(v.number)));
        }
        if (property.isFlagType()) {
            if (v.kind != Value::Set)
                failKind(node, a);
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
        if (const auto integer = integerOfType(type, v.number)) {
            if (v.kind == Value::Ident)
                FParser.fail(a.line, QStringLiteral("Property '%1' of %2 takes a number, not '%3'").arg(a.name, describe(node), v.text));
            if (v.kind != Value::Integer)
                failKind(node, a);
            if (!*integer)
                failRange(node, a);
            return **integer;
        }
        switch (type.id()) {
        case QMetaType::Bool:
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
        case QMetaType::QByteArray:
            if (v.kind != Value::String)
                failKind(node, a);
            return readDataFile(node, a);
        default:
            break;
        }
        FParser.fail(a.line, QStringLiteral("Property '%1' of %2 has a type the reader does not know").arg(a.name, describe(node)));
    }

    // Binary data is kept in a file beside the description and named by its
    // bare file name: a page may not reach anywhere else on the machine, nor
    // make the program read a device or a file of any size.
    QByteArray readDataFile(const Node &node, const Assignment &a)
    {
        const QString &name = a.value.text;
        auto refuse = [&](const QString &why) {
            FParser.fail(a.line, QStringLiteral("Cannot read '%1' for '%2' of %3: %4").arg(name, a.name, describe(node), why));
        };
        if (FBaseDir.isEmpty())
            refuse(QStringLiteral("the description has no directory"));
        const bool plainName = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u':')
                            && !name.contains(QLatin1String(".."))
                            && std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x20; });
        if (!plainName)
            refuse(QStringLiteral("only a file beside the description can be named"));
        const QString path = QDir(FBaseDir).filePath(name);
        const QFileInfo info(path);
        if (!info.exists())
            refuse(QStringLiteral("no such file"));
        if (!info.isFile())
            refuse(QStringLiteral("not a plain file"));
        if (info.size() > MaxDataFileSize)
            refuse(QStringLiteral("larger than %1 bytes").arg(MaxDataFileSize));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            refuse(file.errorString());
        // The size is read again from the file itself: it may have grown
        // since it was looked at.
        const QByteArray data = file.read(MaxDataFileSize + 1);
        if (data.size() > MaxDataFileSize)
            refuse(QStringLiteral("larger than %1 bytes").arg(MaxDataFileSize));
        return data;
    }

    void resolve(const Deferred &d)
    {
        const QString propertyName = QLatin1String(d.property.property.name());
        QObject *component = FindComponent(FRoot, d.reference);
        if (!component)
            FParser.fail(d.line, QStringLiteral("Unknown component '%1' named by '%2' of %3")
                                     .arg(d.reference, propertyName, d.component));
        const QMetaObject *wanted = d.property.property.metaType().metaObject();
        if (wanted && !component->metaObject()->inherits(wanted))
            FParser.fail(d.line, QStringLiteral("Component '%1' named by '%2' of %3 is not a %4")
                                     .arg(d.reference, propertyName, d.component, QLatin1String(wanted->className())));
        atLine(d.line, [&] { writeProperty(d.target, d.property, QVariant(d.property.property.metaType(), &component)); });
    }

    // Handlers are methods of the root (the form class) with the event's
    // parameter list, found by name without regard to case.
    void bind(const Binding &b)
    {
        const QMetaObject *meta = FRoot->metaObject();
        QMetaMethod handler;
        bool named = false;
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
        if (!named)
            FParser.fail(b.line, QStringLiteral("Unknown handler '%1' for event '%2' of %3").arg(b.handler, event, b.component));
        if (!handler.isValid())
            FParser.fail(b.line, QStringLiteral("Handler '%1' does not fit event '%2' of %3, which passes %4")
                                     .arg(b.handler, event, b.component, QString::fromLatin1(b.binder->Signature)));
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

void TPageReader::RegisterClass(const QMetaObject &metaObject, TFactory factory)
{
    registry().classes.insert(QString::fromLatin1(metaObject.className()).toLower(), {&metaObject, std::move(factory)});
}

QWidget *TPageReader::widgetParent(QObject *parent)
{
    if (auto *form = qobject_cast<TForm *>(parent))
        return form->ClientArea();
    return qobject_cast<QWidget *>(parent);
}

void TPageReader::Load(QObject *root, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EPageError(QStringLiteral("Cannot read the page description '%1'").arg(fileName).toStdString());
    const QFileInfo info(fileName);
    LoadFromText(root, QString::fromUtf8(file.readAll()), info.fileName(), info.path());
}

void TPageReader::LoadFromText(QObject *root, const QString &text, const QString &sourceName, const QString &baseDir)
{
    Parser parser(text, sourceName);
    std::unique_ptr<Node> document = parser.parseDocument();
    Builder(parser, root, baseDir).build(*document);
}

QObject *TPageReader::FindComponent(QObject *root, const QString &name)
{
    return ::FindComponent(root, name);
}
