#include "platform/Application.h"
#include "template/Program.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

} // namespace

int main(int argc, char **argv)
{
    runHeadlessWithoutDisplay(argc, argv);
    TApplication app(argc, argv);
    return RunSettings(app);
}
