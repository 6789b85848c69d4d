// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

class QString;

// A page description that cannot be built: names what is wrong and where.
class EPageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    // Control characters of the message are shown as \xNN: the message
    // quotes names from the page, and a NUL among them would end what()
    // before the reason.
    explicit EPageError(const QString &message);
};
