// SPDX-License-Identifier: MIT
#include "JumperSheet/JumperSheetBlocks.h"

#include "SetupCtrls/TwoJumper.h"
#include "platform/Component.h"
#include "platform/Edit.h"
#include "platform/page/ListFile.h"
#include "platform/page/PageReader.h"

#include <QRegularExpression>

namespace {

// Captures the designator, then the optional quoted print, then the optional " numbered": for `JP3
// "FILTER 0" numbered` it yields "JP3", "FILTER 0" and a match for the third group.
const QRegularExpression &blockHead()
{
    static const QRegularExpression head(QStringLiteral(R"re(^(\S+)(?:\s+"([^"]*)")?(\s+numbered)?$)re"));
    return head;
}

// Captures the words before the last comma and a count of one to five digits: "Base address, 8
// ports" yields "Base address" and "8"; "1 port" is accepted too.
const QRegularExpression &addressBody()
{
    static const QRegularExpression body(QStringLiteral(R"(^(.+),\s*(\d{1,5})\s+ports?$)"));
    return body;
}

} // namespace

TCardPrint ReadCardPrint(const QObject *root, const QString &text, const QString &sourceName)
{
    TCardPrint print;
    for (const TListLine &item : ReadListLines(text, sourceName)) {
        const QString &line = item.Text;
        const auto fail = [&](const QString &why) { FailListLine(sourceName, item, why); };
        // The first '=' outside the quoted print ("ON=0" is print).
        qsizetype equals = -1;
        bool quoted = false;
        // Each '"' flips the quoted state, so "ON=0" inside the print is passed over and the scan
        // stops at the first unquoted '='.
        for (qsizetype k = 0; k < line.size() && equals < 0; ++k) {
            if (line[k] == u'"')
                quoted = !quoted;
            else if (line[k] == u'=' && !quoted)
                equals = k;
        }
        if (equals < 0)
            fail(QStringLiteral("expected 'Block = Jumpers' or 'Edit = Words, N ports', found '%1'").arg(line));
        const QString left = line.left(equals).trimmed();
        const QString right = line.mid(equals + 1).trimmed();

        // The right side is tried as an address first; only a line whose right side does not end
        // in ", N ports" is read as a block.
        if (const QRegularExpressionMatch address = addressBody().match(right); address.hasMatch()) {
            const auto *edit = qobject_cast<const TEdit *>(FindComponent(root, left));
            if (!edit)
                fail(QStringLiteral("no edit box named '%1'").arg(left));
            const int ports = address.captured(2).toInt();
            // Catches counts written as zero, such as "0 ports" or "000 ports".
            if (ports < 1)
                fail(QStringLiteral("'%1' takes no ports").arg(left));
            print.Addresses.append({edit, address.captured(1).trimmed(), ports});
            continue;
        }
        const QRegularExpressionMatch head = blockHead().match(left);
        if (!head.hasMatch())
            fail(QStringLiteral("expected 'Designator \"Print\" numbered', found '%1'").arg(left));
        TCardBlock block{head.captured(1), head.captured(2), head.hasCaptured(3), {}};
        // Names are taken in their written order, which is the order from position 1 on; runs of
        // spaces are skipped.
        for (const QString &name : right.split(u' ', Qt::SkipEmptyParts)) {
            const auto *jumper = qobject_cast<const TTwoJumper *>(FindComponent(root, name));
            if (!jumper)
                fail(QStringLiteral("no jumper named '%1'").arg(name));
            // A jumper may stand in one block only, so each name is checked against every earlier
            // block and against the block being built.
            for (const TCardBlock &other : std::as_const(print.Blocks))
                if (other.Jumpers.contains(jumper))
                    fail(QStringLiteral("'%1' is already in %2").arg(name, other.Designator));
            if (block.Jumpers.contains(jumper))
                fail(QStringLiteral("'%1' is named twice").arg(name));
            block.Jumpers.append(jumper);
        }
        if (block.Jumpers.isEmpty())
            fail(QStringLiteral("%1 holds no jumpers").arg(block.Designator));
        print.Blocks.append(block);
    }
    return print;
}

TCardPrint LoadCardPrint(const QObject *root, const QString &fileName)
{
    // The file's bytes are read as UTF-8, and its name becomes the source named in any failure.
    return ReadCardPrint(root, QString::fromUtf8(TPageReader::ReadFile(fileName, QStringLiteral("card print list"))),
                         fileName);
}
