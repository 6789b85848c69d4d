#include "TestSupport.h"

#include "platform/Color.h"

#include <QBuffer>
#include <QWidget>

TRecordingMessageBoxes::TRecordingMessageBoxes() : FPrevious(SetMessageBoxes(this)) {}

TRecordingMessageBoxes::~TRecordingMessageBoxes()
{
    SetMessageBoxes(FPrevious);
}

TMsgAnswer TRecordingMessageBoxes::show(const TMessageBoxRequest &request)
{
    Shown.append(request);
    if (OnShow)
        OnShow(request);
    return Answers.isEmpty() ? TMsgAnswer::Ok : Answers.takeFirst();
}

QByteArray jpegOf(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

QImage Render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

unsigned RgbOf(TColor color)
{
    return ColorToQColor(color).rgb() & 0xFFFFFFu;
}
