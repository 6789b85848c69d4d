// SPDX-License-Identifier: MIT
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
std::optional<QSize> &sizeOverride()
{
    static std::optional<QSize> size;
    return size;
}

QSize screenSize()
{
    if (sizeOverride())
        return *sizeOverride();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
} // namespace

int Screen::Width()
{
    return screenSize().width();
}

int Screen::Height()
{
    return screenSize().height();
}

void Screen::SetSizeOverride(std::optional<QSize> size)
{
    sizeOverride() = size;
}
