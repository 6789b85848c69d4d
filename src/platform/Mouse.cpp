// SPDX-License-Identifier: MIT
#include "platform/Mouse.h"

#include <QCursor>

namespace {
std::optional<QPoint> &posOverride()
{
    // Empty until a test sets it; CursorPos reads it on every call.
    static std::optional<QPoint> pos;
    return pos;
}
} // namespace

QPoint Mouse::CursorPos()
{
    return posOverride() ? *posOverride() : QCursor::pos();
}

void Mouse::SetCursorPosOverride(std::optional<QPoint> pos)
{
    posOverride() = pos;
}
