// SPDX-License-Identifier: MIT
#include "JumperSheet/JumperSheet.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace {

constexpr int PngDotsPerInch = 150;

[[noreturn]] void fail(const QString &fileName, const QString &reason)
{
    throw ESheetError(QStringLiteral("The jumper sheet could not be saved as \"%1\": %2")
                          .arg(QFileInfo(fileName).absoluteFilePath(), reason)
                          .toStdString());
}

// Qt's reason for the failure, or the system's where Qt has none: Qt says
// only "Unknown error" for a write that the disk cut short and for a
// temporary name too long for the folder.
QString reasonOf(const QFileDevice &file, int systemError)
{
    const QString reason = file.errorString();
    if (systemError != 0 && (reason.isEmpty() || reason == QFile().errorString()))
        return QString::fromLocal8Bit(std::strerror(systemError));
    return reason;
}

// Hands every byte on to the file, or reports failure. A file takes a write
// that the disk cuts short (when it fills up) as a success of fewer bytes;
// the PDF and PNG writers then quietly write nothing more, and the file would
// be committed cut short as if complete. Writing the rest again draws the
// system's error. The file itself buffers nothing (a failure of its last
// flush, inside the commit, would go unseen); the buffering is done here, so
// that every byte is on its way to the disk before the commit is asked for.
class TWholeWrites : public QIODevice
{
public:
    explicit TWholeWrites(QSaveFile &file) : FFile(file)
    {
        FBuffer.reserve(BufferSize);
        open(QIODevice::WriteOnly);
    }

    bool Failed() const { return FError != NoFailure; }
    // The system's error number of the failed write; 0 when it gave none.
    int SystemError() const { return FError == NoFailure ? 0 : FError; }

    // Writes out what is still held here; false once anything failed.
    bool Finish()
    {
        if (!Failed() && !FBuffer.isEmpty())
            writeOut(FBuffer.constData(), FBuffer.size());
        FBuffer.clear();
        return !Failed();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        if (Failed())
            return -1;
        if (FBuffer.size() + length <= BufferSize) {
            FBuffer.append(data, length);
            return length;
        }
        if (!Finish() || !writeOut(data, length))
            return -1;
        return length;
    }

private:
    static constexpr qsizetype BufferSize = 64 * 1024;
    static constexpr int NoFailure = -1;

    bool writeOut(const char *data, qint64 length)
    {
        for (qint64 done = 0; done < length;) {
            errno = 0;
            const qint64 written = FFile.write(data + done, length - done);
            if (written <= 0) {
                FError = errno;
                return false;
            }
            done += written;
        }
        return true;
    }

    QSaveFile &FFile;
    QByteArray FBuffer;
    int FError = NoFailure;
};

// A PDF text string: UTF-16 with its byte order mark, in hex.
QByteArray pdfString(const QString &text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// Qt's PDF writer sets only the title and creator of the document's
// information. The author and subject go into an update appended to the
// file, as PDF allows: the information object written again with them added,
// with its own cross-reference section and a trailer pointing to the first.
// A file not laid out as expected is left as it is.
QByteArray withAuthorAndSubject(const QByteArray &pdf, const QString &author, const QString &subject)
{
    static const QRegularExpression trailer(
        QStringLiteral(R"(trailer\s*<<(.*?)>>\s*startxref\s*(\d+)\s*%%EOF\s*$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString tail = QString::fromLatin1(pdf.right(512));
    const QRegularExpressionMatch end = trailer.match(tail);
    if (!end.hasMatch())
        return pdf;
    const QString dict = end.captured(1);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral(R"(/Size\s+(\d+))")).match(dict);
    const QRegularExpressionMatch root = QRegularExpression(QStringLiteral(R"(/Root\s+(\d+\s+\d+\s+R))")).match(dict);
    const QRegularExpressionMatch info = QRegularExpression(QStringLiteral(R"(/Info\s+(\d+)\s+0\s+R)")).match(dict);
    if (!size.hasMatch() || !root.hasMatch() || !info.hasMatch())
        return pdf;
    const QByteArray number = info.captured(1).toLatin1();
    const qsizetype start = pdf.lastIndexOf("\n" + number + " 0 obj");
    const qsizetype close = start < 0 ? -1 : pdf.indexOf("endobj", start);
    const qsizetype dictEnd = close < 0 ? -1 : pdf.lastIndexOf(">>", close);
    if (dictEnd < start || start < 0)
        return pdf;
    QByteArray update = pdf.mid(start + 1, dictEnd - start - 1);
    update += "/Author " + pdfString(author) + "\n/Subject " + pdfString(subject) + "\n>>\nendobj\n";
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    const qsizetype objectAt = out.size();
    out += update;
    const qsizetype xrefAt = out.size();
    out += "xref\n" + number + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + size.captured(1).toLatin1() + "\n/Root " + root.captured(1).toLatin1() +
           "\n/Info " + number + " 0 R\n/Prev " + end.captured(2).toLatin1() + "\n>>\nstartxref\n" +
           QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

TSheetLayout writePdf(const TJumperSheet &sheet, QIODevice &file, const QString &fileName)
{
    // Whole in memory first, for the update that completes its information.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    const QPageSize page = SheetPageSize();
    writer.setPageSize(page);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    writer.setTitle(QStringLiteral("%1 jumper settings").arg(sheet.CardName));
    writer.setCreator(sheet.Program);
    QPainter painter(&writer);
    if (!painter.isActive())
        fail(fileName, QStringLiteral("the PDF could not be started"));
    // Drawn in points, whatever the writer's resolution.
    const qreal dotsPerPoint = writer.resolution() / 72.0;
    painter.scale(dotsPerPoint, dotsPerPoint);
    TSheetLayout layout = PaintJumperSheet(painter, sheet, page.size(QPageSize::Point));
    painter.end();
    QString subject = QStringLiteral("How to set the jumpers of the %1").arg(sheet.CardName);
    if (const QStringList values = SettingsValues(sheet); !values.isEmpty())
        subject += QStringLiteral(": ") + values.join(QStringLiteral(", "));
    const QByteArray pdf = withAuthorAndSubject(buffer.data(), sheet.ShortCardName + u' ' + sheet.Program, subject);
    // A failed write is the caller's to report, with the system's reason.
    file.write(pdf);
    return layout;
}

} // namespace

QImage RenderJumperSheet(const TJumperSheet &sheet, int dotsPerInch, TSheetLayout *layout)
{
    const QPageSize page = SheetPageSize();
    QImage image(page.sizePixels(dotsPerInch), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(dotsPerInch / 72.0, dotsPerInch / 72.0);
    TSheetLayout painted = PaintJumperSheet(painter, sheet, page.size(QPageSize::Point));
    painter.end();
    if (layout)
        *layout = std::move(painted);
    return image;
}

QString SheetFileName(const QString &fileName, const QString &chosenSuffix)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf") || suffix == QLatin1String("png"))
        return fileName;
    return fileName + u'.' + (chosenSuffix.isEmpty() ? QStringLiteral("pdf") : chosenSuffix);
}

TSheetLayout WriteJumperSheet(const TJumperSheet &sheet, const QString &fileName)
{
    // The save replaces the file by renaming a new one over it; a device,
    // a pipe or a folder named here (or linked to) must not be replaced.
    const QFileInfo target(fileName);
    if (target.isDir())
        fail(fileName, QStringLiteral("it is a folder"));
    if (target.exists() && !target.isFile())
        fail(fileName, QStringLiteral("it is not a regular file"));
    QSaveFile file(fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(fileName, reasonOf(file, errno));
    TWholeWrites out(file);
    TSheetLayout layout;
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        if (!RenderJumperSheet(sheet, PngDotsPerInch, &layout).save(&out, "PNG") && !out.Failed())
            fail(fileName, QStringLiteral("the PNG could not be written"));
    } else {
        layout = writePdf(sheet, out, fileName);
    }
    if (!out.Finish())
        fail(fileName, reasonOf(file, out.SystemError()));
    // The commit's own sync ignores errors; a file system that reports a
    // lost write only now (over a network, under a quota) must be heard.
    errno = 0;
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        fail(fileName, reasonOf(file, errno));
    // Until the commit the old file, if any, stays as it was.
    errno = 0;
    if (!file.commit())
        fail(fileName, reasonOf(file, errno));
    return layout;
}
