// SPDX-License-Identifier: MIT
// The command line: what it asks of the program, read without a display.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One case: the name GoogleTest shows, the arguments that follow the program path, and the action
// the line must produce.
struct TParseRow
{
    const char *Name;
    QStringList Arguments;
    TCommandLine::TAction Action;
};

// Printing only the name keeps failure output short; without this overload GoogleTest would print
// the row as raw bytes.
void PrintTo(const TParseRow &row, std::ostream *os)
{
    *os << row.Name;
}

class CommandLineRows : public ::testing::TestWithParam<TParseRow>
{
};

// Qt's own options start the window exactly as before; ours are read.
TEST_P(CommandLineRows, ReadsEachLineAsItsAction)
{
    const TParseRow &row = GetParam();
    // The program path is put first as argv[0], so each row lists only the real arguments. Text is
    // printed on failure to show what the parser said.
    const TCommandLine line = ::ParseCommandLine(QStringList{QStringLiteral("/usr/bin/qx7720-settings")} + row.Arguments);
    EXPECT_EQ(line.Action, row.Action) << line.Text.toStdString();
}

// Qt's options, with or without values, still lead to Window. Help and Version win even among Qt
// options. A value option needs --sheet or --print beside it: "--base 300" alone is an Error,
// while "--print Office --base 300" is a Print. Repeating an option, giving both targets, or
// passing a second printer name is refused.
const TParseRow ParseRows[] = {
    {"NoArguments", {}, TCommandLine::Window},
    {"Platform", {"-platform", "xcb"}, TCommandLine::Window},
    {"PlatformWithDoubleDash", {"--platform", "offscreen"}, TCommandLine::Window},
    {"PlatformOptions", {"-platform", "offscreen:configfile=/tmp/screens.json"}, TCommandLine::Window},
    {"StyleWithEquals", {"-style=fusion"}, TCommandLine::Window},
    {"StyleAndStyleSheet", {"-style", "fusion", "-stylesheet", "a.qss"}, TCommandLine::Window},
    {"DisplayAndGeometry", {"-display", ":1", "-geometry", "800x600+0+0"}, TCommandLine::Window},
    {"WindowOptions", {"-qwindowgeometry", "800x600", "-qwindowtitle", "Card", "-qwindowicon", "a.png"},
     TCommandLine::Window},
    {"PluginsAndTheme", {"-platformpluginpath", "/p", "-platformtheme", "gtk3", "-plugin", "evdevtouch"},
     TCommandLine::Window},
    {"Flags", {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"}, TCommandLine::Window},
    {"SessionRestore", {"-session", "10abc_1"}, TCommandLine::Window},
    {"X11Name", {"-name", "settings", "-visual", "TrueColor"}, TCommandLine::Window},
    {"X11TitleAndIcon", {"-title", "Card", "-icon", "card.png"}, TCommandLine::Window},
    {"QmlDebugger", {"-qmljsdebugger=port:1234"}, TCommandLine::Window},
    {"Help", {"--help"}, TCommandLine::Help},
    {"ShortHelp", {"-h"}, TCommandLine::Help},
    {"HelpAll", {"--help-all"}, TCommandLine::Help},
    {"Version", {"--version"}, TCommandLine::Version},
    {"ShortVersion", {"-v"}, TCommandLine::Version},
    {"HelpAmongQtOptions", {"-platform", "xcb", "--help"}, TCommandLine::Help},
    {"Sheet", {"--sheet", "a.pdf"}, TCommandLine::Sheet},
    {"SheetWithEquals", {"--sheet=a.pdf", "--base=2A0", "--irq=none", "--filters=0,5"}, TCommandLine::Sheet},
    {"SheetAmongQtOptions", {"-platform", "xcb", "--sheet", "a.pdf", "-style", "fusion"}, TCommandLine::Sheet},
    {"Print", {"--print"}, TCommandLine::Print},
    {"PrintOnAPrinter", {"--print", "Office", "--base", "300"}, TCommandLine::Print},
    {"PrintOnAPrinterWithEquals", {"--print=Office"}, TCommandLine::Print},
    {"UnknownOption", {"--frobnicate"}, TCommandLine::Error},
    {"UnknownSingleDash", {"-frobnicate"}, TCommandLine::Error},
    {"StrayArgument", {"card.pdf"}, TCommandLine::Error},
    {"SettingWithoutSheet", {"--base", "300"}, TCommandLine::Error},
    {"SheetWithoutFile", {"--sheet"}, TCommandLine::Error},
    {"SheetAndPrint", {"--sheet", "a.pdf", "--print"}, TCommandLine::Error},
    {"TwoPrinters", {"--print", "A", "B"}, TCommandLine::Error},
    {"BaseTwice", {"--sheet", "a.pdf", "--base", "300", "--base", "2A0"}, TCommandLine::Error},
};

// The generator turns each row's Name into the test's name, so every Name must be unique and a
// valid identifier.
INSTANTIATE_TEST_SUITE_P(Rows, CommandLineRows, ::testing::ValuesIn(ParseRows),
                         [](const ::testing::TestParamInfo<TParseRow> &info) { return std::string(info.param.Name); });

TEST(CommandLine, KeepsTheValuesForThePageToJudge)
{
    // The values are kept as the text given, unchecked: "2a0h" keeps its suffix and the filter
    // list keeps its spaces. Judging them is left to the page.
    const TCommandLine line = ::ParseCommandLine(
        {"qx7720-settings", "--print=Office", "--base", "2a0h", "--irq", "7", "--filters", "0, 5,20-23"});
    EXPECT_EQ(line.Printer, QStringLiteral("Office"));
    EXPECT_EQ(line.Base, QStringLiteral("2a0h"));
    EXPECT_EQ(line.Irq, QStringLiteral("7"));
    EXPECT_EQ(line.Filters, QStringLiteral("0, 5,20-23"));
    // Base is optional: when --base is absent it holds no value at all, which is not the same as
    // an empty string.
    EXPECT_FALSE(::ParseCommandLine({"qx7720-settings", "--sheet", "a.pdf"}).Base.has_value());
}

} // namespace
