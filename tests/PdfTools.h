#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Reads a PDF back with poppler's tools, as a person's viewer would.

// The text of every page, "" when pdftotext could not run.
inline QString PdfText(const QString &fileName)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), fileName, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// What pdfinfo or pdffonts print.
inline QString PdfTool(const QString &tool, const QString &fileName)
{
    QProcess process;
    process.start(tool, {fileName});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page rendered at the given resolution; null when pdftoppm failed.
inline QImage PdfPage(const QString &fileName, int dotsPerInch)
{
    QTemporaryDir dir;
    QProcess tool;
    tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch),
                                            QStringLiteral("-singlefile"), fileName, dir.filePath(QStringLiteral("page"))});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return QImage();
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}
