// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>

#include <optional>

// The mouse cursor's position on the screen. A test can put the cursor
// anywhere without moving the real one; std::nullopt returns to it.
namespace Mouse {
QPoint CursorPos();
void SetCursorPosOverride(std::optional<QPoint> pos);
} // namespace Mouse
