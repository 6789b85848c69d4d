// SPDX-License-Identifier: MIT
// What saving the jumper sheet costs: reading the real page and writing its
// one-page PDF, against the least a sheet with the card's photograph can
// cost, that photograph alone written on a blank page by QPdfWriter and
// saved as the sheet is, complete on the disk before it replaces the old
// file. Both run alternately in the same process; the ratio of their
// medians is the figure, and it must stay under 5.
#include "SetupCtrls/BoardImage.h"
#include "JumperSheet/JumperSheet.h"
#include "platform/Application.h"
#include "platform/JPEGImage.h"
#include "platform/Picture.h"
#include "template/MainForm.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double Limit = 5.0;

void drawPhotoAlone(const QImage &photo, QIODevice &file)
{
    QPdfWriter writer(&file);
    writer.setPageSize(SheetPageSize());
    QPainter painter(&writer);
    painter.drawImage(QRectF(0, 0, writer.width() / 2.0, writer.width() / 2.0 * photo.height() / photo.width()), photo);
}

void writePhotoAlone(const QImage &photo, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the baseline's file");
    drawPhotoAlone(photo, file);
}

// The same, saved as the sheet is saved: complete on the disk before it
// replaces the old file.
void savePhotoAlone(const QImage &photo, const QString &fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the baseline's file");
    drawPhotoAlone(photo, file);
    if (!file.commit())
        throw std::runtime_error("cannot save the baseline's file");
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct TMedians
{
    double Sheet;
    double Baseline;
};

// Saves the sheet and writes the baseline in turn; the median of each.
template <class Sheet, class Baseline>
TMedians alternate(int rounds, const Sheet &saveSheet, const Baseline &writeBaseline)
{
    std::vector<double> sheet, baseline;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        saveSheet();
        sheet.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        writeBaseline();
        baseline.push_back(timer.nsecsElapsed() / 1e6);
    }
    return {median(sheet), median(baseline)};
}

} // namespace

int main(int argc, char **argv)
{
    // No display needed, and none of the developer's disturbed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    TApplication::Instance()->CreateForm(MainForm);
    std::unique_ptr<TMainForm> form(MainForm);
    const QImage photo = form->findChild<TBoardImage *>()->Picture()->graphic()->image();
    QTemporaryDir dir;
    const QString sheetFile = dir.filePath(QStringLiteral("sheet.pdf"));
    const QString photoFile = dir.filePath(QStringLiteral("photo.pdf"));

    const auto saveSheet = [&] { WriteJumperSheet(form->JumperSheet(), sheetFile); };
    // One of each first: fonts and the PDF engine load once per process.
    saveSheet();
    writePhotoAlone(photo, photoFile);

    const TMedians figure = alternate(rounds, saveSheet, [&] { savePhotoAlone(photo, photoFile); });
    // In a loop of its own, so that it leaves the figure as it was.
    const TMedians plain = alternate(rounds, saveSheet, [&] { writePhotoAlone(photo, photoFile); });
    const double ratio = figure.Sheet / figure.Baseline;
    std::printf("jumper sheet saved / photograph alone saved on a blank PDF: %.2f ms / %.2f ms = %.2f (limit %.1f)\n",
                figure.Sheet, figure.Baseline, ratio, Limit);
    std::printf("for information, against the photograph alone written without QSaveFile: "
                "%.2f ms / %.2f ms = %.2f\n",
                plain.Sheet, plain.Baseline, plain.Sheet / plain.Baseline);
    std::printf("files: sheet %lld bytes, photograph alone %lld bytes\n", QFile(sheetFile).size(),
                QFile(photoFile).size());
    return ratio < Limit ? 0 : 1;
}
