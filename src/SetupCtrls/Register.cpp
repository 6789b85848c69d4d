// SPDX-License-Identifier: MIT
#include "SetupCtrls/Register.h"

#include "SetupCtrls/Accessible.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/TwoJumper.h"
#include "platform/page/PageReader.h"
#include "platform/StdClasses.h"

// Registers the standard classes, then the five setup components by class so that pages can name
// them, then the two event types, and installs accessibility for the setup controls last.
void RegisterSetupCtrls()
{
    RegisterStdClasses();
    TPageReader::RegisterClass<TTwoJumper>();
    TPageReader::RegisterClass<TRadioPanel>();
    TPageReader::RegisterClass<TBoardImage>();
    TPageReader::RegisterClass<TBoardHighlight>();
    TPageReader::RegisterClass<TSetupSupporter>();
    RegisterEventType<TPCIEvent>();
    RegisterEventType<TCalibEvent>();
    InstallSetupCtrlsAccessibility();
}
