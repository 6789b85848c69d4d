// SPDX-License-Identifier: MIT
#include "platform/WindowSystem.h"

#include <QGuiApplication>
#include <QWidget>

namespace {
std::optional<bool> &placesOverride()
{
    static std::optional<bool> places;
    return places;
}
} // namespace

bool WindowSystem::PlacesWindows()
{
    if (placesOverride())
        return *placesOverride();
    static const bool places = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return places;
}

void WindowSystem::SetPlacesWindowsOverride(std::optional<bool> places)
{
    placesOverride() = places;
}

bool WindowSystem::IsWindow(const QWidget *widget)
{
    return widget->isWindow() || widget->windowType() == Qt::SubWindow;
}

QWidget *WindowSystem::WindowOf(const QWidget *widget)
{
    auto *w = const_cast<QWidget *>(widget);
    while (w && !IsWindow(w))
        w = w->parentWidget();
    return w;
}
