// SPDX-License-Identifier: MIT
#include "platform/Screen.h"

#include "platform/WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// A function-local static, so the override exists on first use whatever the order of static
// initialisation.
std::optional<QSize> &sizeOverride()
{
    static std::optional<QSize> size;
    return size;
}

QSize screenSize()
{
    if (sizeOverride())
        return *sizeOverride();
    // With no primary screen, ScreenSize returns an invalid QSize, so Width and Height give -1.
    return WindowSystem::ScreenSize(QGuiApplication::primaryScreen());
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
