// SPDX-License-Identifier: MIT
#include "platform/PrintSystem.h"

#include <QLibrary>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// The few parts of libcups asked here, as its stable interface
// (libcups.so.2) lays them out. The library is loaded only when printing,
// when Qt's own print plugin has loaded it already: the program does not
// carry it, nor what it links, into every start.
struct TCupsOption
{
    char *Name;
    char *Value;
};

struct TCupsDest
{
    char *Name;
    char *Instance;
    int IsDefault;
    int NumOptions;
    TCupsOption *Options;
};

// Successful statuses run up to 0xFF; redirections and errors lie above.
constexpr int LastSuccessfulStatus = 0xFF;

class TCups
{
public:
    TCups() : FLibrary(QStringLiteral("cups"), 2)
    {
        if (!FLibrary.load())
            return;
        GetNamedDest = reinterpret_cast<decltype(GetNamedDest)>(FLibrary.resolve("cupsGetNamedDest"));
        GetOption = reinterpret_cast<decltype(GetOption)>(FLibrary.resolve("cupsGetOption"));
        FreeDests = reinterpret_cast<decltype(FreeDests)>(FLibrary.resolve("cupsFreeDests"));
        LastError = reinterpret_cast<decltype(LastError)>(FLibrary.resolve("cupsLastError"));
        LastErrorString = reinterpret_cast<decltype(LastErrorString)>(FLibrary.resolve("cupsLastErrorString"));
        NewRequest = reinterpret_cast<decltype(NewRequest)>(FLibrary.resolve("ippNewRequest"));
        AddString = reinterpret_cast<decltype(AddString)>(FLibrary.resolve("ippAddString"));
        DoRequest = reinterpret_cast<decltype(DoRequest)>(FLibrary.resolve("cupsDoRequest"));
        FindAttribute = reinterpret_cast<decltype(FindAttribute)>(FLibrary.resolve("ippFindAttribute"));
        GetString = reinterpret_cast<decltype(GetString)>(FLibrary.resolve("ippGetString"));
        Delete = reinterpret_cast<decltype(Delete)>(FLibrary.resolve("ippDelete"));
    }

    bool Usable() const { return GetNamedDest && GetOption && FreeDests && LastError && LastErrorString; }
    bool CanAsk() const { return NewRequest && AddString && DoRequest && FindAttribute && GetString && Delete; }

    TCupsDest *(*GetNamedDest)(void *http, const char *name, const char *instance) = nullptr;
    const char *(*GetOption)(const char *name, int numOptions, TCupsOption *options) = nullptr;
    void (*FreeDests)(int numDests, TCupsDest *dests) = nullptr;
    int (*LastError)() = nullptr;
    const char *(*LastErrorString)() = nullptr;
    // An IPP request, for what a destination leaves out.
    void *(*NewRequest)(int operation) = nullptr;
    void *(*AddString)(void *ipp, int group, int valueTag, const char *name, const char *language,
                       const char *value) = nullptr;
    void *(*DoRequest)(void *http, void *request, const char *resource) = nullptr;
    void *(*FindAttribute)(void *ipp, const char *name, int valueTag) = nullptr;
    const char *(*GetString)(void *attribute, int element, const char **language) = nullptr;
    void (*Delete)(void *ipp) = nullptr;

private:
    QLibrary FLibrary;
};

const TCups &cups()
{
    static const TCups library;
    return library;
}

// IPP's numbers for the one request asked here.
constexpr int GetPrinterAttributes = 0x000B;
constexpr int OperationGroup = 0x01;
constexpr int TextTag = 0x41, UriTag = 0x45;

// The words the print service gives for a printer's state ("paper jam in
// tray 2"), which a destination's options leave out; empty when it has none.
QString stateMessage(const TCups &library, const QString &uri)
{
    if (!library.CanAsk() || uri.isEmpty())
        return QString();
    void *request = library.NewRequest(GetPrinterAttributes);
    library.AddString(request, OperationGroup, UriTag, "printer-uri", nullptr, uri.toUtf8().constData());
    // The request is the library's from here on, answered or not.
    void *response = library.DoRequest(nullptr, request, "/");
    if (!response)
        return QString();
    QString message;
    if (void *attribute = library.FindAttribute(response, "printer-state-message", TextTag))
        message = QString::fromUtf8(library.GetString(attribute, 0, nullptr)).trimmed();
    library.Delete(response);
    return message;
}

QString lastErrorOf(const TCups &library)
{
    if (library.LastError() <= LastSuccessfulStatus)
        return QString();
    const char *text = library.LastErrorString();
    return text && *text ? QString::fromUtf8(text) : QStringLiteral("the print service refused the request");
}

} // namespace

bool ExecPrintDialog(QWidget *parent, QPrinter &printer, const QString &caption)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(caption);
    // Above the popups, which stay on top.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    // One page: there is nothing to choose a range from.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

QStringList PrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

QString PrinterRefusal(const QString &printerName)
{
    const TCups &library = cups();
    if (!library.Usable())
        return QString();
    TCupsDest *dest = library.GetNamedDest(nullptr, printerName.toLocal8Bit().constData(), nullptr);
    if (!dest) {
        const QString error = lastErrorOf(library);
        return error.isEmpty() ? QStringLiteral("there is no such printer") : error;
    }
    const auto option = [&](const char *name) {
        return QString::fromUtf8(library.GetOption(name, dest->NumOptions, dest->Options));
    };
    // printer-state 5 is "stopped": a queue that holds its jobs unprinted.
    QString refusal;
    if (option("printer-state") == QLatin1String("5"))
        refusal = QStringLiteral("it is stopped");
    else if (option("printer-is-accepting-jobs") == QLatin1String("false"))
        refusal = QStringLiteral("it is not accepting jobs");
    if (!refusal.isEmpty()) {
        QString why = stateMessage(library, option("printer-uri-supported"));
        if (why.isEmpty() && option("printer-state-reasons") != QLatin1String("none"))
            why = option("printer-state-reasons");
        if (!why.isEmpty())
            refusal += QStringLiteral(": ") + why;
    }
    library.FreeDests(1, dest);
    return refusal;
}

QString LastPrintRequestRefusal()
{
    const TCups &library = cups();
    return library.Usable() ? lastErrorOf(library) : QString();
}
