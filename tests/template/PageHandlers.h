// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Form.h"

// The page's handlers and none of their behaviour: a base for forms that
// stand in for the page's own, so that pages read into them get as far as
// binding their events.
class TPageHandlers : public TForm
{
    Q_OBJECT

public:
    using TForm::TForm;

public slots:
    void FormCreate(QObject *) {}
    void Exit2Click(QObject *) {}
    void SaveJumperSheet1Click(QObject *) {}
    void PrintJumperSheet1Click(QObject *) {}
    void Howtousethisprogram1Click(QObject *) {}
    void TechnicalSupport1Click(QObject *) {}
    void BaseEditChange(QObject *) {}
    void BaseJumperClick(QObject *) {}
    void IRQPanelEnter(QObject *) {}
    void IRQComboChange(QObject *) {}
    void IRQJumperClick(QObject *) {}
};
