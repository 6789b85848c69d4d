// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

// The short lists kept beside a page (the screen-reader names, the card's
// print): one item per line, lines ending as a page's do (CR LF, LF or CR
// alone); blank lines and lines starting with '#' are skipped.
struct TListLine
{
    QString Text; // trimmed
    int Number = 0; // from 1, for errors
};

// The list's items; throws EPageError naming sourceName for a list larger
// than a page may be.
QList<TListLine> ReadListLines(const QString &text, const QString &sourceName);

// Throws EPageError naming the source and the line: "names(4): why".
[[noreturn]] void FailListLine(const QString &sourceName, const TListLine &line, const QString &why);
