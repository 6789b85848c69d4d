#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <map>
#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;

// A text set in a width: the room its lines take, from the origin of the
// box it was set in.
struct TSheetText
{
    QRectF Box;
    // Plain text: each line's glyphs with their positions on the baseline.
    QList<QGlyphRun> Lines;
    // Text that needs shaping.
    std::shared_ptr<QTextLayout> Layout;
};

// Sets the sheet's texts in its one face. Plain ASCII that the face holds
// needs no shaping: glyphs and advances come straight from the font, lines
// break at spaces, and every such text on the page is drawn at the end in
// one run for each size, which costs far less than a text layout each. Such
// text goes unkerned. Anything else (other scripts, marks, tabs, a glyph the
// face lacks) goes through a text layout. Each text is set once, however
// many passes measure it.
class TSheetTypesetter
{
public:
    explicit TSheetTypesetter(QPaintDevice *device) : FDevice(device) {}
    ~TSheetTypesetter();

    // Sizes are in pixels of the painter's unit, the point.
    const QFont &Font(int points);
    const TSheetText &Set(int points, qreal width, const QString &text, Qt::Alignment align = Qt::AlignLeft);
    // The width of a text on one line.
    qreal Advance(int points, const QString &text);
    // Draws now or, for plain text, with the next Flush.
    void Draw(QPainter &painter, const TSheetText &text, const QPointF &at);
    void Flush(QPainter &painter);

private:
    const QRawFont &rawFont(int points);
    // The text's glyphs and advances, when it is plain.
    bool plainGlyphs(int points, const QString &text, QList<quint32> &glyphs, QList<QPointF> &advances);
    bool setPlain(TSheetText &set, int points, qreal width, const QString &text, Qt::Alignment align);
    void setLaidOut(TSheetText &set, int points, qreal width, const QString &text, Qt::Alignment align);

    QPaintDevice *FDevice;
    std::map<int, QFont> FFonts;
    std::map<int, QRawFont> FRawFonts;
    std::map<QString, TSheetText> FTexts;
    // Glyphs waiting for Flush, by size.
    std::map<int, std::pair<QList<quint32>, QList<QPointF>>> FPending;
};
