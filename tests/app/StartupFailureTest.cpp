// SPDX-License-Identifier: MIT
#include "app/StartupFailure.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Qt's verdict when no platform plugin started, as Qt 6 words it.
const QString Verdict = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. Reinstalling the "
    "application may fix this problem.\n\nAvailable platform plugins are: eglfs, linuxfb, minimal, offscreen, "
    "vnc, xcb.\n");
// A message as Qt logs it, a category and then its text; on its own, the cases below expect it to
// be named as the wayland plugin not being installed.
const TQtMessage NotFound{QStringLiteral("qt.qpa.plugin"),
                          QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\"")};
// The message that follows when xcb was found but would not load; in XDisplay and EachFallback it
// adds nothing to the line, because the display that failed is named instead.
const TQtMessage XcbNotLoaded{QStringLiteral("qt.qpa.plugin"),
                              QStringLiteral("Could not load the Qt platform plugin \"xcb\" in \"\" even though it "
                                             "was found.")};
// The xcb report that display :7 could not be reached; the cases expect it to be read as "cannot
// open the display :7".
const TQtMessage NoX{QStringLiteral("qt.qpa.xcb"), QStringLiteral("could not connect to display :7")};

// One row: a name for the test's label, the messages Qt logged in their order, the displays, and
// the one line expected from them.
struct TCase
{
    const char *Name;
    QList<TQtMessage> Said;
    // Two strings; with both empty, as in WaylandDisplayUnset, the line expected names wayland-0.
    TDisplays Displays;
    QString Line;
};

// Google Test prints a parameter through this, so a failing row shows its Name rather than the
// struct's bytes.
void PrintTo(const TCase &c, std::ostream *os)
{
    *os << c.Name;
}

// The fixture shares its name with the function under test, which is why the call below needs the
// global scope qualifier.
class StartupFailure : public testing::TestWithParam<TCase>
{
};

TEST_P(StartupFailure, NamesTheCause)
{
    const TCase &c = GetParam();
    // Compared as std::string so that a mismatch prints both lines as text; QtsOwnWords expects
    // the messages joined by ". ", the verdict's newlines folded into spaces and its final newline
    // dropped.
    EXPECT_EQ(::StartupFailure(c.Said, Verdict, c.Displays).toStdString(), c.Line.toStdString());
}

// The last argument names each test after its row, as in
// Cases/StartupFailure.NamesTheCause/XDisplay.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    testing::Values(
        // The X server is not there: the display, not the plugin that gave up.
        TCase{"XDisplay", {NoX, XcbNotLoaded}, {":7", ""}, QStringLiteral("cannot open the display :7")},
        // Wayland asked for, qt6-wayland absent, an X display that works.
        TCase{"MissingWaylandPlugin",
              {NotFound},
              {":7", ""},
              QStringLiteral("the Qt platform plugin \"wayland\" is not installed (install qt6-wayland)")},
        TCase{"MissingUnknownPlugin",
              {{QStringLiteral("qt.qpa.plugin"), QStringLiteral("Could not find the Qt platform plugin \"nosuch\" in \"\"")}},
              {":7", ""},
              QStringLiteral("the Qt platform plugin \"nosuch\" is not installed (Qt has: eglfs, linuxfb, minimal, "
                             "offscreen, vnc, xcb)")},
        TCase{"WaylandDisplayUnset",
              {{QStringLiteral("default"), QStringLiteral("Failed to create wl_display (No such file or directory)")}},
              {"", ""},
              QStringLiteral("cannot open the Wayland display wayland-0")},
        // QT_QPA_PLATFORM="wayland;xcb": each platform's own cause.
        TCase{"EachFallback",
              {NotFound, NoX, XcbNotLoaded},
              {":7", ""},
              QStringLiteral("the Qt platform plugin \"wayland\" is not installed (install qt6-wayland); cannot open "
                             "the display :7")},
        // A cause this program does not know: Qt's own words, in one line.
        TCase{"QtsOwnWords",
              {{QStringLiteral("qt.qpa.xcb"), QStringLiteral("the server lacks an extension")}, XcbNotLoaded},
              {":7", ""},
              QStringLiteral("the server lacks an extension. Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found. This "
                             "application failed to start because no Qt platform plugin could be initialized. "
                             "Reinstalling the application may fix this problem. Available platform plugins are: "
                             "eglfs, linuxfb, minimal, offscreen, vnc, xcb.")}),
    [](const testing::TestParamInfo<TCase> &info) { return std::string(info.param.Name); });

} // namespace
