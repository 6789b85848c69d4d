// SPDX-License-Identifier: MIT
#pragma once

#include "CreateMainForm.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/PopupForm.h"
#include "platform/MainMenu.h"
#include "platform/MenuItem.h"
#include "platform/Messages.h"
#include "platform/Mouse.h"
#include "platform/WindowSystem.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// Waits until the window is the active one. QTest's own QTRY macros would
// end a GoogleTest case silently instead of failing it.
inline bool becomesActive(const QWidget *window)
{
    return QTest::qWaitFor([window] { return ActiveWindow() == window; }, 5000);
}

// The real page, shown, with the cursor where each test puts it.
class Hover : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
        QCoreApplication::processEvents();
        image = form->findChild<TBoardImage *>(QStringLiteral("BoardImage1"));
        ASSERT_NE(image, nullptr);
        park();
    }

    void TearDown() override { Mouse::SetCursorPosOverride(std::nullopt); }

    TBoardHighlight *marker(const char *name) const { return form->findChild<TBoardHighlight *>(QLatin1String(name)); }

    // The cursor over the photograph, away from every circle and popup.
    void park() { Mouse::SetCursorPosOverride(image->mapToGlobal(QPoint(200, 150))); }

    // The cursor just inside the popup's top left corner.
    void over(const TPopupForm *p) { Mouse::SetCursorPosOverride(ScreenTopLeft(p) + QPoint(5, 5)); }

    void enter(TBoardHighlight *m) { SendMessage(m, Messages::CM_MOUSEENTER, 0, 0); }
    void leave(TBoardHighlight *m) { SendMessage(m, Messages::CM_MOUSELEAVE, 0, 0); }

    TMenuItem *entry(const QString &category, const QString &caption) const
    {
        TMainMenu *menu = form->Menu();
        for (int i = 0; i < menu->Count(); ++i) {
            if (menu->Items(i)->Caption() != category)
                continue;
            for (int j = 0; j < menu->Items(i)->Count(); ++j) {
                if (menu->Items(i)->Items(j)->Caption() == caption)
                    return menu->Items(i)->Items(j);
            }
        }
        return nullptr;
    }

    // Every popup window there is, shown or hidden.
    QList<TPopupForm *> popups() const
    {
        QList<TPopupForm *> all;
        for (TForm *w : Forms()) {
            if (auto *p = qobject_cast<TPopupForm *>(w); p && p->FOwnerHighlight && p->FOwnerHighlight->window() == form.get())
                all.append(p);
        }
        return all;
    }

    std::unique_ptr<TMainForm> form;
    TBoardImage *image = nullptr;
};
