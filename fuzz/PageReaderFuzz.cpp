// SPDX-License-Identifier: MIT
// Feeds arbitrary text to the page reader, once as text and once as a file
// beside a copy of the photograph, so that the file's size limit, its line
// ends and the data files it names are reached too: every input must
// either load or fail with EPageError; anything else (a crash, another
// exception, a hang, a leak) is a fault.
#include "FuzzApplication.h"
#include "SetupCtrls/Register.h"
#include "platform/page/PageReader.h"
#include "template/PageHandlers.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Stands in for the page's form class under its name.
class TMainForm : public TPageHandlers
{
    Q_OBJECT
};

namespace {

QTemporaryDir *pageDir;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    (void)argc;
    StartFuzzApplication(*argv);
    RegisterSetupCtrls();
    // The photograph beside the page, and a link beside it that leads out
    // of the folder, which the reader must not follow.
    static QTemporaryDir dir;
    static QTemporaryDir outside;
    if (!dir.isValid() || !outside.isValid() || !QFile::copy(QStringLiteral(":/template/QX7720.jpg"), dir.filePath(QStringLiteral("QX7720.jpg")))
        || !QFile::copy(QStringLiteral(":/template/QX7720.jpg"), outside.filePath(QStringLiteral("QX7720.jpg")))
        || !QFile::link(outside.filePath(QStringLiteral("QX7720.jpg")), dir.filePath(QStringLiteral("link.jpg"))))
        std::abort();
    pageDir = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        TMainForm form;
        try {
            TPageReader::LoadFromText(&form, QString::fromUtf8(bytes), QStringLiteral("fuzz.page"), QStringLiteral(":/template"));
        } catch (const EPageError &) {
        }
    }
    const QString fileName = pageDir->filePath(QStringLiteral("fuzz.page"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    TMainForm form;
    try {
        TPageReader::Load(&form, fileName);
    } catch (const EPageError &) {
    }
    return 0;
}

#include "PageReaderFuzz.moc"
