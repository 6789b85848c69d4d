// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Event.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <utility>

class TForm;

// The application object: Qt's, plus the idle event, the exception report
// and the enter/exit notifications the components rely on.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    // Raised each time the event queue runs empty. Done = false asks to be
    // called again without waiting for the next event.
    using TIdleEvent = TEvent<void(QObject *Sender, bool &Done)>;

    TApplication(int &argc, char **argv);
    ~TApplication() override;

    static TApplication *Instance();

    // The handler may replace or clear itself while it runs.
    TIdleEvent OnIdle;

    QString Title() const;

    // The first form; closing it ends the program.
    QWidget *MainForm() const { return FMainForm; }
    void SetMainForm(QWidget *form) { FMainForm = form; }

    // Creates a form as the program's entry does: constructs it (which
    // builds it from its page), stores it in reference, makes the first
    // form the main form, and only then runs its creation handler, so that
    // the handler already finds the form in its variable. The application
    // destroys the forms it created that are still alive when it ends.
    template <class T>
    void CreateForm(T *&reference)
    {
        T *form = new T();
        FForms.append(form);
        reference = form;
        if (!FMainForm)
            SetMainForm(form);
        runCreate(form);
    }

    // The standard report of an exception that escaped a handler: a message
    // box with its text; the program goes on.
    void ShowException(const QString &message);
    // The same, shown from the event loop once the current event is done,
    // so that the box never runs inside a paint or a half-finished handler.
    void HandleException(const QString &message);
    // A report is waiting to be shown or is open.
    bool Reporting() const { return FReports > 0; }

    // The person's last input was a key rather than the mouse: where the
    // focus then lands, it is shown (as browsers show :focus-visible).
    bool KeyboardInput() const { return FKeyboardInput; }

    bool notify(QObject *receiver, QEvent *event) override;

signals:
    // The last report waiting or open has been closed.
    void reportsClosed();

protected:
    bool event(QEvent *event) override;

private:
    // The one call from the application into a form, as the application
    // object of the original class library creates the program's forms.
    static void runCreate(TForm *form);
    void queueIdle();
    void focusMoved(QWidget *now);

    quint64 FActivity = 0;
    quint64 FIdleActivity = 0;
    bool FIdleQueued = false;
    bool FIdleAgain = true;
    int FReports = 0;
    bool FKeyboardInput = false;
    QHash<QWidget *, QPointer<QWidget>> FFocused;
    QPointer<QWidget> FMainForm;
    QList<QPointer<QWidget>> FForms;
};

// Hands the exception being handled to the application's report. Only
// valid inside a catch block.
void ReportException() noexcept;

// Every entry from Qt into the program's code runs through this: Qt's
// widget libraries are built without exception support, so nothing may
// unwind through their frames. Returns false when fn threw.
template <class F>
bool Guard(F &&fn) noexcept
{
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        ReportException();
        return false;
    }
}
