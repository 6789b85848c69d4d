// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QObject;

// What assistive technology calls a page's controls where the page itself
// has no words for them, kept in a short list beside the page: one
// "Component = Name" per line; blank lines and lines starting with '#' are
// skipped. Each component is looked up among root's components by name.
// Throws EPageError naming the file and line for a line without '=', an
// unknown component, or a component that is no control, and for a list
// larger than a page may be.
void LoadAccessibleNames(QObject *root, const QString &fileName);
// The same from text; sourceName names it in errors.
void LoadAccessibleNamesFromText(QObject *root, const QString &text, const QString &sourceName);
