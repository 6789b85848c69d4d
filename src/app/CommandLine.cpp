// SPDX-License-Identifier: MIT
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// The options QGuiApplication, QApplication and the X11 platform take for
// themselves: known here so that they start the window as before, and
// hidden from the help, which describes the program's own.
const char *const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "session",  "display",            "geometry",      "style",  "stylesheet",      "qmljsdebugger", "name",
    "visual",   "dialogs",            "fontengine",    "title",  "icon",
};
// Qt's options that take no value; they are registered like those above so the parser knows them
// rather than rejecting them as unknown.
const char *const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// Takes the option by value and returns the copy with the flag set, so it can wrap a temporary
// inside addOption.
QCommandLineOption hidden(QCommandLineOption option)
{
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    return option;
}

// --print takes its printer as the argument after it, or none: the parser
// knows no optional values, so "--print=NAME" is read as "--print NAME".
QStringList splitPrintValue(const QStringList &arguments)
{
    // For example "--print=Office" becomes "--print" and "Office", and the parser then takes
    // "Office" as a positional argument. An argument without '=' gives -1 from indexOf, so the
    // equals > 0 test passes it through whole, as it does "--base=300", which the parser splits
    // itself.
    QStringList split;
    for (const QString &argument : arguments) {
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = argument.left(equals);
        if (equals > 0 && (name == QLatin1String("--print") || name == QLatin1String("-print")))
            split << name << argument.mid(equals + 1);
        else
            split << argument;
    }
    return split;
}

TCommandLine error(const QString &text)
{
    TCommandLine line;
    line.Action = TCommandLine::Error;
    line.Text = text;
    return line;
}

} // namespace

QString UsageHint(const QString &program)
{
    return QStringLiteral("Try '%1 --help' for more information.").arg(program);
}

TCommandLine ParseCommandLine(const QStringList &arguments)
{
    // Only the last path component is used, so every message names the program the same way
    // whatever path started it; an empty list yields an empty name.
    const QString program = QFileInfo(arguments.value(0)).fileName();
    QCommandLineParser parser;
    // Qt's options are single words after one dash ("-platform").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Helps you set the jumpers of a QX-7720 I/O card. Without options it opens its window;\n"
        "with --sheet or --print it makes the card's jumper sheet for the settings given and\n"
        "exits, without a window or a display. Settings not given keep the window's starting\n"
        "state: base address 300, the IRQ 5 jumper installed, every filter off."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption sheet(QStringLiteral("sheet"),
                                   QStringLiteral("Write the jumper sheet to <file> and exit: a PNG picture for a name "
                                                  "ending in .png, else a PDF (.pdf is added to other names)."),
                                   QStringLiteral("file"));
    const QCommandLineOption print(QStringLiteral("print"),
                                   QStringLiteral("Print the jumper sheet and exit: on the printer named after it "
                                                  "(--print NAME), else on the default printer."));
    const QCommandLineOption base(QStringLiteral("base"),
                                  QStringLiteral("The card's base address in hexadecimal, 0 to 3F8 in steps of 8."),
                                  QStringLiteral("hex"));
    const QCommandLineOption irq(QStringLiteral("irq"),
                                 QStringLiteral("The IRQ the card interrupts on (3, 4, 5, 6, 7, 9, 10, 11, 12, 14 or "
                                                "15), or none."),
                                 QStringLiteral("n|none"));
    const QCommandLineOption filters(QStringLiteral("filters"),
                                     QStringLiteral("The input filters to switch on, by number (0 to 23): a list "
                                                    "such as 0,5,20-23, or none."),
                                     QStringLiteral("list"));
    parser.addOptions({sheet, print, base, irq, filters});
    // The Qt options are only made known here; their values are never read, because Qt reads them
    // from argv itself.
    for (const char *name : QtOptionsWithValue)
        parser.addOption(hidden(QCommandLineOption(QLatin1String(name), QString(), QStringLiteral("value"))));
    for (const char *name : QtFlags)
        parser.addOption(hidden(QCommandLineOption(QLatin1String(name))));

    // parse(), not process(): errors come back as text instead of ending the program, so main
    // decides how to report them and with what status.
    if (!parser.parse(splitPrintValue(arguments)))
        return error(parser.errorText());

    TCommandLine line;
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.Action = TCommandLine::Help;
        // The usage line names the program as it is called, whatever path
        // it was called by.
        line.Text = parser.helpText();
        // The first line of Qt's help is the usage line. Everything before the first newline is
        // replaced with the bare program name.
        const qsizetype end = line.Text.indexOf(u'\n');
        line.Text.replace(0, end, QStringLiteral("Usage: %1 [options]").arg(program));
        // --help-all also lists the hidden Qt options. Each row starts with one space and each
        // option adds a space before it, so rows are indented by two. A row is flushed before it
        // would pass 78 columns.
        if (parser.isSet(QStringLiteral("help-all"))) {
            QStringList qt;
            for (const char *name : QtOptionsWithValue)
                qt << QStringLiteral("-%1 <value>").arg(QLatin1String(name));
            for (const char *name : QtFlags)
                qt << QStringLiteral("-%1").arg(QLatin1String(name));
            line.Text += QStringLiteral("\nQt's own options, passed on to Qt for the window:\n");
            QString row = QStringLiteral(" ");
            for (const QString &option : std::as_const(qt)) {
                if (row.size() + 1 + option.size() > 78) {
                    line.Text += row + u'\n';
                    row = QStringLiteral(" ");
                }
                row += u' ' + option;
            }
            line.Text += row + u'\n';
        }
        return line;
    }
    if (parser.isSet(version)) {
        line.Action = TCommandLine::Version;
        line.Text = QStringLiteral("%1 %2\n").arg(program, QStringLiteral(SETTINGS_VERSION));
        return line;
    }
    // A repeated valued option is refused rather than letting one value silently win.
    for (const QCommandLineOption *option : {&sheet, &base, &irq, &filters}) {
        if (parser.values(*option).size() > 1)
            return error(QStringLiteral("--%1 is given more than once").arg(option->names().constFirst()));
    }
    if (parser.isSet(sheet) && parser.isSet(print))
        return error(QStringLiteral("--sheet and --print cannot be used together"));
    // A positional argument is only allowed as the printer name after --print, and at most one.
    const QStringList positional = parser.positionalArguments();
    if (!parser.isSet(print) && !positional.isEmpty())
        return error(QStringLiteral("unexpected argument '%1'").arg(positional.constFirst()));
    if (positional.size() > 1)
        return error(QStringLiteral("--print takes one printer, not '%1'").arg(positional.join(u' ')));
    // With neither output, any setting is an error; otherwise the default Window action stands,
    // which includes a line holding only Qt options.
    if (!parser.isSet(sheet) && !parser.isSet(print)) {
        for (const QCommandLineOption *option : {&base, &irq, &filters}) {
            if (parser.isSet(*option))
                return error(QStringLiteral("--%1 is for a jumper sheet: add --sheet FILE or --print")
                                 .arg(option->names().constFirst()));
        }
        return line;
    }
    if (parser.isSet(sheet)) {
        line.Action = TCommandLine::Sheet;
        line.SheetFile = parser.value(sheet);
        // Catches "--sheet=", which the parser accepts with an empty value.
        if (line.SheetFile.isEmpty())
            return error(QStringLiteral("--sheet needs a file name"));
    } else {
        line.Action = TCommandLine::Print;
        // value(0) gives an empty string when no printer was named, which selects the default
        // printer.
        line.Printer = positional.value(0);
    }
    // Values are passed on unchecked as text; the page validates them against its own controls.
    if (parser.isSet(base))
        line.Base = parser.value(base);
    if (parser.isSet(irq))
        line.Irq = parser.value(irq);
    if (parser.isSet(filters))
        line.Filters = parser.value(filters);
    return line;
}
