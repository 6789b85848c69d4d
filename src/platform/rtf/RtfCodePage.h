// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace Rtf {

// Bytes 0x80 to 0xFF of a code page.
using TCodePage = std::array<char16_t, 128>;

// Windows-1252, the code page of \ansi and of documents that name none.
TCodePage windows1252();
// The code page of \ansicpgN.
TCodePage codePage(int number);

} // namespace Rtf
