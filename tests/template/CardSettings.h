// SPDX-License-Identifier: MIT
#pragma once

#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "template/MainForm.h"

#include <QAbstractItemView>
#include <QTest>
#include <gtest/gtest.h>

// Shows the settings panels, as their popups would, without the popups.
inline void ShowSettingsPanels(TMainForm *form)
{
    for (const char *panel : {"BasePanel", "IRQPanel", "filterPanel"})
        form->findChild<TRadioPanel *>(QLatin1String(panel))->show();
}

// Base address 2A0, IRQ 7 and filters 0, 5 and 23, set as a person sets
// them on a shown page whose panels are shown too.
inline void SetTheCard(TMainForm *form)
{
    auto *edit = form->findChild<TEdit *>(QStringLiteral("BaseEdit"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("2A0"));
    auto *combo = form->findChild<TComboBox *>(QStringLiteral("IRQCombo"));
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    const QModelIndex index = view->model()->index(combo->findText(QStringLiteral("IRQ 7")), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    EXPECT_TRUE(QTest::qWaitFor([combo] { return combo->currentText() == QStringLiteral("IRQ 7"); }));
    // TwoJumper1, 6 and 13 sit over filter lines 0, 5 and 23.
    for (const char *name : {"TwoJumper1", "TwoJumper6", "TwoJumper13"})
        QTest::mouseClick(form->findChild<TTwoJumper *>(QLatin1String(name)), Qt::LeftButton);
}
