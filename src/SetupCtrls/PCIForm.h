// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Form.h"

class TButton;
class TMemo;

// The list of the installed cards with a Close button.
class TPCIForm : public TForm
{
    Q_OBJECT

public:
    // A window built in code starts at the size of a new window, 320 × 240,
    // which places its Close button before it is fitted.
    explicit TPCIForm(QWidget *owner = nullptr) : TForm(owner)
    {
        setWidth(320);
        setHeight(240);
    }

    TMemo *PCIMemo = nullptr;
    TButton *CloseButton = nullptr;
};
