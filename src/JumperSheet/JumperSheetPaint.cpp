// SPDX-License-Identifier: MIT
#include "JumperSheet/JumperSheet.h"

#include "SetupCtrls/TwoJumper.h"
#include "platform/Paper.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <map>

namespace {

constexpr qreal PhotoWidth = 170;   // points, 60 mm
constexpr qreal JumperScale = 0.75; // a screen pixel at 96 dpi, in points
constexpr qreal Indent = 22;        // the groups' text, right of their badge
constexpr qreal Gap = 8;            // after a group

// The sheet's text sizes, in points; nothing on the page is smaller than 9.
constexpr int TitleSize = 20, SubtitleSize = 13, HeadingSize = 11, BodySize = 10, SmallSize = 9;

// The row's jumpers as the popup lays them out: blocks split where the
// panel leaves a wide gap.
using TRow = QList<QList<TSheetJumper>>;

// Lays the sheet out from the top of its content area down, in reading
// order, so that a PDF's text reads as the page does; draws only when
// asked, so that a first pass can measure the height it needs.
class TSheetPainter
{
public:
    TSheetPainter(QPainter &painter, const TJumperSheet &sheet, qreal width, bool draw)
        : p(painter), sheet(sheet), width(width), draw(draw)
    {
    }

    qreal run()
    {
        header();
        overview();
        for (const TSheetGroup &group : sheet.Groups)
            group.HasJumpers() || group.Number > 0 ? settingsGroup(group) : optionsGroup(group);
        filing();
        return y;
    }

    TSheetLayout layout;

private:
    const QFont &font(int points, bool bold = false)
    {
        auto found = fonts.find(points * 2 + bold);
        if (found == fonts.end())
            found = fonts.emplace(points * 2 + bold, QFont(SheetFont(points, bold), p.device())).first;
        return found->second;
    }

    // Sets a text at (x, y) in a width, wrapped at spaces; the box it takes.
    QRectF text(qreal x, qreal w, const QString &s, int points, bool bold = false, int align = Qt::AlignLeft)
    {
        const QRectF room(x, y, w, std::numeric_limits<int>::max());
        const int flags = align | Qt::AlignTop | Qt::TextWordWrap;
        // Drawing lays the text out and says where it went; measuring alone
        // lays it out the same way.
        QRectF box;
        if (draw) {
            p.setFont(font(points, bold));
            p.setPen(Qt::black);
            p.drawText(room, flags, s, &box);
        } else {
            box = QFontMetricsF(font(points, bold)).boundingRect(room, flags, s);
        }
        layout.Boxes << box;
        return box;
    }

    qreal advance(const QString &s, int points, bool bold = false)
    {
        return QFontMetricsF(font(points, bold)).horizontalAdvance(s);
    }

    void rule(qreal thickness = 0.75)
    {
        if (draw)
            p.fillRect(QRectF(0, y, width, thickness), Qt::black);
        layout.Boxes << QRectF(0, y, width, thickness);
    }

    void header()
    {
        const qreal top = y;
        y = text(0, width * 0.65, sheet.CardName, TitleSize, true).bottom() + 1;
        const qreal bottom = text(0, width * 0.65, QStringLiteral("Jumper settings"), SubtitleSize).bottom();
        y = top + 4;
        text(width * 0.65, width * 0.35, QStringLiteral("Saved ") + QLocale().toString(sheet.Date, QLocale::LongFormat),
             SmallSize, false, Qt::AlignRight);
        y = bottom + 6;
        rule();
        y += 8;
    }

    // The first jumper of the sheet stands for all in the legend.
    const TTwoJumper *sample() const
    {
        for (const TSheetGroup &group : sheet.Groups)
            if (group.HasJumpers())
                return group.Jumpers.first().Jumper;
        return nullptr;
    }

    // The legend and how to read the page on the left, the photograph with
    // its numbered circles on the right.
    void overview()
    {
        const qreal top = y;
        const qreal photoW = sheet.Photo.isNull() ? 0 : std::min(PhotoWidth, width / 2);
        const qreal left = width - photoW - (photoW > 0 ? 16 : 0);
        if (const TTwoJumper *jumper = sample()) {
            y = text(0, left, QStringLiteral("Legend"), HeadingSize, true).bottom() + 6;
            legendRow(*jumper, true, left, QStringLiteral("Installed: the shunt is on, joining both pins"));
            legendRow(*jumper, false, left, QStringLiteral("Removed: the shunt is off, both pins bare"));
            y += 6;
        }
        if (photoW > 0)
            y = text(0, left,
                     QStringLiteral("The numbered circles on the photograph show where each group sits on the card; "
                                    "each block is named as the card\u2019s print names it."),
                     BodySize)
                    .bottom();
        const qreal leftBottom = y;
        y = top;
        photo(left + 16, photoW);
        y = std::max(leftBottom, y) + 10;
    }

    void legendRow(const TTwoJumper &jumper, bool closed, qreal w, const QString &words)
    {
        const QSizeF size = QSizeF(jumper.size()) * JumperScale;
        const QRectF box(0, y, size.width(), size.height());
        if (draw)
            TTwoJumper::PaintModel(p, jumper, box, TTwoJumper::TLook::Paper, closed);
        layout.Boxes << box;
        const qreal top = y;
        y = top + (size.height() - QFontMetricsF(font(BodySize)).height()) / 2;
        const QRectF said = text(size.width() + 8, w - size.width() - 8, words, BodySize);
        y = std::max(top + size.height(), said.bottom()) + 4;
    }

    void photo(qreal x, qreal w)
    {
        if (w <= 0)
            return;
        const qreal h = w * sheet.Photo.height() / sheet.Photo.width();
        const QRectF box(x, y, w, h);
        layout.Boxes << box;
        y += h;
        if (!draw)
            return;
        p.drawImage(box, sheet.Photo);
        for (const TSheetCircle &c : sheet.Circles) {
            const QRectF ring(box.x() + c.Box.x() * w, box.y() + c.Box.y() * h, c.Box.width() * w,
                              c.Box.height() * h);
            // A dark edge keeps a yellow ring visible on a light board.
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 3));
            p.drawEllipse(ring);
            p.setPen(QPen(ColorToQColor(c.RingColor), 1.8));
            p.drawEllipse(ring);
            if (c.Number > 0)
                badge(QPointF(ring.right(), ring.top()), c.Number);
        }
    }

    // A white disc with the group's number, as on the photograph.
    void badge(const QPointF &centre, int number)
    {
        const qreal r = 7;
        const QRectF disc(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        if (draw) {
            p.setPen(QPen(Qt::black, 0.75));
            p.setBrush(Qt::white);
            p.drawEllipse(disc);
            p.setFont(font(SmallSize, true));
            p.drawText(disc, Qt::AlignCenter, QString::number(number));
        }
    }

    void settingsGroup(const TSheetGroup &group)
    {
        const qreal top = y;
        if (group.Number > 0) {
            badge(QPointF(7, y + 7), group.Number);
            layout.Boxes << QRectF(0, y, 14, 14);
        }
        QStringList designators;
        for (const TSheetBlock &block : group.Blocks)
            designators << block.Designator;
        const QString heading =
            designators.isEmpty() ? group.Title : group.Title + QStringLiteral(" \u2014 ") + designators.join(QStringLiteral(", "));
        y = std::max(text(Indent, width - Indent, heading, HeadingSize, true).bottom(), top + 14) + 2;
        for (const QString &value : group.Values)
            y = text(Indent, width - Indent, value, BodySize).bottom() + 2;
        y += 4;
        for (const TRow &row : group.Rows)
            jumperRow(group, row);
        if (!group.HasJumpers()) {
            const QString line = group.Lines.join(u' ').simplified();
            if (!line.isEmpty())
                y = text(Indent, width - Indent, line, BodySize).bottom() + 2;
        } else {
            for (const QString &line : InstallStatements(group))
                y = text(Indent, width - Indent, line, BodySize, true).bottom() + 2;
        }
        y += Gap;
    }

    // A group with nothing to set: one line, its title first.
    void optionsGroup(const TSheetGroup &group)
    {
        const QString title = group.Title + u':';
        const QRectF heading = text(0, width, title, BodySize, true);
        const qreal x = heading.width() + advance(QStringLiteral(" "), BodySize);
        const QString line = group.Lines.join(u' ').simplified();
        qreal bottom = heading.bottom();
        if (!line.isEmpty())
            bottom = std::max(bottom, text(x, width - x, line, BodySize).bottom());
        y = bottom + 6;
    }

    // The row's jumpers as the popup draws them, each over its label, then
    // under each of the card's blocks its designator, and its end numbers
    // where the card prints them. The slots shrink until the row fits.
    void jumperRow(const TSheetGroup &group, const TRow &row)
    {
        qreal jw = 0, jh = 0, lw = 0;
        int count = 0;
        for (const auto &block : row) {
            for (const TSheetJumper &j : block) {
                jw = std::max<qreal>(jw, j.Jumper->width() * JumperScale);
                jh = std::max<qreal>(jh, j.Jumper->height() * JumperScale);
                lw = std::max(lw, advance(JumperLabel(group, j), SmallSize));
                ++count;
            }
        }
        qreal x0 = Indent;
        if (!group.Prefix.isEmpty())
            x0 += advance(group.Prefix, BodySize) + 8;
        qreal slot = std::max(jw, lw) + 4;
        const qreal natural = count * slot + (row.size() - 1) * slot;
        const qreal scale = x0 + natural > width ? (width - x0) / natural : 1;
        slot *= scale;
        const qreal h = jh * std::min<qreal>(1, scale);
        const qreal top = y;
        if (!group.Prefix.isEmpty()) {
            y = top + (h - QFontMetricsF(font(BodySize)).height()) / 2;
            text(Indent, x0 - Indent, group.Prefix, BodySize);
        }
        qreal x = x0;
        qreal bottom = top + h;
        QList<std::pair<const TTwoJumper *, QRectF>> places;
        for (const auto &block : row) {
            for (const TSheetJumper &j : block) {
                const qreal jumperW = j.Jumper->width() * JumperScale * std::min<qreal>(1, scale);
                const qreal jumperH = j.Jumper->height() * JumperScale * std::min<qreal>(1, scale);
                const QRectF box(x + (slot - jumperW) / 2, top, jumperW, jumperH);
                if (draw)
                    TTwoJumper::PaintModel(p, *j.Jumper, box, TTwoJumper::TLook::Paper);
                layout.JumperBoxes.append({j.Jumper, box});
                layout.Boxes << box;
                places.append({j.Jumper, QRectF(x, top, slot, h)});
                y = top + h + 2;
                bottom = std::max(bottom, text(x, slot, JumperLabel(group, j), SmallSize, false, Qt::AlignHCenter).bottom());
                x += slot;
            }
            x += slot;
        }
        y = bottom + 3;
        blockMarks(group, places);
        y += 6;
    }

    // A bracket under each block of the row, named as the card names it.
    void blockMarks(const TSheetGroup &group, const QList<std::pair<const TTwoJumper *, QRectF>> &places)
    {
        const qreal top = y;
        qreal bottom = top;
        for (const TSheetBlock &block : group.Blocks) {
            QList<QRectF> at;
            for (const TSheetJumper &j : block.Jumpers)
                for (const auto &[jumper, slot] : places)
                    if (jumper == j.Jumper)
                        at << slot;
            if (at.isEmpty())
                continue;
            qreal left = at.first().left(), right = at.first().right();
            for (const QRectF &slot : at) {
                left = std::min(left, slot.left());
                right = std::max(right, slot.right());
            }
            left += 2;
            right -= 2;
            const QRectF bracket(left, top, right - left, 4);
            if (draw) {
                p.setPen(QPen(Qt::black, 0.75));
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(QPolygonF{{left, top}, {left, top + 4}, {right, top + 4}, {right, top}});
            }
            layout.Boxes << bracket;
            y = top + 6;
            const QString name = block.Print.isEmpty() ? block.Designator : block.Designator + QStringLiteral("  ") + block.Print;
            qreal under = text(left, right - left, name, SmallSize, true, Qt::AlignHCenter).bottom();
            if (block.Numbered) {
                // The card prints 1 at the first position and the count at
                // the last, which may stand on either side.
                const bool firstLeft = at.first().center().x() <= at.last().center().x();
                const QString first = QStringLiteral("1"), last = QString::number(block.Jumpers.size());
                const qreal w = at.first().width();
                under = std::max(under, text(firstLeft ? left : right - w, w, firstLeft ? first : last, SmallSize, false,
                                             firstLeft ? Qt::AlignLeft : Qt::AlignRight)
                                            .bottom());
                under = std::max(under, text(firstLeft ? right - w : left, w, firstLeft ? last : first, SmallSize, false,
                                             firstLeft ? Qt::AlignRight : Qt::AlignLeft)
                                            .bottom());
            }
            bottom = std::max(bottom, under);
        }
        y = bottom;
    }

    // Blank fields to fill in by hand, and who made the page.
    void filing()
    {
        rule(0.5);
        y += 6;
        const qreal headingTop = y;
        const qreal below = text(0, width / 2, QStringLiteral("For your records"), HeadingSize, true).bottom();
        y = headingTop + 2;
        text(width / 2, width / 2, QStringLiteral("Made with ") + sheet.ShortCardName + u' ' + sheet.Program, SmallSize,
             false, Qt::AlignRight);
        y = below + 8;
        const QString fields[] = {QStringLiteral("Computer"), QStringLiteral("Card serial number"),
                                  QStringLiteral("Set by"), QStringLiteral("Date")};
        const qreal column = (width - 24) / 2;
        for (int row = 0; row < 2; ++row) {
            const qreal top = y;
            qreal bottom = top;
            for (int col = 0; col < 2; ++col) {
                y = top;
                const qreal x = col * (column + 24);
                const QRectF label = text(x, column, fields[row * 2 + col], BodySize);
                const QRectF line(label.right() + 6, label.bottom() - 2, x + column - label.right() - 6, 0.5);
                if (draw)
                    p.fillRect(line, Qt::black);
                layout.Boxes << line;
                bottom = std::max(bottom, label.bottom());
            }
            y = bottom + (row == 0 ? 10 : 0);
        }
    }

    QPainter &p;
    const TJumperSheet &sheet;
    qreal width;
    bool draw;
    qreal y = 0;
    std::map<int, QFont> fonts;
};

} // namespace

QFont SheetFont(int points, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Nimbus Sans [UKWN]"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "off" must read as "off", not with the one "ff" sign,
    // for whoever copies the text or reads it aloud.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QPageSize SheetPageSize()
{
    return UsersPaperSize();
}

TSheetLayout PaintJumperSheet(QPainter &painter, const TJumperSheet &sheet, const QSizeF &page)
{
    return PaintJumperSheet(painter, sheet, page, QMarginsF(SheetMargin, SheetMargin, SheetMargin, SheetMargin));
}

TSheetLayout PaintJumperSheet(QPainter &painter, const TJumperSheet &sheet, const QSizeF &page, const QMarginsF &margins)
{
    const qreal width = page.width() - margins.left() - margins.right();
    const qreal height = page.height() - margins.top() - margins.bottom();
    // A page with more groups than fit is drawn smaller as a whole; the
    // narrower text wraps differently, so measure again at the new scale.
    qreal scale = 1;
    for (int pass = 0; pass < 3; ++pass) {
        TSheetPainter measure(painter, sheet, width / scale, false);
        const qreal needed = measure.run() * scale;
        if (needed <= height)
            break;
        scale *= height / needed;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(margins.left(), margins.top());
    painter.scale(scale, scale);
    TSheetPainter sheetPainter(painter, sheet, width / scale, true);
    sheetPainter.run();
    painter.restore();
    const QTransform toPage = QTransform::fromTranslate(margins.left(), margins.top()).scale(scale, scale);
    TSheetLayout layout = sheetPainter.layout;
    for (auto &[jumper, box] : layout.JumperBoxes)
        box = toPage.mapRect(box);
    for (QRectF &box : layout.Boxes)
        box = toPage.mapRect(box);
    return layout;
}
