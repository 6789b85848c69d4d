// SPDX-License-Identifier: MIT
#pragma once

#include "JumperSheet/JumperSheetBlocks.h"
#include "platform/Color.h"

#include <QDate>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <utility>

class QPainter;
class QWidget;
class TTwoJumper;

// One jumper as the sheet shows it: named as a screen reader names it.
struct TSheetJumper
{
    const TTwoJumper *Jumper = nullptr;
    QString Name;
    bool Closed = false;
};

// A block of jumpers as the card's print names it.
struct TSheetBlock
{
    QString Designator;
    QString Print;
    bool Numbered = false;
    // From position 1 on.
    QList<TSheetJumper> Jumpers;
};

// One group of circles with its panel, in the order of the menu.
struct TSheetGroup
{
    // Settings groups are numbered from 1; others have 0.
    int Number = 0;
    QString Title;
    TColor RingColor = Colors::clBlack;
    QStringList Lines;
    // The words every jumper's name starts with ("Filter" for "Filter 0"
    // to "Filter 23"), written once in front of the row.
    QString Prefix;
    // Rows from top to bottom, each from left to right as the panel holds
    // them; a row breaks into blocks where the panel leaves a wide gap.
    QList<QList<QList<TSheetJumper>>> Rows;
    // Every jumper, in the reading order of their names.
    QList<TSheetJumper> Jumpers;
    // The card's blocks that hold the group's jumpers, in the order of the
    // print list; none when the page comes without one.
    QList<TSheetBlock> Blocks;
    // What the panel's own controls hold, as an engineer writes it ("Base
    // address 2A0h (I/O 2A0h–2A7h)", "Entered: 17, set as 16").
    QStringList Values;
    // The short form of the values for a file name ("2A0", "IRQ7").
    QStringList NameParts;
    bool HasJumpers() const { return !Jumpers.isEmpty(); }
};

// A circle on the photograph, as a fraction of the photograph's size.
struct TSheetCircle
{
    QRectF Box;
    int Number = 0;
    TColor RingColor = Colors::clBlack;
};

// Everything a jumper sheet shows, read from a page.
struct TJumperSheet
{
    QString CardName;
    // The card's name alone, without " Series".
    QString ShortCardName;
    QString Program;
    QDate Date;
    QImage Photo;
    QList<TSheetCircle> Circles;
    QList<TSheetGroup> Groups;
};

// Reads the sheet from the components of a page (its board images, their
// circles and panels, the jumpers and controls inside the panels and the
// setup supporter's card name), whether or not a popup has adopted a panel;
// print, when given, names the card's blocks and its address box.
TJumperSheet ReadJumperSheet(const QWidget *form, const TCardPrint &print = {});

// What to do with a group's jumpers, said once: "Install: A3, A4 — remove
// the others"; a line for each block where the group spans several.
QStringList InstallStatements(const TSheetGroup &group);

// What the settings groups' controls hold, in short ("2A0", "IRQ7").
QStringList SettingsValues(const TJumperSheet &sheet);

// "QX-7720 300 IRQ5.pdf": the card and its settings values.
QString SuggestedSheetName(const TJumperSheet &sheet);

// A jumper's label in its group: its name without the words every name of
// the group starts with ("23" for "Filter 23").
QString JumperLabel(const TSheetGroup &group, const TSheetJumper &jumper);

// The sheet's face at a size in points, for a painter whose unit is the
// point: sized in its pixels, so that the size does not depend on the
// device's resolution, and unhinted, so that text takes the same room on
// paper and in a picture. Nimbus Sans's OpenType build (foundry "UKWN")
// embeds at the least cost; the installed program recommends it and, next,
// Liberation Sans.
QFont SheetFont(int points, bool bold = false);

// The user's paper (see UsersPaperSize).
QPageSize SheetPageSize();

// Where the sheet drew each jumper, in points from the page's top left.
struct TSheetLayout
{
    QList<std::pair<const TTwoJumper *, QRectF>> JumperBoxes;
    // Every text and drawing box; none overlaps another or leaves the page.
    QList<QRectF> Boxes;
};

// Paints the sheet on a painter whose unit is the point (1/72 inch) over a
// page of the given size, with the sheet's own margins of half an inch or
// with the margins given.
TSheetLayout PaintJumperSheet(QPainter &painter, const TJumperSheet &sheet, const QSizeF &page);
TSheetLayout PaintJumperSheet(QPainter &painter, const TJumperSheet &sheet, const QSizeF &page,
                              const QMarginsF &margins);

// The sheet's own margin on every side, in points.
constexpr qreal SheetMargin = 36;

// The page as an image at the given resolution; layout, when given, learns
// where its parts went, in points.
QImage RenderJumperSheet(const TJumperSheet &sheet, int dotsPerInch, TSheetLayout *layout = nullptr);

class ESheetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The name a sheet is written under: a name ending in ".pdf" or ".png" as
// it is, any other with the chosen kind's extension added (a PDF's when
// none was chosen), so that the bytes are always what the name says.
QString SheetFileName(const QString &fileName, const QString &chosenSuffix = QString());

// Writes the sheet as a PNG at 150 dpi when the name ends in ".png", else as
// a PDF. The file is replaced only once it is complete; throws ESheetError
// naming the file and the system's reason. Returns where the page's parts
// went, in points.
TSheetLayout WriteJumperSheet(const TJumperSheet &sheet, const QString &fileName);
