// SPDX-License-Identifier: MIT
#pragma once

#include "SetupCtrls/HelpForm.h"
#include "SetupCtrls/PCIForm.h"
#include "SetupCtrls/TechForm.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Event.h"
#include "platform/HiddenWindow.h"
#include "platform/Label.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

class QWidget;

// function (Sender; CardIndex): string
using TPCIEvent = TEvent<QString(QObject *Sender, int CardIndex)>;
// function (Sender; Channel; var ItsAllBad): string
using TCalibEvent = TEvent<QString(QObject *Sender, quint8 Channel, bool &ItsAllBad)>;

// A channel view of the calibration cycle. Each member reads the page's
// variable that holds the control at every use, so a page may swap the
// control later; a variable holding nullptr is passed over.
struct TChannelView
{
    std::function<TComboBox *()> ListControl;
    std::function<TButton *()> ActionButton;
    std::function<QWidget *()> HideOnPass;
};

// A system out of timers.
class EOutOfResources : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The page's non-visual helper: carries the texts about the maker and the
// card, builds the header, the help and the support windows at the first
// idle moment, and owns the 100 ms timer whose first tick opens the help.
class TSetupSupporter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE setTag)
    Q_PROPERTY(QString CompanyName MEMBER FCompanyName)
    Q_PROPERTY(QString CardNameA MEMBER FCardNameA)
    Q_PROPERTY(QString CardNameB MEMBER FCardNameB)
    Q_PROPERTY(bool UseCardNameB MEMBER FUseCardNameB)
    Q_PROPERTY(QString CallHow MEMBER FCallHow)
    Q_PROPERTY(bool MultiPort MEMBER FMultiPort)
    Q_PROPERTY(quint8 Channels MEMBER FChannels)
    Q_PROPERTY(bool ChangeButtons MEMBER FChangeButtons)
    Q_PROPERTY(bool bSeries MEMBER FbSeries)
    Q_PROPERTY(TNotifyEvent OnBeginCalib READ OnBeginCalib WRITE SetOnBeginCalib)
    Q_PROPERTY(TPCIEvent OnGetCardString MEMBER OnGetCardString)
    Q_PROPERTY(TCalibEvent OnGetCalibString MEMBER OnGetCalibString)
    Q_PROPERTY(TNotifyEvent OnStopButtonClick MEMBER OnStopButtonClick)
    Q_PROPERTY(TNotifyEvent OnStartButtonClick MEMBER OnStartButtonClick)

public:
    explicit TSetupSupporter(QObject *AOwner = nullptr);
    ~TSetupSupporter() override;

    int Tag() const { return FTag; }
    void setTag(int tag) { FTag = tag; }
    QString CompanyName() const { return FCompanyName; }
    QString CardNameA() const { return FCardNameA; }
    QString CardNameB() const { return FCardNameB; }
    bool UseCardNameB() const { return FUseCardNameB; }
    QString CallHow() const { return FCallHow; }
    bool MultiPort() const { return FMultiPort; }
    quint8 Channels() const { return FChannels; }
    bool ChangeButtons() const { return FChangeButtons; }
    bool bSeries() const { return FbSeries; }

    TNotifyEvent OnBeginCalib() const { return FOnBeginCalib; }
    // Stores the handler, then applies the timer rule.
    void SetOnBeginCalib(const TNotifyEvent &Value);
    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStopButtonClick;
    TNotifyEvent OnStartButtonClick;

    // The one-shot start-up routine, in the shape of the idle event: unhooks
    // itself from the application given as Sender, then builds.
    void StartupIdle(QObject *Sender, bool &Done);
    // True starts a calibration cycle, whose first pass follows 100 ms later;
    // False stops it.
    void SetCalibrating(bool Value);
    bool Calibrating() const { return FCalibrating; }

    // Appends a channel view from the page's variables, typically fields of
    // its window, which must outlive the supporter.
    template <class List, class Button, class Hidden>
    void AddChannelView(List *&ListControl, Button *&ActionButton, Hidden *&HideOnPass)
    {
        static_assert(std::is_base_of_v<TComboBox, List> && std::is_base_of_v<TButton, Button>
                          && std::is_base_of_v<QWidget, Hidden>,
                      "a channel view holds a combo box, a button and a control");
        FChannelViews.append({[&ListControl]() -> TComboBox * { return ListControl; },
                              [&ActionButton]() -> TButton * { return ActionButton; },
                              [&HideOnPass]() -> QWidget * { return HideOnPass; }});
    }
    const QList<TChannelView> &ChannelViews() const { return FChannelViews; }
    bool StartupPending() const { return FStartupPending; }
    bool TimerRunning() const;

    // The Close buttons of the support and card-list windows: hides the
    // button's window.
    void CloseButtonClick(QObject *Sender);

    TLabel *HeaderLabel() const { return FHeaderLabel; }
    THelpForm *HelpForm() const { return FHelpForm; }
    TTechForm *TechForm() const { return FTechForm; }
    TPCIForm *PCIForm() const { return FPCIForm; }

    // The File menu's entry for the card list: shows the list again.
    void DisplayPCIClick(QObject *Sender);

    // The texts the windows show, from the properties.
    QString CardName() const;
    QByteArray HelpText() const;
    QString SupportText() const;
    QString HeaderCaption(bool cardsFound) const;

private:
    void BuildWindows();
    bool BuildCardList(TForm *main);
    void UpdateTimer();
    void WndProc(TMessageEvent &Message);
    void AwaitReport();
    void TimerTick();
    void CalibrationPass();
    void WriteChannelLine(quint8 Channel, const QString &Text);
    void ResetButtons();
    QWidget *mainWindow() const;

    QString FCompanyName;
    QString FCardNameA;
    QString FCardNameB;
    bool FUseCardNameB = false;
    QString FCallHow;
    bool FMultiPort = false;
    quint8 FChannels = 8;
    bool FChangeButtons = true;
    bool FbSeries = true;
    int FTag = 0;
    bool FStartupPending = false;
    bool FCalibrating = false;
    std::unique_ptr<THiddenWindow> FWindowHandle;
    TNotifyEvent FOnBeginCalib;
    // Owned by the main window, which may destroy them first.
    QPointer<TLabel> FHeaderLabel;
    QPointer<THelpForm> FHelpForm;
    QPointer<TTechForm> FTechForm;
    QPointer<TPCIForm> FPCIForm;
    QList<TChannelView> FChannelViews;
    // A handler that runs the event loop must not start a second pass.
    bool FInPass = false;
    // A failed tick's report is waiting or open; the timer waits with it.
    bool FAwaitingReport = false;
};
