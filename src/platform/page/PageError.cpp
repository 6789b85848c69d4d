// SPDX-License-Identifier: MIT
#include "platform/page/PageError.h"

#include <QString>

namespace {

std::string shown(const QString &message)
{
    QString text;
    text.reserve(message.size());
    for (const QChar c : message) {
        // Only Cc characters are escaped, as two lower-case hex digits: a NUL becomes \x00 and a
        // tab \x09; format and other characters pass unchanged.
        if (c.category() == QChar::Other_Control)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text.toStdString();
}

} // namespace

EPageError::EPageError(const QString &message) : std::runtime_error(shown(message)) {}
