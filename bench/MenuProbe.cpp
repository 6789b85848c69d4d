// SPDX-License-Identifier: MIT
// The baseline of bench/orca-menus.sh: a plain Qt main window titled and
// with menus as the program's, whose Settings and Help entries each show a
// small stay-on-top window captioned as the entry, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <map>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Setup"));
    std::map<QString, std::unique_ptr<QLabel>> windows;
    const auto menu = [&](const QString &title, const QStringList &entries) {
        QMenu *m = main.menuBar()->addMenu(title);
        for (const QString &entry : entries) {
            m->addAction(entry, [&windows, entry] {
                std::unique_ptr<QLabel> &window = windows[entry];
                if (!window) {
                    window = std::make_unique<QLabel>(QStringLiteral("A small window"));
                    window->setWindowTitle(QString(entry).remove(QLatin1Char('&')));
                    window->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
                    window->resize(220, 120);
                }
                window->show();
                window->activateWindow();
            });
        }
    };
    main.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Exit"), &main, &QWidget::close);
    menu(QStringLiteral("&Settings"), {QStringLiteral("&Base Address"), QStringLiteral("&IRQ"), QStringLiteral("Filters")});
    menu(QStringLiteral("&Help"), {QStringLiteral("H&ow to use this program"), QStringLiteral("&Technical Support")});
    main.resize(800, 600);
    main.show();
    return app.exec();
}
