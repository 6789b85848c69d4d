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
#include "platform/MessageBox.h"
#include "platform/RichEdit.h"
#include "platform/Screen.h"

#include <QScopeGuard>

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
    if ((FCalibrating || FStartupPending) && !FWindowHandle->SetTimer(StartupTimer, TimerPeriod))
        throw EOutOfResources("Not enough timers available");
}

void TSetupSupporter::WndProc(TMessageEvent &Message)
{
    if (Message.Msg == Messages::WM_TIMER)
        Guard([this] { TimerTick(); });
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

void TSetupSupporter::CalibrationPass()
{
    if (FInPass)
        return;
    FInPass = true;
    const QPointer<TSetupSupporter> self(this);
    const auto done = qScopeGuard([self] {
        if (self)
            self->FInPass = false;
    });

    if (FOnBeginCalib)
        FOnBeginCalib(this);
    if (!OnGetCalibString) {
        SetCalibrating(false);
        TMessageBoxRequest box;
        box.Text = QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned.");
        box.Caption = QStringLiteral("OnGetCalibString Not Assigned");
        box.Icon = TMsgIcon::Warning;
        box.TopMost = true;
        box.SetForeground = true;
        MessageBox(box);
        // The box runs the event loop, in which the page may have gone.
        if (self)
            ResetButtons();
        return;
    }
    for (const TChannelView &view : std::as_const(FChannelViews))
        if (QWidget *control = view.HideOnPass())
            control->hide();
    bool ItsAllBad = true;
    for (int channel = 0; channel < FChannels; ++channel)
        WriteChannelLine(quint8(channel), OnGetCalibString(this, quint8(channel), ItsAllBad));
    if (!ItsAllBad)
        return;
    // Stopped first, so that no pass runs while the box is open.
    SetCalibrating(false);
    TMessageBoxRequest box;
    box.Text = QStringLiteral("Total A/D failure. The card may not be installed, or it may be installed at a "
                              "different base address.");
    box.Caption = QStringLiteral("Total A/D failure");
    box.Buttons = TMsgButtons::RetryCancel;
    box.Icon = TMsgIcon::Warning;
    box.DefaultButton = 1;
    box.TopMost = true;
    box.SetForeground = true;
    const TMsgAnswer answer = MessageBox(box);
    if (!self)
        return;
    if (answer == TMsgAnswer::Retry)
        SetCalibrating(true);
    else
        ResetButtons();
}

// Every view shows every channel, one line each, at the channel's index.
void TSetupSupporter::WriteChannelLine(quint8 Channel, const QString &Text)
{
    const QString line = QStringLiteral("Channel ") + QString::number(Channel) + u'\t' + Text;
    for (const TChannelView &view : std::as_const(FChannelViews)) {
        TComboBox *list = view.ListControl();
        if (!list)
            continue;
        // A list the page filled with fewer lines than there are channels
        // grows empty lines up to this channel rather than failing.
        while (list->count() <= Channel)
            list->addItem(QString());
        list->setItemText(Channel, line);
    }
}

void TSetupSupporter::ResetButtons()
{
    if (FChangeButtons) {
        for (const TChannelView &view : std::as_const(FChannelViews)) {
            if (TButton *button = view.ActionButton()) {
                button->OnClick = OnStartButtonClick;
                button->setCaption(QStringLiteral("Start"));
            }
        }
    }
    SetCalibrating(false);
}

QWidget *TSetupSupporter::mainWindow() const
{
    auto *app = TApplication::Instance();
    return app ? app->MainForm() : nullptr;
}

QString TSetupSupporter::CardName() const
{
    return FUseCardNameB ? FCardNameB : FCardNameA;
}

QString TSetupSupporter::HeaderCaption(bool cardsFound) const
{
    if (cardsFound)
        return CardName() + (FbSeries ? QStringLiteral(" Series") : QString()) + QStringLiteral(" Settings Program");
    return QStringLiteral("No ") + CardName() + (FbSeries ? QStringLiteral(" Series Card") : QString())
           + QStringLiteral(" Found");
}

QByteArray TSetupSupporter::HelpText() const
{
    const QString crlf = QStringLiteral("\r\n");
    const QString card = CardName();
    QString text = QStringLiteral(
                       "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
                       "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
                       "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0")
                   + crlf + QStringLiteral("{\\b ");
    text += FCompanyName + QStringLiteral(" ") + card;
    if (FbSeries)
        text += QStringLiteral(" Series");
    text += QStringLiteral(" Settings Program}\\par\\par\\fs24") + crlf;
    text += QStringLiteral("This program will help you configure the option jumpers and settings associated with this "
                           "product. You should have the product in-hand when first using this program.\\par\\par")
            + crlf;
    text += QStringLiteral("{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par")
            + crlf;
    text += QStringLiteral("{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard "
                           "and optional features of the product family.\\par\\par")
            + crlf;
    text += QStringLiteral("{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require "
                           "actually controlling the hardware device. Run this settings program again once the card is "
                           "installed. ");
    text += QStringLiteral("Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then "
                           "perform the {\\cf3 calibration circles}.\\par\\par")
            + crlf;
    text += QStringLiteral("Mouse over the highlight circles to see configuration or information popups for {\\cf1 "
                           "setup}, {\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup "
                           "remain on-screen. ");
    text += QStringLiteral("You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par")
            + crlf;
    if (FMultiPort)
        text += QStringLiteral("{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
                               "configuration options for each port are handled identically; ")
                + QStringLiteral("this program only shows the setup once, but you need to perform this setup for each "
                                 "group of options on your device.\\par\\par")
                + crlf;
    if (OnGetCardString)
        text += QStringLiteral("To see a list of ") + card + QStringLiteral(" cards installed, click ") + u'"'
                + QStringLiteral("Display ") + card + QStringLiteral(" Cards Installed") + u'"'
                + QStringLiteral(" under the File menu.\\par\\par") + crlf;
    text += u'}';
    // The page's texts are Windows-1252 text, as the RTF header says.
    return text.toLatin1();
}

QString TSetupSupporter::SupportText() const
{
    return QStringLiteral("There are several ways to get technical support. First and fastest is to skim the relevant "
                          "sections of the manual. However, some questions require personal assistance, and ")
           + FCompanyName + QStringLiteral(" stands ready to provide that help. You can call us ") + FCallHow
           + QStringLiteral(" for any of your product questions.") + QStringLiteral("\r\n\r\n")
           + QStringLiteral("In order to provide the best and fastest support possible, we ask that you be at your "
                            "computer when you call, and have the ")
           + FCompanyName + QStringLiteral(" product manual and Software Master CD at hand.");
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
