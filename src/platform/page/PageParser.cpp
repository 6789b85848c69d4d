// SPDX-License-Identifier: MIT
#include "platform/page/PageSyntax.h"

#include "platform/page/PageLimits.h"

namespace PageReading {

std::unique_ptr<Node> Parser::parseDocument()
{
    auto root = parseObject(1);
    // Only the End token may follow the root's closing end; anything else fails.
    if (FTok.kind != Tok::End)
        FLex.fail(FTok.line, QStringLiteral("Text after the last 'end'"));
    return root;
}

void Parser::expectSymbol(const char *s)
{
    if (!isSymbol(s))
        FLex.fail(FTok.line, QStringLiteral("'%1' expected").arg(QLatin1String(s)));
    advance();
}

QString Parser::expectIdent(const char *what)
{
    if (FTok.kind != Tok::Ident)
        FLex.fail(FTok.line, QStringLiteral("%1 expected").arg(QLatin1String(what)));
    QString s = FTok.text;
    advance();
    return s;
}

std::unique_ptr<Node> Parser::parseObject(int depth)
{
    // The keyword is matched ignoring case, so OBJECT and Object both open a component.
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
    // Each pass reads end, a nested object or one name = value assignment; assignments and
    // children go into separate lists, so their order relative to each other is not kept.
    for (;;) {
        // Running out of text before end names the component left open.
        if (FTok.kind == Tok::End)
            FLex.fail(FTok.line, QStringLiteral("'end' expected for %1").arg(node->name));
        if (FTok.kind != Tok::Ident)
            FLex.fail(FTok.line, QStringLiteral("Property name expected"));
        if (FTok.text.compare(u"end", Qt::CaseInsensitive) == 0) {
            advance();
            return node;
        }
        if (FTok.text.compare(u"object", Qt::CaseInsensitive) == 0) {
            // The root is depth 1, so with MaxNesting 64 a component 64 levels down is accepted
            // and one more is refused.
            node->children.push_back(parseObject(depth + 1));
            continue;
        }
        Assignment a;
        a.line = FTok.line;
        // A property name may be dotted, as Font.Height, since the lexer takes dots into
        // identifiers.
        a.name = FTok.text;
        advance();
        expectSymbol("=");
        a.value = parseValue();
        node->assignments.append(a);
    }
}

Value Parser::parseValue()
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
        // A set is identifiers between commas: [] is empty and a trailing comma, as in [a,], is
        // accepted, while [,a] fails.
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
            // A list is strings with no separators; an end of text inside it is not a String and
            // throws, so the loop cannot run forever.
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
    // Other symbols and the end of text land here; fail always throws, so no value is returned.
    FLex.fail(FTok.line, QStringLiteral("Value expected"));
}

} // namespace PageReading
