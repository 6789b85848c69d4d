// SPDX-License-Identifier: MIT
#include "platform/Convert.h"

namespace {

[[noreturn]] void invalid(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

std::int32_t StrToInt(const QString &text)
{
    // A "$" prefix selects hex; a lone "$" is rejected, while any number of leading zeros is
    // accepted.
    if (text.startsWith(u'$')) {
        if (text.size() < 2)
            invalid(text);
        std::uint64_t value = 0;
        for (qsizetype i = 1; i < text.size(); ++i) {
            const int digit = hexDigit(text[i]);
            if (digit < 0)
                invalid(text);
            value = value * 16 + std::uint64_t(digit);
            // Checking after every digit keeps the 64-bit sum from ever overflowing, however long
            // the text.
            if (value > 0xFFFFFFFFu)
                invalid(text);
        }
        // The unsigned value is reinterpreted as two's complement, so "$FFFFFFFF" gives -1 and
        // "$80000000" gives INT32_MIN.
        return std::int32_t(std::uint32_t(value));
    }
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        i = 1;
    // An empty text or a lone sign has no digits and is rejected.
    if (i >= text.size())
        invalid(text);
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            invalid(text);
        value = value * 10 + (text[i].unicode() - u'0');
        // One past INT32_MAX is allowed here so that "-2147483648" can be read; the unsigned
        // "2147483648" is then rejected after the sign is applied.
        if (value > std::int64_t(INT32_MAX) + 1)
            invalid(text);
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        invalid(text);
    return std::int32_t(value);
}

QString IntToHex(std::uint32_t value)
{
    return QString::number(value, 16).toUpper();
}
