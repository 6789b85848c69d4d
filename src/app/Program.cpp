// SPDX-License-Identifier: MIT
#include "app/Program.h"

#include "platform/Application.h"
#include "platform/DeferredIconStyle.h"
#include "app/AppIcon.h"
#include "template/MainForm.h"

#include <QEvent>
#include <QMetaObject>

#include <exception>

namespace {

// Gives the application its window icon once the main window has painted:
// drawing the icon and handing it to the window manager would otherwise
// hold up the first paint, and a window manager takes an icon up whenever
// it comes.
class TIconAfterFirstPaint : public QObject
{
public:
    TIconAfterFirstPaint(TApplication &app, QWidget *window) : QObject(window), FApp(app)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        Guard([&] {
            watched->removeEventFilter(this);
            // Queued, so that this paint reaches the screen first.
            QMetaObject::invokeMethod(
                &FApp, [app = &FApp] { Guard([app] { app->setWindowIcon(AppIcon()); }); }, Qt::QueuedConnection);
            deleteLater();
        });
        return false;
    }

private:
    TApplication &FApp;
};

} // namespace

void NameApplication(TApplication &app)
{
    // The Wayland app id names the desktop entry, so that a desktop groups
    // the window under the program's menu entry; under X the window class,
    // the command's name, does (the entry's StartupWMClass). The
    // application's name is left to default to that name: it also titles
    // the program's message boxes, and a display name would be appended to
    // every window title.
    app.setApplicationVersion(QStringLiteral(SETTINGS_VERSION));
    app.setDesktopFileName(QStringLiteral(SETTINGS_APP_ID));
}

int RunSettings(TApplication &app)
{
    NameApplication(app);
    // The style the user chose, with the menu bar's hidden icon made late.
    app.setStyle(new TDeferredIconStyle(QApplication::style()));
    try {
        app.CreateForm(MainForm);
    } catch (const std::exception &e) {
        // Without its page there is nothing to show but the reason.
        app.ShowException(QString::fromUtf8(e.what()));
        return 1;
    }
    new TIconAfterFirstPaint(app, MainForm);
    MainForm->Show();
    return app.exec();
}
