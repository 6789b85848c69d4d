// SPDX-License-Identifier: MIT
#include "platform/Picture.h"

#include "platform/JPEGImage.h"

#include <QByteArray>
#include <QString>

TPicture::TPicture(QObject *parent)
    : QObject(parent)
{
}

TPicture::~TPicture() = default;

QByteArray TPicture::Data() const
{
    return FGraphic ? FGraphic->data() : QByteArray();
}

int TPicture::width() const
{
    return FGraphic ? FGraphic->width() : 0;
}

int TPicture::height() const
{
    return FGraphic ? FGraphic->height() : 0;
}

void TPicture::assign(const TPicture &source)
{
    // Assigning a picture to itself changes nothing and emits nothing.
    if (&source == this)
        return;
    // Copying an empty picture empties this one.
    if (!source.FGraphic) {
        clear();
        return;
    }
    // A graphic of its own, so changing one picture never changes the other.
    auto copy = std::make_unique<TJPEGImage>();
    copy->assign(*source.FGraphic);
    setGraphic(std::move(copy));
}

void TPicture::loadFromFile(const QString &fileName)
{
    loadFromData(ReadPictureFile(fileName));
}

void TPicture::loadFromData(const QByteArray &data)
{
    // The graphic it already holds reads the bytes; the connection made in setGraphic forwards its
    // OnChange as this picture's.
    if (FGraphic) {
        // Its change notice is ours.
        FGraphic->loadFromData(data);
        return;
    }
    auto graphic = std::make_unique<TJPEGImage>();
    // If reading throws, setGraphic is never reached and the previous content stays.
    graphic->loadFromData(data);
    setGraphic(std::move(graphic));
}

void TPicture::clear()
{
    // Clearing an empty picture emits no OnChange.
    if (FGraphic)
        setGraphic(nullptr);
}

void TPicture::setGraphic(std::unique_ptr<TJPEGImage> graphic)
{
    // The previous graphic is destroyed here, and its connection with it.
    FGraphic = std::move(graphic);
    if (FGraphic)
        connect(FGraphic.get(), &TJPEGImage::OnChange, this, [this] { emit OnChange(this); });
    // Emitted on every replacement, clearing included.
    emit OnChange(this);
}
