// SPDX-License-Identifier: MIT
#pragma once

// Why Qt could not start the program, in one line, from what Qt said while
// it tried its platform plugins and the fatal message it ended with.

#include <QList>
#include <QString>

struct TQtMessage
{
    QString Category;
    QString Text;
};

// The displays the environment names (DISPLAY, WAYLAND_DISPLAY), "" where
// unset.
struct TDisplays
{
    QString X11;
    QString Wayland;
};

// A display that cannot be opened ("cannot open the display :1"), a
// platform plugin that is missing, with the Debian package that has it,
// or else Qt's own words, joined by "; " where several plugins failed.
QString StartupFailure(const QList<TQtMessage> &said, const QString &fatal, const TDisplays &displays);
