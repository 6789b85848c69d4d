// SPDX-License-Identifier: MIT
// Renders the photograph of the QX-7720's component side that the main
// window shows, and writes it as a JPEG.
//
// The picture is painted rather than taken so that the jumpers and
// connectors sit exactly where the window's highlight circles expect them,
// and so that it can be rebuilt byte for byte: no clock, no unseeded
// randomness, text as outlines of one font family (DejaVu Sans, from
// fonts-dejavu-core), libjpeg with fixed settings.

#include "photo/Photo.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>

#include <jpeglib.h>

namespace {

constexpr int JpegQuality = 90;

bool writeJpeg(const QImage &image, const char *fileName)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::FILE *file = std::fopen(fileName, "wb");
    if (!file) {
        std::perror(fileName);
        return false;
    }
    // The default error handler prints and exits, which suits a build tool.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(rgb.width());
    cinfo.image_height = JDIMENSION(rgb.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, JpegQuality, TRUE);
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makephoto OUTPUT.jpg\n");
        return 2;
    }
    // Another family would change every label; better to stop than to
    // write a photograph that differs from the committed one.
    const QFontInfo font(Photo::markingFont(false));
    if (font.family() != Photo::FontFamily) {
        std::fprintf(stderr, "makephoto: font \"%s\" is not installed (got \"%s\")\n", qPrintable(Photo::FontFamily),
                     qPrintable(font.family()));
        return 1;
    }
    return writeJpeg(Photo::renderPhoto(), argv[1]) ? 0 : 1;
}
