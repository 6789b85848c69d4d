// SPDX-License-Identifier: MIT
#include "platform/WindowSystem.h"

#include <QGuiApplication>
#include <QScreen>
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
    // The platform is asked once and the answer cached; any platform whose name starts with
    // "wayland", such as "wayland-egl", cannot place windows. The override is checked first on
    // every call.
    static const bool places = !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return places;
}

void WindowSystem::SetPlacesWindowsOverride(std::optional<bool> places)
{
    placesOverride() = places;
}

bool WindowSystem::IsWindow(const QWidget *widget)
{
    // A Qt::SubWindow widget counts even though it is not top-level, so a window hosted inside the
    // main window is treated as one.
    return widget->isWindow() || widget->windowType() == Qt::SubWindow;
}

QWidget *WindowSystem::WindowOf(const QWidget *widget)
{
    auto *w = const_cast<QWidget *>(widget);
    while (w && !IsWindow(w))
        w = w->parentWidget();
    return w;
}

QSize WindowSystem::ScreenSize(const QScreen *screen)
{
    if (!screen)
        return {};
    if (PlacesWindows())
        return screen->geometry().size();
    return LogicalScreenSize(screen->geometry(), WaylandOutputs());
}

QSize WindowSystem::LogicalScreenSize(const QRect &geometry, const QList<TWaylandOutput> &outputs)
{
    // An output laid out in logical pixels is its mode divided by its scale
    // (or less, at a fractional one), never its mode itself.
    for (const TWaylandOutput &output : outputs) {
        // A layout in device pixels shows as an output whose position and mode equal Qt's
        // geometry: at scale 2, a 3840×2160 output at (0,0) gives 1920×1080. Scale 1, or no match,
        // keeps Qt's size.
        if (output.Scale > 1 && output.Position == geometry.topLeft() && output.Mode == geometry.size())
            return output.Mode / output.Scale;
    }
    return geometry.size();
}
