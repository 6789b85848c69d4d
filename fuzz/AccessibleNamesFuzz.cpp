// SPDX-License-Identifier: MIT
// Feeds arbitrary text to the screen-reader names loader over the real
// page: every input must either load or fail with EPageError; anything
// else (a crash, another exception, a hang, a leak) is a fault.
#include "FuzzApplication.h"
#include "SetupCtrls/Register.h"
#include "platform/AccessibleNames.h"
#include "platform/page/PageReader.h"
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

namespace {

TMainForm *page;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    (void)argc;
    StartFuzzApplication(*argv);
    RegisterSetupCtrls();
    // One page for every input: the names only label its controls.
    static TMainForm form;
    TPageReader::Load(&form, QStringLiteral(":/template/MainForm.page"));
    page = &form;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        LoadAccessibleNamesFromText(page, QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)),
                                    QStringLiteral("fuzz.names"));
    } catch (const EPageError &) {
    }
    return 0;
}

#include "AccessibleNamesFuzz.moc"
