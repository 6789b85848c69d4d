// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Form.h"

class TButton;
class TLabel;
class TRichEdit;

// "How to use this program": the colours of the circles explained, and the
// Start button that hides the window and begins the tour.
class THelpForm : public TForm
{
    Q_OBJECT

public:
    explicit THelpForm(QWidget *owner = nullptr);

    TRichEdit *HelpRich = nullptr;
    TLabel *HelpLabel = nullptr;
    TButton *CloseButton = nullptr; // never made
    TButton *StartButton = nullptr;

    void StartButtonClick(QObject *Sender);
};
