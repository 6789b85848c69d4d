// SPDX-License-Identifier: MIT
// The baseline of the start-up benchmark: the least a maximised window with
// the program's menu bar and white page costs to reach the screen. Prints
// first_paint_ms - maxrss_kb main_ms - in the format of the program's twin
// and ends shortly after its first paint.
#include "StartupProbe.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>

int main(int argc, char **argv)
{
    const StartupProbe::TClock clock;
    StartupProbe::TWatch watch(clock);
    QMainWindow *window = nullptr;
    watch.MainWindow = [&window] { return static_cast<QWidget *>(window); };
    watch.OnDone = [] { QTimer::singleShot(StartupProbe::SettleMs, QCoreApplication::instance(), &QCoreApplication::quit); };

    QApplication app(argc, argv);
    app.installEventFilter(&watch);
    StartupProbe::armWatchdog(clock, watch);

    QMainWindow main;
    window = &main;
    main.setWindowTitle(QStringLiteral("Setup"));
    main.menuBar()->addMenu(QStringLiteral("&File"));
    main.menuBar()->addMenu(QStringLiteral("&Help"));
    auto *page = new QWidget;
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    page->setAutoFillBackground(true);
    main.setCentralWidget(page);
    main.showMaximized();
    const int rc = app.exec();

    StartupProbe::report(clock, watch);
    return rc;
}
