// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>

#include <functional>
#include <stdexcept>

class QPainter;
class QRect;
class QString;

// Raised for any picture that cannot be read: libjpeg's own message for
// broken, truncated or foreign data, or why the file could not be opened.
class EJPEGError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The bytes of a picture file; throws EJPEGError when it cannot be read.
QByteArray ReadPictureFile(const QString &fileName);

// A JPEG picture, decoded by libjpeg itself so that reading never depends on
// which Qt image plugins happen to be installed.
class TJPEGImage : public QObject
{
    Q_OBJECT

public:
    explicit TJPEGImage(QObject *parent = nullptr);

    // More pixels than this are more than a page can show: such a picture
    // is refused from its header, before anything is decoded.
    static constexpr qint64 MaxPixels = 4096 * 4096;

    // Both keep the previous picture when they throw EJPEGError. The
    // previous pixels are let go before the new ones are decoded, so that
    // two large pictures never live together; the bytes they came from
    // bring them back when the new ones fail. Loading the bytes the
    // picture holds already changes nothing.
    void loadFromData(const QByteArray &data);
    void loadFromFile(const QString &fileName);
    // The bytes the picture was read from; empty while it has none.
    QByteArray data() const { return FData; }
    // Copies picture and flags from source.
    void assign(const TJPEGImage &source);

    int width() const { return FSize.width(); }
    int height() const { return FSize.height(); }
    bool empty() const { return FSize.isEmpty(); }
    // RGB32, or RGB888 with a libjpeg that cannot write four-byte pixels.
    // Decoded again from the bytes if they were let go. A copy, which
    // shares the pixels: one the picture lets go stays valid.
    QImage image() const;
    // Lets the decoded pixels go, for an owner that keeps its own scaled
    // copy: the bytes are a fourteenth of the pixels of a photograph.
    void releasePixels() const { FImage = QImage(); }
    bool hasPixels() const { return !FImage.isNull(); }

    // Stored for the owner only: a JPEG has no transparent colour.
    bool transparent() const { return FTransparent; }
    void setTransparent(bool transparent);
    bool paletteModified() const { return FPaletteModified; }
    void setPaletteModified(bool modified) { FPaletteModified = modified; }
    // Always nullptr: decoded JPEGs are true colour.
    const QList<QRgb> *palette() const { return nullptr; }

    // Stretches the picture to dest with the painter's own render hints.
    void draw(QPainter &painter, const QRect &dest) const;

    // Called when the pixels of a picture whose header was accepted are
    // about to be decoded; tests see through it what is held meanwhile.
    static inline std::function<void()> BeforeDecoding;

signals:
    void OnChange(QObject *Sender);

private:
    mutable QImage FImage;
    QByteArray FData;
    QSize FSize{0, 0};
    bool FTransparent = false;
    bool FPaletteModified = false;
};
