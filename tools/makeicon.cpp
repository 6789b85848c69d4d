// SPDX-License-Identifier: MIT
// Writes the program's icon for the hicolor theme: the scalable SVG and the
// PNG sizes a desktop looks for, all drawn by the program's own icon code.
//
//   makeicon OUTDIR   writes OUTDIR/scalable.svg and OUTDIR/SIZE.png

#include "app/AppIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeicon OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "makeicon: cannot create %s\n", argv[1]);
        return 1;
    }
    QFile svg(out.filePath(QStringLiteral("scalable.svg")));
    const QByteArray text = AppIconSvg();
    if (!svg.open(QIODevice::WriteOnly) || svg.write(text) != text.size()) {
        std::fprintf(stderr, "makeicon: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString name = out.filePath(QStringLiteral("%1.png").arg(size));
        if (!DrawAppIcon(size).save(name, "PNG")) {
            std::fprintf(stderr, "makeicon: cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
