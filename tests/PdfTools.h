// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Reads a PDF back with poppler's tools, as a person's viewer would.

// The text of every page, "" when pdftotext could not run: as laid out on
// the page, or (mode "-raw") in the order the file gives it, which is the
// order a screen reader meets it in.
inline QString PdfText(const QString &fileName, const QString &mode = QStringLiteral("-layout"))
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {mode, fileName, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

struct TPdfWord
{
    QString Text;
    QRectF Box; // in points
};

// Every word with its box, as pdftotext -bbox gives it.
inline QList<TPdfWord> PdfWords(const QString &fileName)
{
    const QString html = PdfText(fileName, QStringLiteral("-bbox"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<TPdfWord> words;
    for (const QRegularExpressionMatch &m : word.globalMatch(html))
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    return words;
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
