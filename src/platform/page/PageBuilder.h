// SPDX-License-Identifier: MIT
#pragma once

// Makes components of the parsed page. Shared by the reader's own files only.

#include "platform/page/PageSyntax.h"

#include <QHash>
#include <QString>

#include <functional>
#include <utility>

class QObject;
struct QMetaObject;

namespace PageReading {

// The classes a page may name, by lower-case class name, each with the
// function that makes one on a parent.
using ClassTable = QHash<QString, std::pair<const QMetaObject *, std::function<QObject *(QObject *parent)>>>;
ClassTable &PageClasses();

// Creates the document's components below root, sets their properties,
// resolves references and binds events; errors name the parser's source.
void BuildPage(Parser &parser, QObject *root, const QString &baseDir, Node &document);

} // namespace PageReading
