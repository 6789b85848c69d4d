// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Form.h"

class TButton;
class TLabel;
class TRichEdit;

// "How to use this program": the colours of the circles explained, and the
// Start button that hides the window and begins the tour. Builds its own
// controls around the help text it is given (rich text).
class THelpForm : public TForm
{
    Q_OBJECT

public:
    THelpForm(QWidget *parent, const QByteArray &helpText);

    TRichEdit *HelpRich = nullptr;
    TLabel *HelpLabel = nullptr;
    TButton *CloseButton = nullptr; // never made
    TButton *StartButton = nullptr;

    void StartButtonClick(QObject *Sender);
};
