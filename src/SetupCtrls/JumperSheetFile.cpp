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

TSheetLayout writePdf(const TJumperSheet &sheet, QSaveFile &file)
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
        fail(file.fileName(), QStringLiteral("the PDF could not be started"));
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
    TSheetLayout layout;
    if (fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        if (!RenderJumperSheet(sheet, PngDotsPerInch, &layout).save(&file, "PNG"))
            fail(fileName, file.error() != QFileDevice::NoError ? file.errorString()
                                                                : QStringLiteral("the PNG could not be written"));
    } else {
        layout = writePdf(sheet, file);
    }
    // Until the commit the old file, if any, stays as it was.
    if (!file.commit())
        fail(fileName, file.errorString());
    return layout;
}
