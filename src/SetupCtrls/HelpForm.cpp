#include "SetupCtrls/HelpForm.h"

#include "platform/Application.h"
#include "platform/ClassName.h"
#include "platform/Control.h"
#include "platform/Messages.h"

#include <QMetaObject>

THelpForm::THelpForm(QWidget *owner) : TForm(owner) {}

void THelpForm::StartButtonClick(QObject *)
{
    hide();
    auto *app = TApplication::Instance();
    auto *main = app ? qobject_cast<TForm *>(app->MainForm()) : nullptr;
    if (!main)
        return;
    // The first board image among the main window's controls, derived
    // classes included.
    for (QObject *child : main->ClientArea()->children()) {
        const QMetaObject *meta = child->metaObject();
        for (; meta; meta = meta->superClass()) {
            if (qstrcmp(meta->className(), "TBoardImage") == 0)
                break;
        }
        if (meta) {
            SendMessage(child, Messages::WM_STARTTOUR, 0, 0);
            return;
        }
    }
}
