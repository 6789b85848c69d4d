#pragma once

#include "platform/Application.h"
#include "template/MainForm.h"

#include <memory>

// The main window as the program creates it: built from its page, stored in
// MainForm, then FormCreate run. The test owns it from then on.
inline std::unique_ptr<TMainForm> CreateMainForm()
{
    TApplication::Instance()->CreateForm(MainForm);
    return std::unique_ptr<TMainForm>(MainForm);
}
