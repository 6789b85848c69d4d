// Feeds arbitrary text to the page reader: every input must either load or
// fail with EPageError; anything else (a crash, another exception, a hang,
// a leak) is a fault.
#include "SetupCtrls/Register.h"
#include "platform/Application.h"
#include "platform/PageReader.h"
#include "template/PageHandlers.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Stands in for the page's form class under its name.
class TMainForm : public TPageHandlers
{
    Q_OBJECT
};

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to argc for the application's lifetime.
    static int appArgc = 1;
    static TApplication app(appArgc, *argv);
    (void)argc;
    RegisterSetupCtrls();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TMainForm form;
    try {
        TPageReader::LoadFromText(&form, QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)),
                                  QStringLiteral("fuzz.page"), QStringLiteral(":/template"));
    } catch (const EPageError &) {
    }
    return 0;
}

#include "PageReaderFuzz.moc"
