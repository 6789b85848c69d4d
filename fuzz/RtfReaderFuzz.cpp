// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the RTF reader: every input must load without an
// exception, and the document may never hold more characters than the input
// had bytes (each character shown is read from at least one); anything else
// (a crash, a hang, a leak, runaway growth) is a fault.
#include "FuzzApplication.h"
#include "platform/rtf/RtfReader.h"

#include <QByteArray>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    (void)argc;
    StartFuzzApplication(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTextDocument document;
    TRtfReader::Load(document, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (std::size_t(document.characterCount()) > size + 1)
        std::abort();
    return 0;
}
