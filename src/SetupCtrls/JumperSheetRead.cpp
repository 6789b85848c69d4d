/*
 * Reads a jumper sheet from a live setup form: card names from its setup supporter, and from each
 * sized board image its photograph and its circles, grouped by title and type. For each group the
 * circle's radio panel supplies the jumpers, their states, the entered or chosen values and free
 * labels. ReadJumperSheet drives the reading; readImage orders and numbers the groups; readPanel
 * finds the jumpers, a prefix their names share and their rows, then hands over to readValues.
 * SuggestedSheetName builds a file name from the finished sheet.
 */
#include "SetupCtrls/JumperSheet.h"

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

#include <QAccessible>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <utility>
#include <memory>

#ifndef SETTINGS_VERSION
// Used when the application has no version; left empty, the program is named without one.
#define SETTINGS_VERSION ""
#endif

namespace {

// What a screen reader calls the jumper: the page's name for it, else the
// label beside it.
QString jumperName(const TTwoJumper *jumper)
{
    // The accessibility query takes a non-const object, hence the cast.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<TTwoJumper *>(jumper));
    const QString name = face ? face->text(QAccessible::Name) : QString();
    return name.isEmpty() ? jumper->objectName() : name;
}

// The words all names share up to a blank, so that each jumper can be
// labelled by what tells it apart.
QString commonPrefix(const QList<TSheetJumper> &jumpers)
{
    // A single jumper has nothing to share a prefix with.
    if (jumpers.size() < 2)
        return QString();
    QString prefix = jumpers.first().Name;
    for (const TSheetJumper &j : jumpers) {
        qsizetype n = 0;
        while (n < prefix.size() && n < j.Name.size() && prefix[n] == j.Name[n])
            ++n;
        // "Jumper J3 A" and "Jumper J3 B" leave "Jumper J3 ", cut back below to "Jumper J3"; "J1"
        // and "J2" leave "J", which has no blank and so gives no prefix.
        prefix.truncate(n);
    }
    const qsizetype blank = prefix.lastIndexOf(u' ');
    return blank > 0 ? prefix.left(blank) : QString();
}

QString suffix(const QString &name, const QString &prefix)
{
    // Skips the prefix and the blank after it.
    return prefix.isEmpty() ? name : name.mid(prefix.size() + 1);
}

// Rows by their top edge, each left to right, broken into blocks where the
// gap is wider than a jumper.
QList<QList<QList<TSheetJumper>>> rowsOf(QList<TSheetJumper> jumpers)
{
    std::stable_sort(jumpers.begin(), jumpers.end(), [](const TSheetJumper &a, const TSheetJumper &b) {
        const QRect ga = a.Jumper->geometry(), gb = b.Jumper->geometry();
        return ga.top() != gb.top() ? ga.top() < gb.top() : ga.left() < gb.left();
    });
    QList<QList<QList<TSheetJumper>>> rows;
    const TTwoJumper *previous = nullptr;
    for (const TSheetJumper &j : jumpers) {
        const QRect g = j.Jumper->geometry();
        // QRect's bottom is top + height − 1, so under a jumper at top 10 and height 20 the next
        // starts a new row from top 29; a new block begins when the gap exceeds the jumper's
        // longer side.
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
    // The label's middle must lie within the edit's height and its left edge at or past the edit's
    // right.
    const int centre = label->geometry().center().y();
    return label->x() >= edit->geometry().right() && centre >= edit->y() && centre <= edit->geometry().bottom();
}

// The panel's edit boxes, chosen list items and free labels, top to bottom
// and left to right.
void readValues(const TRadioPanel *panel, TSheetGroup &group)
{
    QList<QWidget *> controls = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QStringList jumperLabels;
    for (const TSheetJumper &j : std::as_const(group.Jumpers))
        jumperLabels << j.Name << suffix(j.Name, group.Prefix) << j.Name.section(u' ', -1);
    const QList<TLabel *> labels = panel->findChildren<TLabel *>(Qt::FindDirectChildrenOnly);
    QList<const TLabel *> used;
    auto caption = [](const TLabel *label) {
        return TBoardHighlight::StripAmpersands(label->Caption()).trimmed();
    };
    for (const QWidget *control : std::as_const(controls)) {
        if (const auto *edit = qobject_cast<const TEdit *>(control)) {
            QString value = edit->Text();
            QString shown = value;
            for (const TLabel *label : labels) {
                // An edit holding "5" with "Port 5" beside it gives "Entered: 5, set as Port 5"
                // and the name part "Port 5"; with several such labels each is appended and the
                // last sets the name part.
                if (beside(label, edit) && !caption(label).isEmpty() && !jumperLabels.contains(caption(label))) {
                    value += QStringLiteral(", set as ") + caption(label);
                    shown = caption(label);
                    // The free-label branch below skips labels listed here.
                    used << label;
                }
            }
            group.Values << QStringLiteral("Entered: ") + value;
            group.NameParts << shown;
        } else if (const auto *combo = qobject_cast<const TComboBox *>(control)) {
            // The chosen item, without blanks, becomes part of the file name.
            if (combo->ItemIndex() >= 0) {
                group.Values << QStringLiteral("Chosen: ") + combo->currentText();
                group.NameParts << combo->currentText().remove(u' ');
            } else if (const QStringList installed = installedNames(group); installed.size() == 1) {
                // Nothing chosen yet: the one jumper installed says it.
                group.NameParts << QString(installed.first()).remove(u' ');
            }
        } else if (const auto *label = qobject_cast<const TLabel *>(control)) {
            if (!used.contains(label) && !caption(label).isEmpty() && !jumperLabels.contains(caption(label)))
                group.Values << caption(label);
        }
    }
    // A group with jumpers always ends with this line, "none" when every jumper is removed.
    if (group.HasJumpers()) {
        const QStringList installed = installedNames(group);
        group.Values << QStringLiteral("Installed: ") +
                            (installed.isEmpty() ? QStringLiteral("none") : installed.join(QStringLiteral(", ")));
    }
}

// "Filter 2" before "Filter 10": names compare by their text, then by the
// number they end in.
bool readingOrder(const QString &a, const QString &b)
{
    // "Filter 2" and "Filter 10" share "Filter " and compare as 2 < 10; differing texts, or a name
    // without a final number, compare as plain strings.
    static const QRegularExpression number(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch ma = number.match(a), mb = number.match(b);
    if (!ma.hasMatch() || !mb.hasMatch() || ma.captured(1) != mb.captured(1))
        return a < b;
    return ma.captured(2).toLongLong() < mb.captured(2).toLongLong();
}

void readPanel(const TRadioPanel *panel, TSheetGroup &group)
{
    // The description is kept for groups without jumpers.
    group.Lines = panel->Lines();
    for (const TTwoJumper *jumper : panel->findChildren<TTwoJumper *>(Qt::FindDirectChildrenOnly))
        group.Jumpers.append({jumper, jumperName(jumper), jumper->Closed()});
    // The prefix and rows come before the sort; the states and the installed list then follow the
    // reading order.
    group.Prefix = commonPrefix(group.Jumpers);
    group.Rows = rowsOf(group.Jumpers);
    std::stable_sort(group.Jumpers.begin(), group.Jumpers.end(),
                     [](const TSheetJumper &a, const TSheetJumper &b) { return readingOrder(a.Name, b.Name); });
    readValues(panel, group);
}

void readSupporter(const QWidget *form, TJumperSheet &sheet)
{
    const auto *supporter = form->findChild<TSetupSupporter *>();
    if (!supporter)
        return;
    // Only the long name gets " Series", so the file name uses the short one.
    sheet.ShortCardName = supporter->UseCardNameB() ? supporter->CardNameB() : supporter->CardNameA();
    sheet.CardName = sheet.ShortCardName;
    if (supporter->property("bSeries").toBool())
        sheet.CardName += QStringLiteral(" Series");
}

// The groups of one image in the order their menu entries take: settings,
// calibration, options, each in the order of the circles.
void readImage(const TBoardImage *image, TJumperSheet &sheet)
{
    // The first image with a picture supplies the photograph; later ones do not replace it.
    if (sheet.Photo.isNull() && image->Picture() && !image->Picture()->empty())
        sheet.Photo = image->Picture()->graphic()->image();
    struct Found
    {
        TBoardHighlight *First;
        QList<TBoardHighlight *> Members;
    };
    QList<Found> groups;
    // Bringing a circle to the front reorders the image's children; the
    // sheet keeps the order the circles were made in, then the menu's.
    QList<TBoardHighlight *> circles = image->findChildren<TBoardHighlight *>(Qt::FindDirectChildrenOnly);
    std::sort(circles.begin(), circles.end(),
              [](const TBoardHighlight *a, const TBoardHighlight *b) { return a->MadeAs() < b->MadeAs(); });
    for (TBoardHighlight *h : std::as_const(circles)) {
        // Circles without a title appear neither as groups nor on the photograph.
        if (h->Title().isEmpty())
            continue;
        // A group is one title within one highlight type; the same title under two types gives two
        // groups.
        auto same = [h](const Found &f) {
            return f.First->Title() == h->Title() && f.First->HighlightType() == h->HighlightType();
        };
        if (auto it = std::find_if(groups.begin(), groups.end(), same); it != groups.end())
            it->Members.append(h);
        else
            groups.append(Found{h, {h}});
    }
    // Indexed by HighlightType, so settings come first, calibration next and options last.
    const int rank[] = {2, 0, 1}; // htOptions, htSettings, htCalibration
    auto place = [](const Found &f) {
        const int p = f.First->MenuPlace();
        // Groups without a menu place go last within their type.
        return p < 0 ? std::numeric_limits<int>::max() : p;
    };
    std::stable_sort(groups.begin(), groups.end(), [&](const Found &a, const Found &b) {
        return std::pair(rank[a.First->HighlightType()], place(a)) < std::pair(rank[b.First->HighlightType()], place(b));
    });
    int number = 0;
    for (const Found &f : std::as_const(groups)) {
        TSheetGroup group;
        group.Title = TBoardHighlight::StripAmpersands(f.First->Title());
        group.RingColor = f.First->RingColor();
        // Options stay at 0: their badge is filled in the ring's colour and they add nothing to
        // the file name.
        if (f.First->HighlightType() != TBoardHighlight::htOptions)
            group.Number = ++number;
        for (const TBoardHighlight *member : f.Members) {
            // The first member with a radio panel fills the group; panels of later members are not
            // read.
            if (!group.HasJumpers() && group.Lines.isEmpty() && member->RadioPanel())
                readPanel(member->RadioPanel(), group);
            const QRectF g = member->geometry();
            // A circle at 100, 50, 40 by 40 on a 400 by 200 image is stored as (0.25, 0.25, 0.1,
            // 0.2), so it can be drawn at any photo size.
            sheet.Circles.append({QRectF(g.x() / image->width(), g.y() / image->height(), g.width() / image->width(),
                                         g.height() / image->height()),
                                  group.Number, group.RingColor});
        }
        sheet.Groups.append(group);
    }
}

} // namespace

TJumperSheet ReadJumperSheet(const QWidget *form)
{
    // The jumpers' names are the ones their accessibility gives them.
    InstallSetupCtrlsAccessibility();
    TJumperSheet sheet;
    sheet.Date = QDate::currentDate();
    QString version = QCoreApplication::applicationVersion();
    if (version.isEmpty())
        version = QStringLiteral(SETTINGS_VERSION);
    QString name = QGuiApplication::applicationDisplayName();
    if (name.isEmpty())
        name = QStringLiteral("Settings");
    // The display name, then a blank and the version when there is one.
    sheet.Program = version.isEmpty() ? name : name + u' ' + version;
    readSupporter(form, sheet);
    // All descendants are searched; images without a size are skipped, since their circles are
    // divided by it.
    for (const TBoardImage *image : form->findChildren<TBoardImage *>())
        if (image->width() > 0 && image->height() > 0)
            readImage(image, sheet);
    // Without a supporter or its name, the window title serves for both names.
    if (sheet.CardName.isEmpty())
        sheet.CardName = sheet.ShortCardName = form->windowTitle();
    return sheet;
}

QString SuggestedSheetName(const TJumperSheet &sheet)
{
    // The short card name plus the name parts of numbered groups: "AB-1" with "Port5" and "IRQ7"
    // gives "AB-1 Port5 IRQ7.pdf".
    QStringList parts{sheet.ShortCardName};
    for (const TSheetGroup &group : sheet.Groups)
        if (group.Number > 0)
            parts << group.NameParts;
    parts.removeAll(QString());
    QString name = parts.join(u' ');
    // Characters no file system takes in a name.
    for (QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.remove(c);
    return (name.trimmed().isEmpty() ? QStringLiteral("Jumper sheet") : name.trimmed()) + QStringLiteral(".pdf");
}
