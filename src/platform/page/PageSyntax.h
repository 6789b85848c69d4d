// SPDX-License-Identifier: MIT
#pragma once

// The page description as text: tokens, and the tree of components with
// their assignments that the parser makes of them. Shared by the reader's
// own files only.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QObject;

namespace PageReading {

// End marks the end of the text; Symbol tokens keep their punctuation in text, which is where
// isSymbol compares it.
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

    Token next();
    [[noreturn]] void fail(int line, const QString &message) const;

private:
    void skipSpace();
    QString readString();

    QString FText;
    QString FSource;
    qsizetype FPos = 0;
    int FLine = 1;
};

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
    // Each node owns its children, so freeing the document's root frees the whole tree.
    std::vector<std::unique_ptr<Node>> children;
    QObject *object = nullptr;
};

class Parser
{
public:
    // Reads the first token at once, so FTok always holds the current, not yet consumed token that
    // isSymbol and the expect helpers inspect.
    Parser(const QString &text, const QString &source) : FLex(text, source) { advance(); }

    std::unique_ptr<Node> parseDocument();

    // Reports through the lexer, so parse errors and token errors take the same form; it never
    // returns.
    [[noreturn]] void fail(int line, const QString &message) const { FLex.fail(line, message); }

private:
    void advance() { FTok = FLex.next(); }

    // Only a Symbol token with exactly this text matches; an identifier spelled the same way does
    // not.
    bool isSymbol(const char *s) const { return FTok.kind == Tok::Symbol && FTok.text == QLatin1String(s); }
    void expectSymbol(const char *s);
    QString expectIdent(const char *what);
    std::unique_ptr<Node> parseObject(int depth);
    Value parseValue();

    Lexer FLex;
    Token FTok;
};

} // namespace PageReading
