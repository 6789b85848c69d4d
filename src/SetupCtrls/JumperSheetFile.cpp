#include "SetupCtrls/JumperSheet.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

constexpr int PngDotsPerInch = 150;

[[noreturn]] void fail(const QString &fileName, const QString &reason)
{
    throw ESheetError(QStringLiteral("The jumper sheet could not be saved as \"%1\": %2")
                          .arg(QFileInfo(fileName).absoluteFilePath(), reason)
                          .toStdString());
}

// Hands every byte on to the file, or reports failure. A file takes a write
// that the disk cuts short (when it fills up) as a success of fewer bytes;
// the PDF and PNG writers then quietly write nothing more, and the file would
// be committed cut short as if complete. Writing the rest again draws the
// system's error, which the file keeps, so that it is never committed.
class TWholeWrites : public QIODevice
{
public:
    explicit TWholeWrites(QSaveFile &file) : FFile(file) { open(QIODevice::WriteOnly); }

    bool Failed() const { return FFailed; }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        for (qint64 done = 0; done < length;) {
            const qint64 written = FFile.write(data + done, length - done);
            if (written <= 0) {
                FFailed = true;
                return -1;
            }
            done += written;
        }
        return length;
    }

private:
    QSaveFile &FFile;
    bool FFailed = false;
};

TSheetLayout writePdf(const TJumperSheet &sheet, QIODevice &file, const QString &fileName)
{
    QPdfWriter writer(&file);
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

TSheetLayout WriteJumperSheet(const TJumperSheet &sheet, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(fileName, file.errorString());
    TWholeWrites out(file);
    TSheetLayout layout;
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        if (!RenderJumperSheet(sheet, PngDotsPerInch, &layout).save(&out, "PNG") && !out.Failed())
            fail(fileName, QStringLiteral("the PNG could not be written"));
    } else {
        layout = writePdf(sheet, out, fileName);
    }
    if (out.Failed())
        fail(fileName, file.errorString());
    // Until the commit the old file, if any, stays as it was.
    if (!file.commit())
        fail(fileName, file.errorString());
    return layout;
}
