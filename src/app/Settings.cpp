// SPDX-License-Identifier: MIT
#include "platform/Application.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/SheetCommand.h"
#include "app/StartupFailure.h"

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// Without a display the installed program hands itself to the headless
// launcher installed beside it, as `make run` does. Returns when there is a
// display, a platform was chosen, or no launcher lies beside the program
// (the build tree, where `make run` does this).
void runHeadlessWithoutDisplay(int argc, char **argv)
{
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM"))
        return;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return;
    const std::filesystem::path launcher = (self.parent_path() / SETTINGS_HEADLESS_LAUNCHER).lexically_normal();
    if (::access(launcher.c_str(), X_OK) != 0)
        return;
    std::vector<char *> args{const_cast<char *>(launcher.c_str()), const_cast<char *>(self.c_str())};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execv(launcher.c_str(), args.data());
    // The launcher could not be started: Qt then says what is missing.
}

// Qt ends the program with abort() when it cannot open the display it was
// given (an X server gone, a user not allowed on it) or lacks the platform
// plugin asked for, after several lines of its own. While the application
// is being made, its messages are held back: a fatal one becomes one line
// with the cause, and status 1; otherwise they are passed on once the
// display is open.
class TDisplayOpening
{
public:
    explicit TDisplayOpening(const char *program)
    {
        FProgram = std::filesystem::path(program).filename().string();
        FPrevious = qInstallMessageHandler(&TDisplayOpening::hold);
    }

    void Done()
    {
        qInstallMessageHandler(FPrevious);
        for (const auto &[type, context, message] : std::as_const(FHeld)) {
            const QMessageLogContext where(nullptr, 0, nullptr, context.constData());
            FPrevious ? FPrevious(type, where, message) : qt_message_output(type, where, message);
        }
        FHeld.clear();
    }

private:
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type != QtFatalMsg) {
            FHeld.append({type, QByteArray(context.category), message});
            return;
        }
        QList<TQtMessage> said;
        for (const auto &[level, category, text] : std::as_const(FHeld))
            said.append({QString::fromLatin1(category), text});
        const auto variable = [](const char *name) { return QString::fromLocal8Bit(qgetenv(name)); };
        const QString why = StartupFailure(said, message, {variable("DISPLAY"), variable("WAYLAND_DISPLAY")});
        std::fprintf(stderr, "%s: %s\n", FProgram.c_str(), qPrintable(why));
        std::_Exit(1);
    }

    static inline std::string FProgram;
    static inline QtMessageHandler FPrevious = nullptr;
    static inline QList<std::tuple<QtMsgType, QByteArray, QString>> FHeld;
};

} // namespace

int main(int argc, char **argv)
{
    // The command line is read first: help, the version, an error or a
    // sheet need no display, and must not start the headless one either.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const TCommandLine line = ParseCommandLine(arguments);
    switch (line.Action) {
    case TCommandLine::Help:
    case TCommandLine::Version:
        std::fputs(qPrintable(line.Text), stdout);
        return 0;
    case TCommandLine::Error: {
        const QString program = QFileInfo(arguments.value(0)).fileName();
        std::fprintf(stderr, "%s: %s\n%s\n", qPrintable(program), qPrintable(line.Text),
                     qPrintable(UsageHint(program)));
        return 2;
    }
    case TCommandLine::Sheet:
    case TCommandLine::Print:
        return RunSheetCommand(line, argv[0]);
    case TCommandLine::Window:
        break;
    }
    runHeadlessWithoutDisplay(argc, argv);
    TDisplayOpening opening(argv[0]);
    TApplication app(argc, argv);
    opening.Done();
    return RunSettings(app);
}
