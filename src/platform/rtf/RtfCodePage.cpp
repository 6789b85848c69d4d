// SPDX-License-Identifier: MIT
#include "platform/rtf/RtfCodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace Rtf {

// Windows-1252 is Latin-1 except for 0x80 to 0x9F; its five unassigned
// bytes there read as the replacement character.
TCodePage windows1252()
{
    static constexpr char16_t high[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,
    };
    TCodePage page{};
    for (int i = 0; i < 128; ++i)
        page[i] = i < 32 ? high[i] : char16_t(0x80 + i);
    return page;
}

// Other single-byte code pages come from the platform's converters where
// it has them; a page it does not know reads as Windows-1252.
TCodePage codePage(int number)
{
    if (number != 1252) {
        QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(number)).constData(),
                               QStringConverter::Flag::Stateless);
        if (decoder.isValid()) {
            TCodePage page{};
            for (int i = 0; i < 128; ++i) {
                const char byte = char(0x80 + i);
                const QString decoded = decoder.decode(QByteArrayView(&byte, 1));
                page[i] = decoded.size() == 1 ? decoded.at(0).unicode() : char16_t(0xFFFD);
            }
            return page;
        }
    }
    return windows1252();
}

} // namespace Rtf
