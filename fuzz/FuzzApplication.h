// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Application.h"

#include <QByteArray>

// The application object every harness needs before its first input, on
// the offscreen platform; called from LLVMFuzzerInitialize.
inline void StartFuzzApplication(char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps a reference to argc for the application's lifetime.
    static int argc = 1;
    static TApplication app(argc, argv);
}
