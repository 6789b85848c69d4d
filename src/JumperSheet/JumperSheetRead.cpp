// SPDX-License-Identifier: MIT
#include "JumperSheet/JumperSheet.h"

#include "SetupCtrls/Accessible.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/TwoJumper.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/JPEGImage.h"
#include "platform/Label.h"
#include "platform/Picture.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#ifndef SETTINGS_VERSION
// Defaults to empty when the build gives no version. The program's display name then stands alone
// on the sheet.
#define SETTINGS_VERSION ""
#endif

namespace {

// The words all names share up to a blank, so that each jumper can be
// labelled by what tells it apart.
QString commonPrefix(const QList<TSheetJumper> &jumpers)
{
    // With fewer than two jumpers nothing is shared, so a single jumper keeps its full name as its
    // label.
    if (jumpers.size() < 2)
        return QString();
    QString prefix = jumpers.first().Name;
    for (const TSheetJumper &j : jumpers) {
        qsizetype n = 0;
        while (n < prefix.size() && n < j.Name.size() && prefix[n] == j.Name[n])
            ++n;
        // The prefix shrinks to the characters it shares with each name. For example, "Filter 1"
        // and "Filter 10" share "Filter 1" at this point.
        prefix.truncate(n);
    }
    const qsizetype blank = prefix.lastIndexOf(u' ');
    // The prefix is cut back to its last blank so that it ends on a whole word: "Filter 1" becomes
    // "Filter". A blank at index 0, or no blank at all, gives no prefix.
    return blank > 0 ? prefix.left(blank) : QString();
}

QString suffix(const QString &name, const QString &prefix)
{
    // Skips the prefix and the blank after it: "Filter 10" with the prefix "Filter" gives "10".
    // This relies on the name starting with that prefix and a blank, which commonPrefix ensures
    // for the group's own jumpers.
    return prefix.isEmpty() ? name : name.mid(prefix.size() + 1);
}

// Rows by their top edge, each left to right, broken into blocks where the
// gap is wider than a jumper.
QList<QList<QList<TSheetJumper>>> rowsOf(QList<TSheetJumper> jumpers)
{
    // The sort works on a copy, so the caller's list keeps its order. Jumpers on the same top edge
    // go left to right.
    std::stable_sort(jumpers.begin(), jumpers.end(), [](const TSheetJumper &a, const TSheetJumper &b) {
        const QRect ga = a.Jumper->geometry(), gb = b.Jumper->geometry();
        return ga.top() != gb.top() ? ga.top() < gb.top() : ga.left() < gb.left();
    });
    QList<QList<QList<TSheetJumper>>> rows;
    const TTwoJumper *previous = nullptr;
    for (const TSheetJumper &j : jumpers) {
        const QRect g = j.Jumper->geometry();
        // A jumper whose top is at or below the previous one's bottom starts a new row. Within a
        // row, a gap wider than the jumper's larger side starts a new block. For example, a
        // previous right edge of 100 and a 20×12 jumper at left 130 give a gap of 30, which is
        // over 20.
        if (!previous || g.top() >= previous->geometry().bottom())
            rows.append(QList<QList<TSheetJumper>>{QList<TSheetJumper>{}});
        else if (g.left() - previous->geometry().right() > std::max(g.width(), g.height()))
            rows.last().append(QList<TSheetJumper>{});
        rows.last().last().append(j);
        previous = j.Jumper;
    }
    return rows;
}

QStringList installedNames(const TSheetGroup &group)
{
    QStringList installed;
    for (const TSheetJumper &j : group.Jumpers)
        if (j.Closed)
            installed << j.Name;
    return installed;
}

// A label in the row of an edit box, right of it, shows what the entry
// comes to.
bool beside(const QWidget *label, const QWidget *edit)
{
    // The label's vertical centre must fall within the edit box's height, and the label must start
    // at or after the box's right edge.
    const int centre = label->geometry().center().y();
    return label->x() >= edit->geometry().right() && centre >= edit->y() && centre <= edit->geometry().bottom();
}

// The number a hex text holds, or nothing when it holds none.
std::optional<quint64> hexValue(const QString &text)
{
    bool ok = false;
    // Trimmed text that does not parse as hexadecimal, including empty text, gives no value.
    const quint64 value = text.trimmed().toULongLong(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

// "2A0h", as an engineer writes it.
QString hex(quint64 value)
{
    // For example, 672 gives "2A0h".
    return QString::number(value, 16).toUpper() + u'h';
}

// "Base address 2A0h (I/O 2A0h–2A7h)": the address the jumpers set leads;
// a typed value they cannot set follows.
QString addressValue(const TCardAddress &address, const QString &typed, const QString &set)
{
    const std::optional<quint64> setValue = hexValue(set);
    // When the set value is not hex, the typed text is shown as it is, or "none" when it is blank.
    if (!setValue)
        return QStringLiteral("%1: %2").arg(address.Words, typed.trimmed().isEmpty() ? QStringLiteral("none") : typed);
    QString value = QStringLiteral("%1 %2 (I/O %2\u2013%3)")
                        .arg(address.Words, hex(*setValue), hex(*setValue + quint64(address.Ports) - 1));
    const std::optional<quint64> typedValue = hexValue(typed);
    // A typed value that differs from the set one, or that is not hex (shown in quotes), is
    // reported after the range.
    if (typedValue != setValue)
        value += QStringLiteral("; %1 was typed, which the jumpers cannot set")
                     .arg(typedValue ? hex(*typedValue) : QStringLiteral("\u201C%1\u201D").arg(typed));
    return value;
}

// The panel's edit boxes, chosen list items and free labels, top to bottom
// and left to right.
void readValues(const TRadioPanel *panel, const TCardPrint &print, TSheetGroup &group)
{
    // Direct children are taken in reading order: by top, then by left.
    QList<QWidget *> controls = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QStringList jumperLabels;
    // A caption equal to a jumper's full name, its label or its last word names a jumper rather
    // than a value, so such captions are left out below.
    for (const TSheetJumper &j : std::as_const(group.Jumpers))
        jumperLabels << j.Name << suffix(j.Name, group.Prefix) << j.Name.section(u' ', -1);
    const QList<TLabel *> labels = panel->findChildren<TLabel *>(Qt::FindDirectChildrenOnly);
    QList<const TLabel *> used;
    auto caption = [](const TLabel *label) {
        return TBoardHighlight::StripAmpersands(label->Caption()).trimmed();
    };
    for (const QWidget *control : std::as_const(controls)) {
        if (const auto *edit = qobject_cast<const TEdit *>(control)) {
            // A label beside the box replaces the value used for the name and the address. If
            // several labels qualify, the last one in the list wins.
            QString set = edit->Text();
            QString value = set;
            for (const TLabel *label : labels) {
                if (beside(label, edit) && !caption(label).isEmpty() && !jumperLabels.contains(caption(label))) {
                    value += QStringLiteral(", set as ") + caption(label);
                    set = caption(label);
                    used << label;
                }
            }
            // The edit box is matched to a card address by pointer. Without a match it is shown as
            // a plain entry.
            const auto address = std::find_if(print.Addresses.begin(), print.Addresses.end(),
                                              [edit](const TCardAddress &a) { return a.Edit == edit; });
            group.Values << (address != print.Addresses.end() ? addressValue(*address, edit->Text(), set)
                                                               : QStringLiteral("Entered: ") + value);
            // The file name uses the label's caption when there is one, otherwise the typed text.
            group.NameParts << set;
        } else if (const auto *combo = qobject_cast<const TComboBox *>(control)) {
            // The jumpers say what the list chose; only the file name
            // repeats it.
            if (combo->ItemIndex() >= 0)
                group.NameParts << combo->currentText().remove(u' ');
            else if (const QStringList installed = installedNames(group); installed.size() == 1)
                group.NameParts << QString(installed.first()).remove(u' ');
        } else if (const auto *label = qobject_cast<const TLabel *>(control)) {
            // A label already consumed by an edit box is not repeated as a free value.
            if (!used.contains(label) && !caption(label).isEmpty() && !jumperLabels.contains(caption(label)))
                group.Values << caption(label);
        }
    }
}

// "Filter 2" before "Filter 10": names compare by their text, then by the
// number they end in.
bool readingOrder(const QString &a, const QString &b)
{
    // The lazy prefix leaves every trailing digit to the number. For "Filter 2" against "Filter
    // 10", both prefixes are "Filter ", and 2 < 10. Names without a trailing number, or with
    // different prefixes, fall back to plain text order.
    static const QRegularExpression number(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch ma = number.match(a), mb = number.match(b);
    if (!ma.hasMatch() || !mb.hasMatch() || ma.captured(1) != mb.captured(1))
        return a < b;
    return ma.captured(2).toLongLong() < mb.captured(2).toLongLong();
}

void readPanel(const TRadioPanel *panel, const TCardPrint &print, TSheetGroup &group)
{
    group.Lines = panel->Lines();
    // Jumpers are read in child order. Prefix and rows are computed before the reading-order sort
    // below, and rowsOf sorts its own copy by position.
    for (const TTwoJumper *jumper : panel->findChildren<TTwoJumper *>(Qt::FindDirectChildrenOnly))
        group.Jumpers.append({jumper, JumperName(jumper), jumper->Closed()});
    group.Prefix = commonPrefix(group.Jumpers);
    group.Rows = rowsOf(group.Jumpers);
    std::stable_sort(group.Jumpers.begin(), group.Jumpers.end(),
                     [](const TSheetJumper &a, const TSheetJumper &b) { return readingOrder(a.Name, b.Name); });
    for (const TCardBlock &block : print.Blocks) {
        TSheetBlock sheetBlock{block.Designator, block.Print, block.Numbered, {}};
        // Block jumpers are matched by pointer to this panel's jumpers. Those not on the panel are
        // dropped, and a block left with none is not added.
        for (const TTwoJumper *jumper : block.Jumpers) {
            const auto found = std::find_if(group.Jumpers.begin(), group.Jumpers.end(),
                                            [jumper](const TSheetJumper &j) { return j.Jumper == jumper; });
            if (found != group.Jumpers.end())
                sheetBlock.Jumpers << *found;
        }
        if (!sheetBlock.Jumpers.isEmpty())
            group.Blocks << sheetBlock;
    }
    // This runs last because it needs Prefix and Jumpers for its jumper-caption filter and for
    // installedNames.
    readValues(panel, print, group);
}

void readSupporter(const QWidget *form, TJumperSheet &sheet)
{
    const auto *supporter = form->findChild<TSetupSupporter *>();
    // Without a supporter the card names stay empty, and ReadJumperSheet later fills them from the
    // window title.
    if (!supporter)
        return;
    sheet.ShortCardName = supporter->UseCardNameB() ? supporter->CardNameB() : supporter->CardNameA();
    sheet.CardName = sheet.ShortCardName;
    if (supporter->property("bSeries").toBool())
        sheet.CardName += QStringLiteral(" Series");
}

// The groups of one image in the order of their menu entries.
void readImage(const TBoardImage *image, const TCardPrint &print, TJumperSheet &sheet)
{
    // The first image whose picture is not empty supplies the photo. Later images keep it.
    if (sheet.Photo.isNull() && image->Picture() && !image->Picture()->empty())
        sheet.Photo = image->Picture()->graphic()->image();
    // Bringing a circle to the front reorders the image's children; the
    // sheet takes them in the order they were made, then the menu's.
    QList<TBoardHighlight *> circles = image->findChildren<TBoardHighlight *>(Qt::FindDirectChildrenOnly);
    std::sort(circles.begin(), circles.end(),
              [](const TBoardHighlight *a, const TBoardHighlight *b) { return a->MadeAs() < b->MadeAs(); });
    QList<QList<TBoardHighlight *>> groups;
    for (TBoardHighlight *h : std::as_const(circles)) {
        // Circles without a title join no group and are not drawn on the sheet.
        if (h->Title().isEmpty())
            continue;
        auto same = [h](const QList<TBoardHighlight *> &g) { return g.first()->SameGroup(h); };
        // A circle joins the first group whose first member counts it as the same group; otherwise
        // it starts a new group.
        if (auto it = std::find_if(groups.begin(), groups.end(), same); it != groups.end())
            it->append(h);
        else
            groups.append({h});
    }
    // An entry without a place (no menu yet) keeps the order of making.
    auto place = [](const QList<TBoardHighlight *> &g) {
        auto [category, entry] = g.first()->MenuOrder();
        // Entries with no place are ordered after the placed ones in their category. The stable
        // sort keeps them in making order.
        return std::pair(category, entry < 0 ? std::numeric_limits<int>::max() : entry);
    };
    std::stable_sort(groups.begin(), groups.end(), [&](const auto &a, const auto &b) { return place(a) < place(b); });
    int number = 0;
    for (const QList<TBoardHighlight *> &members : std::as_const(groups)) {
        const TBoardHighlight *first = members.first();
        TSheetGroup group;
        group.Title = TBoardHighlight::StripAmpersands(first->Title());
        group.RingColor = first->RingColor();
        // htOptions groups are skipped by the counter, so the numbers 1, 2, 3… run over the other
        // groups only.
        if (first->HighlightType() != TBoardHighlight::htOptions)
            group.Number = ++number;
        for (const TBoardHighlight *member : members) {
            // The panel is read once per group, from the first member that has one, while the
            // group still has neither jumpers nor lines.
            if (!group.HasJumpers() && group.Lines.isEmpty() && member->RadioPanel())
                readPanel(member->RadioPanel(), print, group);
            const QRectF g = member->geometry();
            // Circles are stored as fractions of the image size. For example, x 120 on a 480-wide
            // image gives 0.25. The caller has already checked that the width and height are
            // positive.
            sheet.Circles.append({QRectF(g.x() / image->width(), g.y() / image->height(), g.width() / image->width(),
                                         g.height() / image->height()),
                                  group.Number, group.RingColor});
        }
        sheet.Groups.append(group);
    }
}

// "0–11" for three or more numbers that count up or down by one, else each
// one.
QString span(const QStringList &names)
{
    QList<int> numbers;
    for (const QString &name : names) {
        bool ok = false;
        // Any name that is not an integer stops the range and lists the names as they are.
        numbers << name.toInt(&ok);
        if (!ok)
            return names.join(QStringLiteral(", "));
    }
    // For "0", "1", "2" the step is 1, giving "0–2". For "0", "2", "4" the step is 2, so the names
    // are joined with commas instead.
    const int step = numbers.size() > 2 ? numbers[1] - numbers[0] : 0;
    for (qsizetype i = 1; i < numbers.size(); ++i)
        if ((step != 1 && step != -1) || numbers[i] - numbers[i - 1] != step)
            return names.join(QStringLiteral(", "));
    return names.first() + u'\u2013' + names.last();
}

// "Install: A3, A4 — remove the others".
QString installLine(const QList<TSheetJumper> &jumpers, const QString &prefix)
{
    QStringList installed;
    for (const TSheetJumper &j : jumpers)
        if (j.Closed)
            installed << suffix(j.Name, prefix);
    // This also covers an empty list of jumpers.
    if (installed.isEmpty())
        return QStringLiteral("Install: none \u2014 remove all");
    if (installed.size() == jumpers.size())
        return QStringLiteral("Install: all \u2014 remove none");
    // The prefix is written once before the list: "Filter 0, 5", not "Filter 0, Filter 5".
    const QString names = (prefix.isEmpty() ? QString() : prefix + u' ') + installed.join(QStringLiteral(", "));
    return QStringLiteral("Install: %1 \u2014 remove the others").arg(names);
}

} // namespace

TJumperSheet ReadJumperSheet(const QWidget *form, const TCardPrint &print)
{
    TJumperSheet sheet;
    sheet.Date = QDate::currentDate();
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(SETTINGS_VERSION);
    QString name = QGuiApplication::applicationDisplayName();
    if (name.isEmpty())
        name = QStringLiteral("Settings");
    // For example, the display name with the version after a blank. When there is no version, the
    // name stands alone.
    sheet.Program = version.isEmpty() ? name : name + u' ' + version;
    readSupporter(form, sheet);
    // Images of zero size are skipped, because readImage divides by their width and height.
    for (const TBoardImage *image : form->findChildren<TBoardImage *>())
        if (image->width() > 0 && image->height() > 0)
            readImage(image, print, sheet);
    // With no supporter name, the window title names the card in both the full and the short form.
    if (sheet.CardName.isEmpty())
        sheet.CardName = sheet.ShortCardName = form->windowTitle();
    return sheet;
}

QStringList SettingsValues(const TJumperSheet &sheet)
{
    QStringList values;
    for (const TSheetGroup &group : sheet.Groups)
        if (group.Number > 0)
            values << group.NameParts;
    // Removes parts left empty, such as an edit box with nothing typed in it.
    values.removeAll(QString());
    return values;
}

QString SuggestedSheetName(const TJumperSheet &sheet)
{
    QString name = (QStringList{sheet.ShortCardName} + SettingsValues(sheet)).join(u' ');
    // Characters no file system takes in a name.
    for (QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.remove(c);
    // A name with nothing left after trimming becomes "Jumper sheet.pdf".
    return (name.trimmed().isEmpty() ? QStringLiteral("Jumper sheet") : name.trimmed()) + QStringLiteral(".pdf");
}

QStringList InstallStatements(const TSheetGroup &group)
{
    // A line for each block only where the blocks hold every jumper.
    qsizetype inBlocks = 0;
    for (const TSheetBlock &block : group.Blocks)
        inBlocks += block.Jumpers.size();
    // With fewer than two blocks, or with blocks that do not account for the group's jumper count,
    // the group gets a single install line.
    if (group.Blocks.size() < 2 || inBlocks != group.Jumpers.size())
        return {installLine(group.Jumpers, group.Prefix)};
    // "JP3 (FILTER 0), positions 1–12 = Filter 0–11. Install: Filter 0, 5 — ..."
    QStringList lines;
    for (const TSheetBlock &block : group.Blocks) {
        QStringList names;
        for (const TSheetJumper &j : block.Jumpers)
            names << suffix(j.Name, group.Prefix);
        QString line = block.Designator;
        if (!block.Print.isEmpty())
            line += QStringLiteral(" (") + block.Print + u')';
        // Positions run from 1 to the block's jumper count, in the block's own jumper order.
        line += QStringLiteral(", positions 1\u2013") + QString::number(block.Jumpers.size()) + QStringLiteral(" = ");
        if (!group.Prefix.isEmpty())
            line += group.Prefix + u' ';
        line += span(names) + QStringLiteral(". ") + installLine(block.Jumpers, group.Prefix);
        lines << line;
    }
    return lines;
}

QString JumperLabel(const TSheetGroup &group, const TSheetJumper &jumper)
{
    // The on-sheet label is the name without the group's shared prefix, matching the install
    // lines.
    return suffix(jumper.Name, group.Prefix);
}
