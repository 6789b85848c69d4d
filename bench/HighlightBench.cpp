// SPDX-License-Identifier: MIT
// Rendering the six rings of the page at start-up, against the block copy
// that every later paint of a marker is. Google Benchmark reports each in
// nanoseconds per pixel; the copy is the baseline measured in the same run.
#include "SetupCtrls/BoardHighlight.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The markers of the page: width, height, type's colour, idle, glow, lit.
const struct {
    int width, height;
    TColor color;
    float idle, lit;
} markers[] = {
    {66, 29, TColor(0x0000FFFF), 0.5f, 0.75f},  {103, 22, TColor(0x0000FFFF), 0.5f, 0.75f},
    {113, 17, TColor(0x0000FFFF), 0.5f, 0.75f}, {97, 17, TColor(0x0000FFFF), 0.5f, 0.75f},
    {57, 241, TColor(0x00FF0000), 0.25f, 0.5f}, {57, 241, TColor(0x00FF0000), 0.25f, 0.5f},
};

qint64 pagePixels()
{
    qint64 pixels = 0;
    for (const auto &m : markers)
        pixels += qint64(m.width) * m.height;
    return pixels;
}

// Time per pixel: the rate of pixels per second, inverted, in billionths.
benchmark::Counter nanosecondsPerPixel(qint64 pixelsPerIteration)
{
    return benchmark::Counter(double(pixelsPerIteration) / 1e9,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

QImage background(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgb(x * 7 % 256, y * 5 % 256, (x + y) % 256);
    }
    return image;
}

// Three looks per marker, as the first paint renders them.
void BM_RenderSixMarkers(benchmark::State &state)
{
    QList<QImage> backgrounds;
    for (const auto &m : markers)
        backgrounds.append(background(m.width, m.height));
    for (auto _ : state) {
        for (qsizetype i = 0; i < backgrounds.size(); ++i) {
            const auto &m = markers[i];
            QImage idle = backgrounds[i].copy();
            RenderRing(idle, m.width - 1, m.height - 1, false, m.color, m.idle);
            QImage glow = backgrounds[i].copy();
            RenderRing(glow, m.width - 1, m.height - 1, true, m.color, 1.0f);
            QImage lit = backgrounds[i].copy();
            RenderRing(lit, m.width - 1, m.height - 1, false, m.color, m.lit);
            benchmark::DoNotOptimize(lit.constBits());
        }
    }
    // Per pixel of one look: the three looks count as one pixel each.
    state.counters["ns_per_pixel"] = nanosecondsPerPixel(pagePixels() * 3);
}
BENCHMARK(BM_RenderSixMarkers);

// What a paint of each marker costs once the looks exist.
void BM_CopySixLooks(benchmark::State &state)
{
    QList<QImage> looks;
    for (const auto &m : markers)
        looks.append(background(m.width, m.height));
    QImage surface(400, 378, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QImage &look : looks)
            painter.drawImage(QPoint(0, 0), look);
        painter.end();
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.counters["ns_per_pixel"] = nanosecondsPerPixel(pagePixels());
}
BENCHMARK(BM_CopySixLooks);

} // namespace

BENCHMARK_MAIN();
