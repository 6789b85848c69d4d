// SPDX-License-Identifier: MIT
#include "SetupCtrls/SetupSupporter.h"

#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/MessageBox.h"

#include <QScopeGuard>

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
