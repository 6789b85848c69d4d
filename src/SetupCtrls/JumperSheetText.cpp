#include "SetupCtrls/JumperSheetText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// Fonts are sized in pixels of the painter's unit, the point, so that their
// size does not depend on the resolution of the device. One face only: each
// face a PDF embeds costs about as much as the photograph. The OpenType build
// of Nimbus Sans (foundry "UKWN") embeds at the least and steadiest cost; the
// installed program recommends it and, next, Liberation Sans.
QFont sheetFont(int points)
{
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans [UKWN]"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(points);
    // Unhinted, so that text takes the same room on paper and in a picture.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

qreal alignedX(Qt::Alignment align, qreal width, qreal lineWidth)
{
    if (align & Qt::AlignRight)
        return width - lineWidth;
    if (align & Qt::AlignHCenter)
        return (width - lineWidth) / 2;
    return 0;
}

} // namespace

TSheetTypesetter::~TSheetTypesetter() = default;

const QFont &TSheetTypesetter::Font(int points)
{
    auto found = FFonts.find(points);
    if (found == FFonts.end())
        found = FFonts.emplace(points, QFont(sheetFont(points), FDevice)).first;
    return found->second;
}

const QRawFont &TSheetTypesetter::rawFont(int points)
{
    auto found = FRawFonts.find(points);
    if (found == FRawFonts.end())
        found = FRawFonts.emplace(points, QRawFont::fromFont(Font(points))).first;
    return found->second;
}

const TSheetText &TSheetTypesetter::Set(int points, qreal width, const QString &text, Qt::Alignment align)
{
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(points).arg(width).arg(int(align)).arg(text);
    auto found = FTexts.find(key);
    if (found != FTexts.end())
        return found->second;
    TSheetText set;
    if (!setPlain(set, points, width, text, align))
        setLaidOut(set, points, width, text, align);
    return FTexts.emplace(key, std::move(set)).first->second;
}

bool TSheetTypesetter::plainGlyphs(int points, const QString &text, QList<quint32> &glyphs, QList<QPointF> &advances)
{
    const QRawFont &raw = rawFont(points);
    if (!raw.isValid() || !std::all_of(text.begin(), text.end(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
        }))
        return false;
    glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size())
        return false;
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        if (glyphs[i] == 0 && text[i] != u' ')
            return false;
    advances = raw.advancesForGlyphIndexes(glyphs);
    return advances.size() == glyphs.size();
}

qreal TSheetTypesetter::Advance(int points, const QString &text)
{
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (!plainGlyphs(points, text, glyphs, advances))
        return QFontMetricsF(Font(points)).horizontalAdvance(text);
    qreal width = 0;
    for (const QPointF &advance : advances)
        width += advance.x();
    return width;
}

bool TSheetTypesetter::setPlain(TSheetText &set, int points, qreal width, const QString &text, Qt::Alignment align)
{
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (!plainGlyphs(points, text, glyphs, advances))
        return false;
    const QRawFont &raw = rawFont(points);
    // Lines as high as a text layout sets them: ascent over descent,
    // without the font's leading.
    const qreal lineHeight = raw.ascent() + raw.descent();

    // Lines break at spaces, which are dropped there; a word wider than
    // the line stands alone on it.
    qsizetype start = 0;
    qreal top = 0;
    while (true) {
        qsizetype end = start;
        qreal inked = 0; // the line's width without its trailing spaces
        for (qsizetype i = start; i < text.size();) {
            qreal x = inked;
            while (i < text.size() && text[i] == u' ')
                x += advances[i++].x();
            const qsizetype word = i;
            while (i < text.size() && text[i] != u' ')
                x += advances[i++].x();
            if (i == word || (end > start && x > width))
                break;
            end = i;
            inked = x;
        }
        const qreal left = alignedX(align, width, inked);
        QList<quint32> lineGlyphs;
        QList<QPointF> positions;
        qreal x = left;
        for (qsizetype i = start; i < end; ++i) {
            // Spaces inside a line are set too, for a reader that copies
            // the text; a face without a space glyph only leaves the gap.
            if (glyphs[i] != 0) {
                lineGlyphs << glyphs[i];
                positions << QPointF(x, top + raw.ascent());
            }
            x += advances[i].x();
        }
        const QRectF line(left, top, inked, lineHeight);
        set.Box = set.Lines.isEmpty() ? line : set.Box | line;
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(lineGlyphs);
        run.setPositions(positions);
        set.Lines << run;
        top += lineHeight;
        start = end;
        while (start < text.size() && text[start] == u' ')
            ++start;
        if (start >= text.size())
            break;
    }
    return true;
}

void TSheetTypesetter::setLaidOut(TSheetText &set, int points, qreal width, const QString &text, Qt::Alignment align)
{
    set.Layout = std::make_shared<QTextLayout>(text, Font(points));
    QTextOption option(align);
    option.setWrapMode(QTextOption::WordWrap);
    set.Layout->setTextOption(option);
    set.Layout->beginLayout();
    qreal top = 0;
    for (QTextLine line = set.Layout->createLine(); line.isValid(); line = set.Layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        top += line.height();
        set.Box |= line.naturalTextRect();
    }
    set.Layout->endLayout();
}

void TSheetTypesetter::Draw(QPainter &painter, const TSheetText &text, const QPointF &at)
{
    if (text.Layout) {
        painter.setPen(Qt::black);
        text.Layout->draw(&painter, at);
        return;
    }
    for (const QGlyphRun &line : text.Lines) {
        const int points = int(line.rawFont().pixelSize());
        auto &[glyphs, positions] = FPending[points];
        glyphs << line.glyphIndexes();
        for (const QPointF &position : line.positions())
            positions << position + at;
    }
}

void TSheetTypesetter::Flush(QPainter &painter)
{
    painter.setPen(Qt::black);
    for (const auto &[points, pending] : FPending) {
        QGlyphRun run;
        run.setRawFont(rawFont(points));
        run.setGlyphIndexes(pending.first);
        run.setPositions(pending.second);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    FPending.clear();
}
