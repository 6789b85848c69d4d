// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Form.h"

class TButton;
class TMemo;

// The maker's technical-support text with a Close button.
class TTechForm : public TForm
{
    Q_OBJECT

public:
    explicit TTechForm(QWidget *owner = nullptr) : TForm(owner) {}

    TMemo *TechMemo = nullptr;
    TButton *CloseButton = nullptr;
};
