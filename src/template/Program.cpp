#include "template/Program.h"

#include "platform/Application.h"
#include "template/MainForm.h"

#include <exception>

int RunSettings(TApplication &app)
{
    try {
        app.CreateForm(MainForm);
    } catch (const std::exception &e) {
        // Without its page there is nothing to show but the reason.
        app.ShowException(QString::fromUtf8(e.what()));
        return 1;
    }
    MainForm->Show();
    return app.exec();
}
