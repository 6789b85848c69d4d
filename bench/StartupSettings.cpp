// The program's start-up, timed: mirrors src/Settings.cpp line for line
// between the marks, with a watch installed before the main window is made.
// Prints first_paint_ms help_shown_ms maxrss_kb main_ms help_paint_ms, the
// times from the process start, and ends once the help window has had time
// to paint. Keep the marked part identical to the program's entry.
#include "StartupProbe.h"

#include "SetupCtrls/HelpForm.h"
#include "platform/Application.h"
#include "template/MainForm.h"

#include <exception>

int main(int argc, char **argv)
{
    const StartupProbe::TClock clock;
    StartupProbe::TWatch watch(clock);
    watch.MainWindow = [] { return static_cast<QWidget *>(MainForm); };
    watch.WatchShow = [](QObject *o) { return qobject_cast<THelpForm *>(o) != nullptr; };
    watch.OnDone = [] { QTimer::singleShot(StartupProbe::SettleMs, QCoreApplication::instance(), &QCoreApplication::quit); };

    // --- as src/Settings.cpp, the watch installed right after the application
    TApplication app(argc, argv);
    app.installEventFilter(&watch);
    StartupProbe::armWatchdog(clock, watch);
    try {
        app.CreateForm(MainForm);
    } catch (const std::exception &e) {
        // Without its page there is nothing to show but the reason.
        app.ShowException(QString::fromUtf8(e.what()));
        return 1;
    }
    MainForm->Show();
    const int rc = app.exec();
    // --- end of the program's entry

    StartupProbe::report(clock, watch);
    return rc;
}
