// SPDX-License-Identifier: MIT
// The program's start-up, timed: the program's own entry, with a watch
// installed on the application before the main window is made. Prints
// first_paint_ms help_shown_ms maxrss_kb main_ms help_paint_ms, the times
// from the process start, and ends once the help window has had time to
// paint.
#include "StartupProbe.h"

#include "SetupCtrls/HelpForm.h"
#include "platform/Application.h"
#include "template/MainForm.h"
#include "app/Program.h"

int main(int argc, char **argv)
{
    const StartupProbe::TClock clock;
    StartupProbe::TWatch watch(clock);
    watch.MainWindow = [] { return static_cast<QWidget *>(MainForm); };
    watch.WatchShow = [](QObject *o) { return qobject_cast<THelpForm *>(o) != nullptr; };
    watch.OnDone = [] { QTimer::singleShot(StartupProbe::SettleMs, QCoreApplication::instance(), &QCoreApplication::quit); };

    TApplication app(argc, argv);
    app.installEventFilter(&watch);
    StartupProbe::armWatchdog(clock, watch);
    const int rc = RunSettings(app);

    StartupProbe::report(clock, watch);
    return rc;
}
