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
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/MainMenu.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"

#include <cstdint>

namespace {
constexpr unsigned StartupTimer = 1;
constexpr int TimerPeriod = 100;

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
    auto *pci = MakeComponent<TPCIForm>(main, "PCIForm", main);
    FPCIForm = pci;
    pci->setCaption(card + QStringLiteral(" Cards installed"));
    pci->setFormStyle(Vcl::fsStayOnTop);
    pci->setPosition(Vcl::poDefaultPosOnly);
    pci->Show();
    pci->PCIMemo = MakeComponent<TMemo>(pci, "PCIMemo", pci->ClientArea());
    pci->PCIMemo->SetBounds(8, 8, 305, 89);
    pci->PCIMemo->setFont(QFont(QStringLiteral("Tahoma"), 10, QFont::Bold));
    pci->PCIMemo->setReadOnly(true);
    pci->PCIMemo->setScrollBars(Vcl::ssVertical);
    pci->PCIMemo->show();
    pci->CloseButton = MakeComponent<TButton>(pci, "CloseButton", pci->ClientArea());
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
    FHeaderLabel = MakeComponent<TLabel>(main, "HeaderLabel", main->ClientArea());
    FHeaderLabel->setAlign(Vcl::alTop);
    FHeaderLabel->setAlignment(Vcl::taCenter);
    FHeaderLabel->setFont(QFont(InstalledFamily(QStringLiteral("Tahoma")), 18, QFont::Bold));
    QPalette black = FHeaderLabel->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    FHeaderLabel->setPalette(black);
    FHeaderLabel->show();

    // The help window, then the support window, each building its own
    // controls.
    FHelpForm = MakeComponent<THelpForm>(main, "HelpForm", main, HelpText());
    FTechForm = MakeComponent<TTechForm>(main, "TechForm", main, SupportText());
    FTechForm->CloseButton->OnClick = TNotifyEvent(this, &TSetupSupporter::CloseButtonClick);

    // The installed-card list comes with pages that ask the driver for
    // cards; without one, the header always reads as found.
    const bool cardsFound = OnGetCardString ? BuildCardList(main) : true;
    FHeaderLabel->setCaption(HeaderCaption(cardsFound));

    FStartupPending = true;
    UpdateTimer();
}
