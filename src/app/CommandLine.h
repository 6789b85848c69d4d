// SPDX-License-Identifier: MIT
// What the command line asks of the program: its window, or help, the
// version, or a jumper sheet made without a window; read before any
// application object exists, so that none of these needs a display.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct TCommandLine
{
    enum TAction { Window, Help, Version, Sheet, Print, Error };
    TAction Action = Window;
    // What help or the version prints, or the error's one line.
    QString Text;
    // Where --sheet writes.
    QString SheetFile;
    // The printer named after --print; empty for the default one.
    QString Printer;
    // The settings as given; the page decides whether it can take them.
    std::optional<QString> Base, Irq, Filters;
};

// Reads the program's arguments, its own name first. Qt's own options
// (-platform, -style, -display …) are known and left for Qt to act on: with
// them alone, or none, the action is Window.
TCommandLine ParseCommandLine(const QStringList &arguments);

// The line that follows an error: how to learn the usage.
QString UsageHint(const QString &program);
