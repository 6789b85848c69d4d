// SPDX-License-Identifier: MIT
#include "app/SheetCommand.h"

#include "JumperSheet/JumperSheet.h"
#include "JumperSheet/JumperSheetPrint.h"
#include "SetupCtrls/Accessible.h"
#include "SetupCtrls/TwoJumper.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "platform/Application.h"
#include "platform/ComboBox.h"
#include "platform/Convert.h"
#include "platform/Edit.h"
#include "template/MainForm.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

// Every rejected value ends here. RunSheetCommand turns the exception into a message and status 2.
[[noreturn]] void invalid(const QString &text)
{
    throw ECommandLineValue(text.toStdString());
}

template <class T>
T *control(TMainForm *form, const char *name)
{
    // Controls are found by object name, so renaming one on the page makes the command report it
    // as missing instead of crashing.
    auto *found = form->findChild<T *>(QLatin1String(name));
    if (!found)
        invalid(QStringLiteral("the page has no %1").arg(QLatin1String(name)));
    return found;
}

// "2A0", "2a0h" or "0x2A0", as engineers write an address.
std::optional<quint64> readAddress(QString text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text.remove(0, 2);
    else if (text.endsWith(u'h', Qt::CaseInsensitive))
        text.chop(1);
    // At most 16 hex digits, so the value fits in 64 bits before toULongLong converts it.
    static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]{1,16}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

// The address the edit box is to hold: one the jumpers set exactly.
QString settableAddress(const QString &given)
{
    constexpr quint64 mask = TMainForm::AddressMask;
    // The lowest set bit of the mask. For a mask of 3F8 it is 8, so 2A4 has bit 4 outside the mask
    // and is refused with 2A0 and 2A8 offered, while 400 is above the mask and only 3F8 is
    // offered.
    constexpr quint64 step = mask & ~(mask - 1);
    const std::optional<quint64> value = readAddress(given);
    if (!value)
        invalid(QStringLiteral("--base %1: not a hexadecimal address; the jumpers set 0 to %2 in steps of %3")
                    .arg(given, IntToHex(std::uint32_t(mask)), IntToHex(std::uint32_t(step))));
    // Only an address with no bits outside the mask is returned, as the uppercase hex that
    // IntToHex gives.
    if ((*value & ~mask) == 0)
        return IntToHex(std::uint32_t(*value));
    QString nearest;
    if (*value > mask) {
        nearest = QStringLiteral("the nearest they can set is %1").arg(IntToHex(std::uint32_t(mask)));
    } else {
        const quint64 below = *value & mask;
        nearest = QStringLiteral("the nearest they can set are %1 and %2")
                      .arg(IntToHex(std::uint32_t(below)), IntToHex(std::uint32_t(below + step)));
    }
    invalid(QStringLiteral("--base %1: the jumpers cannot set this address; %2").arg(given, nearest));
}

// The list's item for "--irq N" or "--irq none", by the list's own texts.
int irqItem(const TComboBox *combo, const QString &given)
{
    static const QRegularExpression irqText(QStringLiteral("^IRQ (\\d+)$"));
    std::map<int, int> items;
    int none = -1;
    // Items whose text reads "IRQ n" map n to their index; the first item that does not is taken
    // as the no-IRQ entry. "none" is accepted only if such an item exists, and the error lists the
    // IRQs in ascending order.
    const QStringList texts = combo->Items();
    for (int i = 0; i < texts.size(); ++i) {
        if (const QRegularExpressionMatch m = irqText.match(texts[i]); m.hasMatch())
            items[m.captured(1).toInt()] = i;
        else if (none < 0)
            none = i;
    }
    if (given.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 && none >= 0)
        return none;
    bool number = false;
    const int irq = given.toInt(&number);
    if (number && items.count(irq))
        return items[irq];
    QStringList valid;
    for (const auto &[n, item] : items)
        valid << QString::number(n);
    invalid(QStringLiteral("--irq %1: the card has no jumper for that IRQ; it has %2, or none")
                .arg(given, valid.join(QLatin1String(", "))));
}

// The page's filter jumpers by number, as their names give it ("Filter 7").
std::map<int, TTwoJumper *> filterJumpers(TMainForm *form)
{
    static const QRegularExpression filterName(QStringLiteral("^Filter (\\d+)$"));
    std::map<int, TTwoJumper *> jumpers;
    // The number comes from the name JumperName gives each jumper; if two share a number, the
    // later one in findChildren order is kept.
    for (TTwoJumper *jumper : form->findChildren<TTwoJumper *>()) {
        if (const QRegularExpressionMatch m = filterName.match(JumperName(jumper)); m.hasMatch())
            jumpers[m.captured(1).toInt()] = jumper;
    }
    return jumpers;
}

// "0,5,20-23" or "none".
QSet<int> filterNumbers(const std::map<int, TTwoJumper *> &jumpers, const QString &given)
{
    // These only describe the valid range in error messages; with no filter jumpers they read "0
    // to -1".
    const int first = jumpers.empty() ? 0 : jumpers.begin()->first;
    const int last = jumpers.empty() ? -1 : jumpers.rbegin()->first;
    const QString valid = QStringLiteral("the card's filters are %1 to %2, given as a list such as 0,5,20-23 or none")
                              .arg(first)
                              .arg(last);
    QSet<int> numbers;
    // Both "none" and an empty value give an empty set, which switches every filter off.
    if (given.trimmed().compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 || given.trimmed().isEmpty())
        return numbers;
    // One number or a range, spaces allowed; nine digits keep toInt within int. An empty part, as
    // in "1,,2", fails here.
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d{1,9})\\s*(?:-\\s*(\\d{1,9})\\s*)?$"));
    for (const QString &part : given.split(u',')) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch())
            invalid(QStringLiteral("--filters %1: '%2' is no filter number; %3").arg(given, part.trimmed(), valid));
        const int from = m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
        // Only the two ends of a range must be existing filters. "0,5,20-23" gives {0, 5, 20, 21,
        // 22, 23}, and repeats merge in the set.
        for (int n : {from, to}) {
            if (!jumpers.count(n))
                invalid(QStringLiteral("--filters %1: there is no filter %2; %3").arg(given).arg(n).arg(valid));
        }
        if (to < from)
            invalid(QStringLiteral("--filters %1: %2-%3 runs backwards; %4").arg(given).arg(from).arg(to).arg(valid));
        for (int n = from; n <= to; ++n)
            numbers.insert(n);
    }
    return numbers;
}

void say(const QString &program, const QString &text)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(text));
}

// A script reads what the command says as its result: Qt's notes about the
// session it runs in (no XDG_RUNTIME_DIR, a missing font) are not passed
// on; its errors are.
void onlyQtErrors(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Debug, info and warning messages are dropped; critical and fatal ones go to Qt's default
    // output.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qt_message_output(type, context, message);
}

} // namespace

void SetPageFromCommandLine(TMainForm *form, const TCommandLine &line)
{
    // Every value is checked before the first is set.
    auto *edit = control<TEdit>(form, "BaseEdit");
    auto *combo = control<TComboBox>(form, "IRQCombo");
    const std::map<int, TTwoJumper *> filters = filterJumpers(form);
    // A bad value throws here, before any control has changed, so a refused command never leaves
    // the page half set.
    const QString address = line.Base ? settableAddress(*line.Base) : QString();
    const int irq = line.Irq ? irqItem(combo, *line.Irq) : -1;
    const QSet<int> on = line.Filters ? filterNumbers(filters, *line.Filters) : QSet<int>();

    // As a person sets them: the typed address raises the box's change
    // handler, the chosen item the list's, a clicked jumper its own click.
    if (line.Base)
        edit->setText(address);
    if (line.Irq) {
        // OnChange is called explicitly after the index is set, so the list's handler runs as it
        // does for a user's choice.
        combo->setItemIndex(irq);
        if (combo->OnChange)
            combo->OnChange(combo);
    }
    if (line.Filters) {
        // Once --filters is given, every filter jumper is set: listed ones closed, all others
        // open. Click toggles only the jumpers in the wrong state, and its radio rule and OnClick
        // run as for a real click.
        for (const auto &[n, jumper] : filters) {
            if (jumper->Closed() != on.contains(n))
                jumper->Click();
        }
    }
}

int RunSheetCommand(const TCommandLine &line, const char *program)
{
    const QString name = QFileInfo(QString::fromLocal8Bit(program)).fileName();
    // The page is built on a screen of its own in memory: no display is
    // needed, and whatever the user's platform options, none is opened.
    std::vector<QByteArray> storage{QByteArray(program), "-platform", "offscreen"};
    std::vector<char *> args;
    for (QByteArray &arg : storage)
        args.push_back(arg.data());
    args.push_back(nullptr);
    int argc = int(storage.size());
    // Installed before the application exists, so notes that Qt prints while starting are filtered
    // too.
    qInstallMessageHandler(onlyQtErrors);
    TApplication app(argc, args.data());
    NameApplication(app);
    try {
        app.CreateForm(MainForm);
    } catch (const std::exception &e) {
        say(name, QString::fromUtf8(e.what()));
        return 1;
    }
    // Status 2 means a value or the sheet file was refused; status 1 means the page could not be
    // built or the printer refused the job.
    try {
        SetPageFromCommandLine(MainForm, line);
        const TJumperSheet sheet = MainForm->JumperSheet();
        if (line.Action == TCommandLine::Print)
            PrintJumperSheet(sheet, line.Printer);
        else
            WriteJumperSheet(sheet, SheetFileName(line.SheetFile));
    } catch (const ECommandLineValue &e) {
        say(name, QString::fromUtf8(e.what()));
        return 2;
    } catch (const EPrintRefused &e) {
        say(name, QString::fromUtf8(e.what()));
        return 1;
    } catch (const ESheetError &e) {
        say(name, QString::fromUtf8(e.what()));
        return 2;
    }
    return 0;
}
