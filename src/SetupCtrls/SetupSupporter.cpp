// SPDX-License-Identifier: MIT
#include "SetupCtrls/SetupSupporter.h"

#include "LLZEPDRV/LLZEPDRV.h"
#include "SetupCtrls/HelpForm.h"
#include "SetupCtrls/PCIForm.h"
#include "SetupCtrls/TechForm.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/MainMenu.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/RichEdit.h"
#include "platform/Screen.h"


#include <cmath>

namespace {
constexpr unsigned StartupTimer = 1;
constexpr int TimerPeriod = 100;

// Owned by owner under the given name, as a page would have made it.
template <class T>
T *make(QObject *owner, QWidget *parent, const char *name)
{
    auto *component = new T(parent);
    SetOwner(component, owner);
    SetComponentName(component, QLatin1String(name));
    return component;
}
} // namespace

TSetupSupporter::TSetupSupporter(QObject *AOwner)
    : QObject(AOwner), FWindowHandle(std::make_unique<THiddenWindow>([this](TMessageEvent &m) { WndProc(m); }))
{
}

TSetupSupporter::~TSetupSupporter()
{
    FCalibrating = false;
    Guard([this] { UpdateTimer(); });
    FWindowHandle.reset();
}

void TSetupSupporter::SetOnBeginCalib(const TNotifyEvent &Value)
{
    FOnBeginCalib = Value;
    UpdateTimer();
}

void TSetupSupporter::SetCalibrating(bool Value)
{
    if (FCalibrating == Value)
        return;
    FCalibrating = Value;
    UpdateTimer();
}

bool TSetupSupporter::TimerRunning() const
{
    return FWindowHandle && FWindowHandle->TimerRunning(StartupTimer);
}

void TSetupSupporter::StartupIdle(QObject *Sender, bool &)
{
    if (auto *app = qobject_cast<TApplication *>(Sender))
        app->OnIdle = nullptr;
    BuildWindows();
}

// Each application restarts the period: the next tick comes 100 ms after
// the last change.
void TSetupSupporter::UpdateTimer()
{
    FWindowHandle->KillTimer(StartupTimer);
    if ((FCalibrating || FStartupPending) && !FAwaitingReport && !FWindowHandle->SetTimer(StartupTimer, TimerPeriod))
        throw EOutOfResources("Not enough timers available");
}

void TSetupSupporter::WndProc(TMessageEvent &Message)
{
    if (Message.Msg == Messages::WM_TIMER && !Guard([this] { TimerTick(); }))
        AwaitReport();
}

// The report of a failed tick opens later, from the event loop, and its box
// runs a loop of its own: a timer still running there would start a pass
// that fails again and opens a box over the box. So the timer waits until
// the report is closed.
void TSetupSupporter::AwaitReport()
{
    auto *app = TApplication::Instance();
    if (FAwaitingReport || !app || !app->Reporting())
        return;
    FAwaitingReport = true;
    FWindowHandle->KillTimer(StartupTimer);
    connect(
        app, &TApplication::reportsClosed, this,
        [this] {
            FAwaitingReport = false;
            Guard([this] { UpdateTimer(); });
        },
        Qt::SingleShotConnection);
}

void TSetupSupporter::TimerTick()
{
    if (FStartupPending) {
        if (FHelpForm)
            FHelpForm->BringToFront();
        FStartupPending = false;
        UpdateTimer();
        return;
    }
    CalibrationPass();
}

QWidget *TSetupSupporter::mainWindow() const
{
    auto *app = TApplication::Instance();
    return app ? app->MainForm() : nullptr;
}

void TSetupSupporter::CloseButtonClick(QObject *Sender)
{
    auto *control = qobject_cast<QWidget *>(Sender);
    if (!control)
        throw std::runtime_error("Invalid class typecast");
    control->window()->hide();
}

bool TSetupSupporter::BuildCardList(TForm *main)
{
    const QString card = CardName();

    // The menu entry, above the File menu's entries.
    if (TMainMenu *menu = main->Menu()) {
        for (int i = 0; i < menu->Count(); ++i) {
            TMenuItem *file = menu->Items(i);
            if (file->Caption() != QLatin1String("&File"))
                continue;
            auto *entry = new TMenuItem(file);
            SetOwner(entry, file);
            SetComponentName(entry, QStringLiteral("DisplayPCI"));
            entry->setCaption(QStringLiteral("Display ") + card + QStringLiteral(" Cards Installed"));
            entry->OnClick = TNotifyEvent(this, &TSetupSupporter::DisplayPCIClick);
            file->Insert(0, entry);
            break;
        }
    }

    // The window opens at once, at a new window's size, and is fitted once
    // its contents are there.
    auto *pci = make<TPCIForm>(main, main, "PCIForm");
    FPCIForm = pci;
    pci->setCaption(card + QStringLiteral(" Cards installed"));
    pci->setFormStyle(Vcl::fsStayOnTop);
    pci->setPosition(Vcl::poDefaultPosOnly);
    pci->Show();
    pci->PCIMemo = make<TMemo>(pci, pci->ClientArea(), "PCIMemo");
    pci->PCIMemo->SetBounds(8, 8, 305, 89);
    pci->PCIMemo->setFont(QFont(QStringLiteral("Tahoma"), 10, QFont::Bold));
    pci->PCIMemo->setReadOnly(true);
    pci->PCIMemo->setScrollBars(Vcl::ssVertical);
    pci->PCIMemo->show();
    pci->CloseButton = make<TButton>(pci, pci->ClientArea(), "CloseButton");
    pci->CloseButton->setLeft((pci->Width() - 73) / 2);
    PlaceDialogButton(pci->CloseButton, 73);
    pci->CloseButton->setCaption(QStringLiteral("Close"));
    pci->CloseButton->OnClick = TNotifyEvent(this, &TSetupSupporter::CloseButtonClick);
    pci->CloseButton->show();
    SetFirstInTabOrder(pci->CloseButton);
    FitToContents(pci);
    pci->PCIMemo->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    pci->CloseButton->setAnchors(Vcl::akBottom);

    // The driver gives the count, the page a text per card. GetNumCards
    // alone serves, whatever else the library lacks.
    LLZEPDRV::LoadDriverLibrary();
    if (!LLZEPDRV::GetNumCards) {
        // No count can be had: say why rather than call a missing entry.
        const bool incomplete = LLZEPDRV::DriverState() == LLZEPDRV::dsIncomplete;
        pci->PCIMemo->setText(QStringLiteral("The driver library ") + QString::fromLatin1(LLZEPDRV::DriverLibraryName())
                              + (incomplete ? QStringLiteral(" is incomplete") : QStringLiteral(" was not found"))
                              + QStringLiteral(", so the installed cards cannot be listed. ")
                              + (incomplete ? QStringLiteral("Reinstall") : QStringLiteral("Install"))
                              + QStringLiteral(" the ") + card + QStringLiteral(" driver."));
        return false;
    }
    QStringList lines;
    const std::int32_t count = LLZEPDRV::GetNumCards();
    for (std::int32_t index = 0; index < count; ++index) {
        const QString text = OnGetCardString(this, int(index));
        if (!text.isEmpty())
            lines << text;
    }
    if (lines.isEmpty()) {
        pci->PCIMemo->setText(QStringLiteral("No Card Found"));
        return false;
    }
    pci->PCIMemo->setLines(lines);
    return true;
}

void TSetupSupporter::DisplayPCIClick(QObject *)
{
    if (FPCIForm)
        FPCIForm->BringToFront();
}

void TSetupSupporter::BuildWindows()
{
    if (IsDesigning(this))
        return;
    auto *main = qobject_cast<TForm *>(mainWindow());
    if (!main)
        return;

    // The header across the top of the main window.
    FHeaderLabel = make<TLabel>(main, main->ClientArea(), "HeaderLabel");
    FHeaderLabel->setAlign(Vcl::alTop);
    FHeaderLabel->setAlignment(Vcl::taCenter);
    FHeaderLabel->setFont(QFont(QStringLiteral("Tahoma"), 18, QFont::Bold));
    QPalette black = FHeaderLabel->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    FHeaderLabel->setPalette(black);
    FHeaderLabel->show();

    // The help window.
    auto *help = make<THelpForm>(main, main, "HelpForm");
    FHelpForm = help;
    help->setCaption(QStringLiteral("Instructions for Settings utility"));
    help->setFormStyle(Vcl::fsStayOnTop);
    help->setPosition(Vcl::poMainFormCenter);
    help->HelpLabel = make<TLabel>(help, help->ClientArea(), "HelpLabel");
    help->HelpLabel->setAlign(Vcl::alTop);
    help->HelpLabel->setAlignment(Vcl::taCenter);
    help->HelpLabel->setCaption(QStringLiteral("How to use this program"));
    help->HelpLabel->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    help->HelpRich = make<TRichEdit>(help, help->ClientArea(), "HelpRich");
    help->HelpRich->SetBounds(0, 24, 305, 73);
    help->HelpRich->setReadOnly(true);
    help->HelpRich->setScrollBars(Vcl::ssVertical);
    help->HelpRich->setColor(TColor(14540253));
    help->HelpRich->LoadFromRtf(HelpText());
    help->StartButton = make<TButton>(help, help->ClientArea(), "StartButton");
    help->StartButton->setDefault(true);
    PlaceDialogButton(help->StartButton, 173);
    help->StartButton->setCaption(QStringLiteral("Start"));
    help->StartButton->OnClick = TNotifyEvent(help, &THelpForm::StartButtonClick);
    SetFirstInTabOrder(help->StartButton);
    help->setClientWidth(help->HelpRich->Width());
    FitToContents(help);
    help->setClientHeight(help->ClientHeight() + 8);
    help->HelpRich->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    CenterAtBottom(help->StartButton);
    double factor = std::min(double(Screen::Height()) / 450, double(Screen::Width()) / 800);
    if (factor < 1.0)
        factor = 1.0;
    help->setClientWidth(int(std::nearbyint(help->ClientWidth() * factor)));
    help->setClientHeight(int(std::nearbyint(help->ClientHeight() * factor)));

    // The support window.
    auto *tech = make<TTechForm>(main, main, "TechForm");
    FTechForm = tech;
    tech->setCaption(QStringLiteral("Technical Support"));
    tech->setFormStyle(Vcl::fsStayOnTop);
    tech->setPosition(Vcl::poDefaultPosOnly);
    tech->TechMemo = make<TMemo>(tech, tech->ClientArea(), "TechMemo");
    tech->TechMemo->SetBounds(8, 8, 305, 89);
    tech->TechMemo->setReadOnly(true);
    tech->TechMemo->setScrollBars(Vcl::ssVertical);
    tech->TechMemo->setText(SupportText());
    tech->CloseButton = make<TButton>(tech, tech->ClientArea(), "CloseButton");
    tech->CloseButton->setLeft(165);
    PlaceDialogButton(tech->CloseButton, 73);
    tech->CloseButton->setCaption(QStringLiteral("Close"));
    tech->CloseButton->OnClick = TNotifyEvent(this, &TSetupSupporter::CloseButtonClick);
    SetFirstInTabOrder(tech->CloseButton);
    FitToContents(tech);
    tech->TechMemo->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    CenterAtBottom(tech->CloseButton);

    // The installed-card list comes with pages that ask the driver for
    // cards; without one, the header always reads as found.
    const bool cardsFound = OnGetCardString ? BuildCardList(main) : true;
    FHeaderLabel->setCaption(HeaderCaption(cardsFound));

    FStartupPending = true;
    UpdateTimer();
}
