// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Form.h"

class TButton;
class TMemo;

// The maker's technical-support text with a Close button, whose click is
// its maker's to handle. Builds its own controls around the text.
class TTechForm : public TForm
{
    Q_OBJECT

public:
    TTechForm(QWidget *parent, const QString &supportText);

    TMemo *TechMemo = nullptr;
    TButton *CloseButton = nullptr;
};
