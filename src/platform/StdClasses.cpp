// SPDX-License-Identifier: MIT
#include "platform/StdClasses.h"

#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/CustomControl.h"
#include "platform/Edit.h"
#include "platform/Event.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/MainMenu.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/page/PageReader.h"
#include "platform/StatusBar.h"

void RegisterStdClasses()
{
    // Registers each standard control class with the page reader, so that a page description can
    // create it by class name.
    TPageReader::RegisterClass<TLabel>();
    TPageReader::RegisterClass<TEdit>();
    TPageReader::RegisterClass<TComboBox>();
    TPageReader::RegisterClass<TMainMenu>();
    TPageReader::RegisterClass<TMenuItem>();
    TPageReader::RegisterClass<TButton>();
    TPageReader::RegisterClass<TMemo>();
    TPageReader::RegisterClass<TStatusBar>();
    // The event types are registered in the same call, so one call before any page is read makes
    // both the controls and their events known.
    RegisterEventType<TNotifyEvent>();
    RegisterEventType<TCloseEvent>();
    RegisterEventType<TMouseEvent>();
    RegisterEventType<TMouseMoveEvent>();
}
