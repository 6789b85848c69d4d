// SPDX-License-Identifier: MIT
#include "platform/MessageBox.h"

#include "platform/Seam.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class TQtMessageBoxes : public IMessageBoxes
{
public:
    TMsgAnswer show(const TMessageBoxRequest &r) override
    {
        QMessageBox box(icon(r.Icon), r.Caption, r.Text, buttons(r.Buttons), QApplication::activeWindow());
        const QList<QMessageBox::StandardButton> order = buttonOrder(r.Buttons);
        // An index outside the buttons leaves Qt's own default; with YesNoCancel, index 2 makes
        // Cancel the default.
        if (r.DefaultButton >= 0 && r.DefaultButton < order.size())
            box.setDefaultButton(order[r.DefaultButton]);
        // Blocks input to every window of the program, not only the parent.
        box.setWindowModality(Qt::ApplicationModal);
        // A screen reader finds no text in Qt's box of its own and reads an
        // alert's description instead, as it appears.
        box.setAccessibleDescription(r.Text);
        // A question must not open behind the popups, which stay on top.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        // exec shows the box anyway; this raises and activates it first, only when the request
        // asks for it.
        if (r.SetForeground) {
            box.show();
            box.raise();
            box.activateWindow();
        }
        switch (box.exec()) {
        case QMessageBox::Cancel: return TMsgAnswer::Cancel;
        case QMessageBox::Retry: return TMsgAnswer::Retry;
        case QMessageBox::Yes: return TMsgAnswer::Yes;
        case QMessageBox::No: return TMsgAnswer::No;
        // Any other result, Ok included, reads as Ok.
        default: return TMsgAnswer::Ok;
        }
    }

private:
    static QMessageBox::Icon icon(TMsgIcon i)
    {
        switch (i) {
        case TMsgIcon::Information: return QMessageBox::Information;
        case TMsgIcon::Warning: return QMessageBox::Warning;
        case TMsgIcon::Error: return QMessageBox::Critical;
        case TMsgIcon::Question: return QMessageBox::Question;
        // None falls out of the switch to NoIcon.
        case TMsgIcon::None: break;
        }
        return QMessageBox::NoIcon;
    }

    // This order is what DefaultButton indexes, and buttons builds its flags from it, so the two
    // never disagree.
    static QList<QMessageBox::StandardButton> buttonOrder(TMsgButtons b)
    {
        switch (b) {
        case TMsgButtons::OkCancel: return {QMessageBox::Ok, QMessageBox::Cancel};
        case TMsgButtons::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel};
        case TMsgButtons::YesNo: return {QMessageBox::Yes, QMessageBox::No};
        case TMsgButtons::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        case TMsgButtons::Ok: break;
        }
        return {QMessageBox::Ok};
    }

    static QMessageBox::StandardButtons buttons(TMsgButtons b)
    {
        QMessageBox::StandardButtons all;
        for (QMessageBox::StandardButton button : buttonOrder(b))
            all |= button;
        return all;
    }
};

// The real boxes are the seam's default, used until SetMessageBoxes replaces them.
TQtMessageBoxes qtBoxes;
TSeam<IMessageBoxes> current(qtBoxes);

} // namespace

TMsgAnswer MessageBox(const QString &text, const QString &caption, TMsgButtons buttons, TMsgIcon icon)
{
    // DefaultButton stays 0 and SetForeground false, so the first button is the default and the
    // box is not raised.
    TMessageBoxRequest request;
    request.Text = text;
    request.Caption = caption;
    request.Buttons = buttons;
    request.Icon = icon;
    return current->show(request);
}

TMsgAnswer MessageBox(const TMessageBoxRequest &request)
{
    return current->show(request);
}

IMessageBoxes *SetMessageBoxes(IMessageBoxes *boxes)
{
    return current.Replace(boxes);
}
