/*
 * Lays out and paints a one-page jumper sheet: a header with the card's name, the date and the
 * program, the board photograph with its coloured rings and numbered badges, then one part per
 * group with a badge, a heading, rows of jumpers and their states and values. PaintJumperSheet
 * runs TSheetPainter first without drawing to measure the height and shrinks the scale until the
 * content fits, then runs it once more to draw. Both passes share one TSheetTypesetter, which
 * keeps the text it has set, queues plain glyphs as they are drawn and paints them all at Flush.
 * Every box placed is recorded in a TSheetLayout and mapped to page points at the end.
 */
#include "SetupCtrls/JumperSheet.h"

#include "SetupCtrls/JumperSheetText.h"
#include "SetupCtrls/TwoJumper.h"
#include "platform/Paper.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal Margin = 42;         // points, about 15 mm
constexpr qreal PhotoWidth = 210;    // points, about 74 mm
constexpr qreal JumperScale = 0.75;  // a screen pixel at 96 dpi, in points
// Each group's part ends with Gap + 4, 12 points in all, before the next one.
constexpr qreal Gap = 8;             // after a group

// Lays the sheet out from the top of its content area down; draws only when
// asked, so that a first pass can measure the height it needs.
class TSheetPainter
{
public:
    // The width is the content width in the painter's own units, which grows when the page is
    // scaled down; with draw false everything is set and recorded but nothing is painted.
    TSheetPainter(QPainter &painter, const TJumperSheet &sheet, qreal width, bool draw, TSheetTypesetter &type)
        : p(painter), sheet(sheet), width(width), draw(draw), type(type)
    {
    }

    // Returns the y below the last group, the content's height in unscaled units; the queued
    // glyphs are flushed only in the drawing pass.
    qreal run()
    {
        header();
        photo();
        for (const TSheetGroup &group : sheet.Groups)
            groupPart(group);
        if (draw)
            type.Flush(p);
        return y;
    }

    TSheetLayout layout;

private:
    // Sets the text at the current y without moving y, and records its box; callers decide how far
    // to advance.
    QRectF text(int points, qreal x, qreal w, const QString &s, Qt::Alignment align = Qt::AlignLeft)
    {
        const TSheetText &set = type.Set(points, w, s, align);
        if (draw)
            type.Draw(p, set, QPointF(x, y));
        const QRectF box = set.Box.translated(x, y);
        layout.Boxes << box;
        return box;
    }

    // The left 65% holds the card name and, 2 below it, the title; the right 35% holds the date
    // and the program, started back at the name's top so both columns begin level.
    void header()
    {
        const QRectF name = text(20, 0, width * 0.65, sheet.CardName);
        const qreal top = y;
        y = name.bottom() + 2;
        const QRectF title = text(13, 0, width * 0.65, QStringLiteral("Jumper settings"));
        const qreal bottom = title.bottom();
        y = top;
        const QRectF date = text(9, width * 0.65, width * 0.35,
                                 QLocale().toString(sheet.Date, QLocale::LongFormat), Qt::AlignRight);
        y = date.bottom() + 2;
        // Said as what it is: the program that made the page.
        text(9, width * 0.65, width * 0.35, QStringLiteral("Made with %1 %2").arg(sheet.ShortCardName, sheet.Program),
             Qt::AlignRight);
        // The rule sits 6 under the title, and the photograph begins 12 under the rule.
        y = bottom + 6;
        if (draw)
            p.fillRect(QRectF(0, y, width, 0.75), Qt::black);
        y += 12;
    }

    // A disc with the group's number, as on the photograph.
    void badge(const QPointF &centre, int number, TColor ring)
    {
        // A 14-point disc: white with its number for a numbered group, filled in the ring's colour
        // when the number is 0.
        const qreal r = 7;
        if (draw) {
            p.setPen(QPen(Qt::black, 0.75));
            p.setBrush(number > 0 ? QColor(Qt::white) : ColorToQColor(ring));
            p.drawEllipse(centre, r, r);
        }
        if (number > 0)
            badgeNumber(centre, number);
        layout.Boxes << QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    }

    // The number centred in its disc, as part of the disc: no box of its own.
    void badgeNumber(const QPointF &centre, int number)
    {
        // Set 14 wide, the disc's diameter, and centred vertically on its measured height; also
        // used on the photograph's badges, whose box is not recorded.
        const TSheetText &set = type.Set(9, 14, QString::number(number), Qt::AlignHCenter);
        if (draw)
            type.Draw(p, set, QPointF(centre.x() - 7, centre.y() - set.Box.height() / 2));
    }

    void photo()
    {
        if (sheet.Photo.isNull())
            return;
        // A 800 by 600 photo on a 511-wide column gets w 210 and h 157.5, and y then advances by
        // 171.5.
        const qreal w = std::min(PhotoWidth, width);
        const qreal h = w * sheet.Photo.height() / sheet.Photo.width();
        const QRectF box((width - w) / 2, y, w, h);
        layout.Boxes << box;
        y += h + 14;
        // The measuring pass needs only the box and the height.
        if (!draw)
            return;
        p.drawImage(box, sheet.Photo);
        for (const TSheetCircle &c : sheet.Circles) {
            // Circle boxes are fractions of the photo: (0.5, 0.25, 0.1, 0.1) on a 210 by 157.5
            // photo gives a ring 105 and 39.4 from its corner, 21 by 15.75.
            const QRectF ring(box.x() + c.Box.x() * w, box.y() + c.Box.y() * h, c.Box.width() * w,
                              c.Box.height() * h);
            // A dark edge keeps a yellow ring visible on a light board.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 3));
            p.drawEllipse(ring);
            p.setPen(QPen(ColorToQColor(c.RingColor), 1.8));
            p.drawEllipse(ring);
            if (c.Number > 0) {
                // The badge is centred on the ring's top right corner.
                const QPointF at(ring.right(), ring.top());
                p.setPen(QPen(Qt::black, 0.75));
                p.setBrush(Qt::white);
                p.drawEllipse(at, 7, 7);
                badgeNumber(at, c.Number);
            }
        }
    }

    void groupPart(const TSheetGroup &group)
    {
        const qreal top = y;
        // The badge's centre is 7 from the left, so the disc touches the edge, and the heading
        // starts at 22, clear of it.
        badge(QPointF(7, y + 8), group.Number, group.RingColor);
        const QRectF heading = text(12, 22, width - 22, group.Title);
        // The heading gets at least 16 points, the badge's height plus 2, then 4 more.
        y = std::max(heading.bottom(), top + 16) + 4;
        // A group without jumpers shows its description as one paragraph, with runs of blanks
        // collapsed.
        if (!group.HasJumpers()) {
            const QString line = group.Lines.join(u' ').simplified();
            if (!line.isEmpty())
                y = text(9, 22, width - 22, line).bottom();
            y += Gap + 4;
            return;
        }
        for (const auto &row : group.Rows)
            jumperRow(group, row);
        // Names that share words say them once, as the row's labels do.
        QStringList words;
        // With prefix "JP1" and names "JP1 A" and "JP1 B", the line reads "JP1: A installed, B
        // removed".
        for (const TSheetJumper &j : group.Jumpers)
            words << suffixOf(group, j) + (j.Closed ? QStringLiteral(" installed") : QStringLiteral(" removed"));
        const QString states = words.join(QStringLiteral(", "));
        y = text(9, 22, width - 22, group.Prefix.isEmpty() ? states : group.Prefix + QStringLiteral(": ") + states)
                .bottom() +
            3;
        for (const QString &value : group.Values)
            y = text(9, 22, width - 22, value).bottom() + 1;
        y += Gap + 4;
    }

    // The row's jumpers as the popup draws them, each over its label; the
    // slots shrink until the row fits the width.
    void jumperRow(const TSheetGroup &group, const QList<QList<TSheetJumper>> &row)
    {
        // The widest and tallest jumper and the widest label decide one slot size for the whole
        // row.
        qreal jw = 0, jh = 0, lw = 0;
        int count = 0;
        for (const auto &block : row) {
            for (const TSheetJumper &j : block) {
                jw = std::max<qreal>(jw, j.Jumper->width() * JumperScale);
                jh = std::max<qreal>(jh, j.Jumper->height() * JumperScale);
                lw = std::max(lw, type.Advance(8, suffixOf(group, j)));
                ++count;
            }
        }
        qreal x0 = 22;
        if (!group.Prefix.isEmpty())
            x0 += type.Advance(9, group.Prefix) + 8;
        // With jw 30 and lw 20 the slot is 34, as is the gap between blocks; blocks of 3 and 2
        // need 5 × 34 + 34 = 204, so with x0 22 on a 200-wide column scale is 178 / 204 ≈ 0.87.
        qreal slot = std::max(jw, lw) + 4;
        const qreal blockGap = slot;
        const qreal natural = count * slot + (row.size() - 1) * blockGap;
        qreal scale = 1;
        if (x0 + natural > width)
            scale = (width - x0) / natural;
        slot *= scale;
        const qreal h = jh * std::min<qreal>(1, scale);
        const qreal top = y;
        if (!group.Prefix.isEmpty()) {
            // The prefix is set left of the row, placed from the row's middle.
            y = top + h / 2 - 6;
            text(9, 22, x0 - 22, group.Prefix);
        }
        qreal x = x0;
        qreal bottom = top + h;
        for (const auto &block : row) {
            for (const TSheetJumper &j : block) {
                const qreal jumperW = j.Jumper->width() * JumperScale * std::min<qreal>(1, scale);
                const qreal jumperH = j.Jumper->height() * JumperScale * std::min<qreal>(1, scale);
                // Each jumper is centred in its slot and aligned to the row's top.
                const QRectF box(x + (slot - jumperW) / 2, top, jumperW, jumperH);
                if (draw)
                    TTwoJumper::PaintModel(p, *j.Jumper, box);
                // Pairs each jumper with its box so the box can be found on the page once mapped.
                layout.JumperBoxes.append({j.Jumper, box});
                layout.Boxes << box;
                // Labels start 2 below the row's height, so they line up under jumpers of
                // different heights.
                y = top + h + 2;
                bottom = std::max(bottom, text(8, x, slot, suffixOf(group, j), Qt::AlignHCenter).bottom());
                x += slot;
            }
            x += blockGap * scale;
        }
        // The row ends 6 below its lowest label.
        y = bottom + 6;
    }

    // With prefix "Jumper J3", "Jumper J3 A" becomes "A"; the trim drops the blank left after the
    // prefix.
    static QString suffixOf(const TSheetGroup &group, const TSheetJumper &j)
    {
        return group.Prefix.isEmpty() ? j.Name : j.Name.mid(group.Prefix.size()).trimmed();
    }

    QPainter &p;
    const TJumperSheet &sheet;
    qreal width;
    bool draw;
    TSheetTypesetter &type;
    qreal y = 0;
};

} // namespace

QPageSize SheetPageSize()
{
    return UsersPaperSize();
}

// The page size is in points; with a 42-point margin all round, a 595 by 842 page leaves 511 by
// 758 to fill.
TSheetLayout PaintJumperSheet(QPainter &painter, const TJumperSheet &sheet, const QSizeF &page)
{
    const qreal width = page.width() - 2 * Margin;
    const qreal height = page.height() - 2 * Margin;
    // A page with more groups than fit is drawn smaller as a whole; the
    // narrower text wraps differently, so measure again at the new scale.
    TSheetTypesetter type(painter.device());
    qreal scale = 1;
    // If 900 points are needed for 758, scale becomes about 0.84, and the next pass lays out at
    // about 607 wide, where text wraps less; at most three passes are made, and the scale after
    // the last is kept as it stands.
    for (int pass = 0; pass < 3; ++pass) {
        TSheetPainter measure(painter, sheet, width / scale, false, type);
        const qreal needed = measure.run() * scale;
        if (needed <= height)
            break;
        scale *= height / needed;
    }
    // Saved and restored, so the caller's transform and hints are as before.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(Margin, Margin);
    painter.scale(scale, scale);
    // Drawn at the same width and scale as the last measurement, reusing the text already set.
    TSheetPainter sheetPainter(painter, sheet, width / scale, true, type);
    sheetPainter.run();
    painter.restore();
    // The boxes were recorded in the sheet's own units; the same margin shift and scale bring them
    // to page points.
    const QTransform toPage = QTransform::fromTranslate(Margin, Margin).scale(scale, scale);
    TSheetLayout layout = sheetPainter.layout;
    for (auto &[jumper, box] : layout.JumperBoxes)
        box = toPage.mapRect(box);
    for (QRectF &box : layout.Boxes)
        box = toPage.mapRect(box);
    return layout;
}
