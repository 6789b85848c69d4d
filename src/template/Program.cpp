#include "template/Program.h"

#include "platform/Application.h"
#include "template/AppIcon.h"
#include "template/MainForm.h"

#include <exception>

int RunSettings(TApplication &app)
{
    // The Wayland app id names the desktop entry, so that a desktop groups
    // the window under the program's menu entry; under X the window class,
    // the command's name, does (the entry's StartupWMClass). The
    // application's name is left to default to that name: it also titles
    // the program's message boxes, and a display name would be appended to
    // every window title.
    app.setApplicationVersion(QStringLiteral(SETTINGS_VERSION));
    app.setDesktopFileName(QStringLiteral(SETTINGS_APP_ID));
    app.setWindowIcon(AppIcon());
    try {
        app.CreateForm(MainForm);
    } catch (const std::exception &e) {
        // Without its page there is nothing to show but the reason.
        app.ShowException(QString::fromUtf8(e.what()));
        return 1;
    }
    MainForm->Show();
    return app.exec();
}
