// SPDX-License-Identifier: MIT
#include "TestSupport.h"

#include "platform/Color.h"

#include <QBuffer>
#include <QWidget>

#include <ctime>

// Each request is added to Shown before OnShow runs, so a callback already finds the box it is
// called for at the end of the list.
TMsgAnswer TRecordingMessageBoxes::show(const TMessageBoxRequest &request)
{
    Shown.append(request);
    if (OnShow)
        OnShow(request);
    // Answers are used front first, one per box; once the queue is empty, every later box gets Ok.
    // With Answers {Cancel}, the first box answers Cancel and the second answers Ok.
    return Answers.isEmpty() ? TMsgAnswer::Ok : Answers.takeFirst();
}

QByteArray jpegOf(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return jpegFrom(image);
}

QByteArray jpegFrom(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps the JPEG's own loss as small as the encoder allows, so a test's pixels
    // stay close to the colours it asked for.
    image.save(&buffer, "JPG", 100);
    return bytes;
}

QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return image;
}

QImage Render(QWidget *widget)
{
    return RenderAt(widget, 1);
}

QImage RenderAt(QWidget *widget, qreal ratio)
{
    // The buffer is in device pixels, so a 200 x 100 widget at ratio 2 gives 400 x 200. The ratio
    // set on the image lets the widget paint in its own logical coordinates. The magenta fill
    // shows any area the widget leaves unpainted.
    QImage image(widget->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

unsigned RgbOf(TColor color)
{
    // The alpha byte is masked off so the value compares directly with Rgb() on a rendered image.
    return ColorToQColor(color).rgb() & 0xFFFFFFu;
}

qint64 ThreadCpuNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds and nanoseconds are joined into one count; the 64-bit product leaves room for any
    // thread's lifetime.
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
