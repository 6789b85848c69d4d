// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Application.h"
#include "template/MainForm.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// The main window as the program creates it: built from its page, stored in
// MainForm, then FormCreate run. The test owns it from then on.
inline std::unique_ptr<TMainForm> CreateMainForm()
{
    TApplication::Instance()->CreateForm(MainForm);
    return std::unique_ptr<TMainForm>(MainForm);
}

// The same, shown as the program shows it and exposed on the screen. Call
// it through ASSERT_NO_FATAL_FAILURE: a window never exposed ends the test.
inline void ShowMainForm(std::unique_ptr<TMainForm> &form)
{
    form = CreateMainForm();
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
}
