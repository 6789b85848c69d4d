// SPDX-License-Identifier: MIT
#pragma once

#include "JumperSheet/JumperSheet.h"
#include "platform/Form.h"

#include <array>
#include <cstdint>

class TComboBox;
class TSetupSupporter;
class TEdit;
class TLabel;
class TTwoJumper;

// The QX-7720's setup page: built from its page description; the handlers
// below keep the jumper models and the address and IRQ controls in step.
class TMainForm : public TForm
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // The address bits the card's jumpers decode, A3 to A9: the addresses
    // they set run from 0 to 3F8 in steps of 8.
    static constexpr std::uint32_t AddressMask = 0x3F8;

    // S without its leading zeros; only zeros give the empty text.
    static QString StripLeadingZeros(const QString &S);

    // The IRQ jumpers in rising IRQ order: entry i has the Tag i + 1, the
    // index of its item in the IRQ list.
    std::array<TTwoJumper *, 11> IRQJumpers{};

    // The page's settings as the jumper sheet shows them, with the blocks
    // named as the card's print names them.
    TJumperSheet JumperSheet() const;

public slots:
    void FormCreate(QObject *Sender);
    void Exit2Click(QObject *Sender);
    void SaveJumperSheet1Click(QObject *Sender);
    void PrintJumperSheet1Click(QObject *Sender);
    void Howtousethisprogram1Click(QObject *Sender);
    void TechnicalSupport1Click(QObject *Sender);
    void BaseEditChange(QObject *Sender);
    void BaseJumperClick(QObject *Sender);
    void IRQPanelEnter(QObject *Sender);
    void IRQComboChange(QObject *Sender);
    void IRQJumperClick(QObject *Sender);

private:
    template <class T>
    T *component(const char *name) const;

    TEdit *BaseEdit;
    TLabel *BaseLabelFeedback;
    std::array<TTwoJumper *, 7> BaseJumpers; // A3 to A9
    TComboBox *IRQCombo;
    TSetupSupporter *SetSup;
    // Where the last sheet was saved, or was to be saved; empty at first.
    QString FSheetFolder;
};

// The program's one main window, stored by the application's CreateForm
// before FormCreate runs.
extern TMainForm *MainForm;
