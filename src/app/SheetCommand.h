// SPDX-License-Identifier: MIT
// The jumper sheet made from the command line: the card's page built
// without a window, set through its own handlers as a person sets it, then
// saved or printed as the window's commands do.
#pragma once

#include <stdexcept>

class TMainForm;
struct TCommandLine;

// A setting the page cannot take, or a file or printer that cannot be had:
// one line that names the value and what would be valid.
class ECommandLineValue : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Sets the command line's base address, IRQ and filters on the page through
// the handlers its controls call; settings not given keep the page's state.
// Throws ECommandLineValue before changing anything when a value is invalid.
void SetPageFromCommandLine(TMainForm *form, const TCommandLine &line);

// Runs --sheet or --print on an application of its own without a display:
// 0 when done; 2, with one line on standard error, for a value, file or
// printer that cannot be had; 1 when the printer refused the job.
int RunSheetCommand(const TCommandLine &line, const char *program);
