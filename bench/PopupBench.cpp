// SPDX-License-Identifier: MIT
// What hovering costs on the real page: a marker's popup built at its first
// mouse entry, the same popup shown again after a close, and the change of
// look of the six markers. Each beside a baseline measured in the same run:
// a plain window of the popup's size shown the same way, and the block copy
// of one finished ring, which is all a marker's paint should be. The ratios
// are printed after the table.
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "template/MainForm.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Notes the windows painted since it was last cleared: a show counts as
// done once its window has been painted.
class TPaintWatch : public QObject
{
public:
    TPaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~TPaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    QSet<QWidget *> Painted;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            Painted.insert(static_cast<QWidget *>(watched)->window());
        return false;
    }
};

// Runs the event loop until the window has been painted; the paint may
// also have come during the show itself.
void waitPainted(TPaintWatch &watch, QWidget *window)
{
    for (int i = 0; i < 1000 && !watch.Painted.contains(window); ++i)
        QCoreApplication::processEvents();
    if (!watch.Painted.contains(window))
        throw std::runtime_error("the window was never painted");
}

// The page as the program builds it, shown, its markers painted once so
// that their rings and menu entries exist.
struct TPage
{
    std::unique_ptr<TMainForm> Form;
    TBoardHighlight *Base = nullptr;
    QList<TBoardHighlight *> Markers;

    TPage()
    {
        TApplication::Instance()->CreateForm(MainForm);
        Form.reset(MainForm);
        Form->Show();
        Base = Form->findChild<TBoardHighlight *>(QStringLiteral("BaseHighlight"));
        Markers = Form->findChildren<TBoardHighlight *>();
        if (!Base || Markers.size() != 6)
            throw std::runtime_error("the page lacks its six markers");
        const auto prepared = [this] {
            for (TBoardHighlight *marker : Markers) {
                if (!marker->Prepared())
                    return false;
            }
            return true;
        };
        for (int i = 0; i < 1000 && !prepared(); ++i)
            QCoreApplication::processEvents();
        if (!prepared())
            throw std::runtime_error("the markers were never painted");
    }
};

void enter(TBoardHighlight *marker)
{
    SendMessage(marker, Messages::CM_MOUSEENTER, 0, 0);
}

// The first mouse entry on the base-address circle: the popup is built,
// the panel moved into it, and it is shown and painted.
void BM_PopupFirstBuild(benchmark::State &state)
{
    TPaintWatch watch;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<TPage>();
        watch.Painted.clear();
        state.ResumeTiming();
        enter(page->Base);
        waitPainted(watch, page->Base->Popup());
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PopupFirstBuild)->Unit(benchmark::kMicrosecond);

// A fresh window of the popup's size and kind shown for the first time.
void BM_PlainWindowFirstShow(benchmark::State &state)
{
    TPage page;
    enter(page.Base);
    const QSize size = page.Base->Popup()->size();
    TPaintWatch watch;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        window->resize(size);
        watch.Painted.clear();
        state.ResumeTiming();
        window->show();
        waitPainted(watch, window.get());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainWindowFirstShow)->Unit(benchmark::kMicrosecond);

// The mouse entering the circle again after its popup was closed.
void BM_PopupReshow(benchmark::State &state)
{
    TPage page;
    TPaintWatch watch;
    enter(page.Base);
    waitPainted(watch, page.Base->Popup());
    for (auto _ : state) {
        state.PauseTiming();
        page.Base->Popup()->Close();
        QCoreApplication::processEvents();
        watch.Painted.clear();
        state.ResumeTiming();
        enter(page.Base);
        waitPainted(watch, page.Base->Popup());
    }
}
BENCHMARK(BM_PopupReshow)->Unit(benchmark::kMicrosecond);

void BM_PlainWindowReshow(benchmark::State &state)
{
    TPage page;
    enter(page.Base);
    QWidget window(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    window.resize(page.Base->Popup()->size());
    TPaintWatch watch;
    window.show();
    waitPainted(watch, &window);
    for (auto _ : state) {
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        watch.Painted.clear();
        state.ResumeTiming();
        window.show();
        waitPainted(watch, &window);
    }
}
BENCHMARK(BM_PlainWindowReshow)->Unit(benchmark::kMicrosecond);

// One look change of all six markers, each repainted at once: lit, then
// glowing as if their popup were active, then idle again, in turn.
void BM_LookChangeSixMarkers(benchmark::State &state)
{
    TPage page;
    // Only the look: an entry would also open the popups.
    for (TBoardHighlight *marker : page.Markers)
        marker->setCreatePopup(false);
    int look = 0;
    for (auto _ : state) {
        for (TBoardHighlight *marker : page.Markers) {
            if (look == 0) {
                enter(marker);
            } else if (look == 1) {
                marker->SetPopupActive(true);
            } else {
                marker->Unlight();
                marker->SetPopupActive(false);
            }
            marker->repaint();
        }
        look = (look + 1) % 3;
    }
}
BENCHMARK(BM_LookChangeSixMarkers)->Unit(benchmark::kMicrosecond);

// The block copy of one finished ring, as a marker's paint draws it.
void BM_CopyRingBitmap(benchmark::State &state)
{
    TPage page;
    const QImage &ring = page.Base->IdleBitmap();
    QImage surface(400, 378, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(page.Base->pos(), ring);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
}
BENCHMARK(BM_CopyRingBitmap)->Unit(benchmark::kMicrosecond);

// The console table, then each figure as a multiple of its baseline.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run &run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                FSeconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    void Finalize() override
    {
        const struct {
            const char *what, *figure, *baseline;
        } pairs[] = {
            {"first popup / first plain window", "BM_PopupFirstBuild", "BM_PlainWindowFirstShow"},
            {"popup re-shown / plain window re-shown", "BM_PopupReshow", "BM_PlainWindowReshow"},
            {"look change of six markers / one ring copied", "BM_LookChangeSixMarkers", "BM_CopyRingBitmap"},
        };
        for (const auto &pair : pairs) {
            const auto figure = FSeconds.find(pair.figure);
            const auto baseline = FSeconds.find(pair.baseline);
            if (figure == FSeconds.end() || baseline == FSeconds.end() || baseline->second <= 0)
                continue;
            GetOutputStream() << pair.what << ": " << figure->second * 1e6 << " us / "
                              << baseline->second * 1e6 << " us = " << figure->second / baseline->second << "\n";
        }
    }

private:
    std::map<std::string, double> FSeconds;
};

// The offscreen platform warns each time a window is raised or given size
// limits, as the popups are; the warnings would break up the table.
QtMessageHandler previousHandler = nullptr;

void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("This plugin does not support")) && previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    // No display needed, and none of the developer's disturbed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(dropSizeHintWarnings);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
