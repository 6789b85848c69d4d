// SPDX-License-Identifier: MIT
#include "platform/WindowSystem.h"

#include <gtest/gtest.h>

namespace {

// What Qt reports of a screen beside what the compositor says of its
// outputs, as each desktop lays them out; the size windows are sized in.
TEST(WindowSystem, ScreensAreMeasuredInLogicalPixels)
{
    const struct
    {
        const char *name;
        QRect qt;
        QList<TWaylandOutput> outputs;
        QSize logical;
    } rows[] = {
        {"no compositor's word (X11)", {0, 0, 1280, 1024}, {}, {1280, 1024}},
        {"one output at 1x", {0, 0, 1280, 1024}, {{{0, 0}, {1280, 1024}, 1}}, {1280, 1024}},
        {"sway at 2x: laid out in logical pixels", {0, 0, 1280, 1024}, {{{0, 0}, {2560, 2048}, 2}}, {1280, 1024}},
        {"mutter at 2x: laid out in device pixels", {0, 0, 2560, 2048}, {{{0, 0}, {2560, 2048}, 2}}, {1280, 1024}},
        {"a 5K output at 2x on sway", {0, 0, 2560, 1440}, {{{0, 0}, {5120, 2880}, 2}}, {2560, 1440}},
        {"a fractional 1.5 on sway", {0, 0, 1707, 960}, {{{0, 0}, {2560, 1440}, 2}}, {1707, 960}},
        {"mutter, the second of two outputs", {2560, 0, 1920, 1080},
         {{{0, 0}, {2560, 2048}, 2}, {{2560, 0}, {1920, 1080}, 1}}, {1920, 1080}},
        {"mutter, the first of two outputs", {0, 0, 2560, 2048},
         {{{2560, 0}, {1920, 1080}, 1}, {{0, 0}, {2560, 2048}, 2}}, {1280, 1024}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(WindowSystem::LogicalScreenSize(row.qt, row.outputs), row.logical) << row.name;
}

} // namespace
