// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

class QObject;
class TEdit;
class TTwoJumper;

// A block of jumpers as the card's print names it.
struct TCardBlock
{
    // "JP3": the designator printed beside the block.
    QString Designator;
    // What else the card prints beside it ("FILTER 0"); may be empty.
    QString Print;
    // The card prints the position numbers at the block's ends.
    bool Numbered = false;
    // From the end the card calls position 1 to the other.
    QList<const TTwoJumper *> Jumpers;
};

// An edit box that holds the card's I/O address in hex.
struct TCardAddress
{
    const TEdit *Edit = nullptr;
    // How the sheet names the value ("Base address").
    QString Words;
    // How many I/O ports the card takes from the address on.
    int Ports = 0;
};

// What the sheet knows of a card beyond its page: kept as data beside the
// page, never in code.
struct TCardPrint
{
    QList<TCardBlock> Blocks;
    QList<TCardAddress> Addresses;
};

// Reads the list: one item per line; blank lines and lines starting with
// '#' are skipped.
//   JP3 "FILTER 0" numbered = TwoJumper1 TwoJumper2 ...
//       a block: its designator, optionally the card's words beside it and
//       "numbered", then its jumpers from position 1
//   BaseEdit = Base address, 8 ports
//       an edit box holding the card's I/O address in hex
// Throws EPageError naming the source, the line and the name it could not
// use.
TCardPrint ReadCardPrint(const QObject *root, const QString &text, const QString &sourceName);
TCardPrint LoadCardPrint(const QObject *root, const QString &fileName);
