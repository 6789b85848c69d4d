// SPDX-License-Identifier: MIT
#pragma once

#include <QSize>

#include <optional>

// The primary screen's size in pixels. A test can pretend another screen
// size; std::nullopt returns to the real one.
namespace Screen {
int Width();
int Height();
void SetSizeOverride(std::optional<QSize> size);
} // namespace Screen
