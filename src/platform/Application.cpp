// SPDX-License-Identifier: MIT
#include "platform/Application.h"

#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/Fonts.h"
#include "platform/Messages.h"
#include "platform/MessageBox.h"
#include "platform/WindowSystem.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QFont>
#include <QResizeEvent>

#include <exception>

namespace {

QEvent::Type idleEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type reportEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class TReportEvent : public QEvent
{
public:
    explicit TReportEvent(QString message) : QEvent(reportEventType()), Message(std::move(message)) {}
    QString Message;
};

// The chain from w up to its window, outermost first.
QList<QWidget *> ancestry(QWidget *w)
{
    QList<QWidget *> chain;
    for (; w; w = WindowSystem::IsWindow(w) ? nullptr : w->parentWidget())
        chain.prepend(w);
    return chain;
}

} // namespace

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    RegisterFontSubstitutes();
    // Windows built in code and the panels moved into them take the classic
    // 8-point dialog face, hinted like the page's, rather than the desktop's.
    QFont font(InstalledFamily(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferFullHinting);
    setFont(font);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TApplication::queueIdle);
    connect(this, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusMoved(now); });
}

TApplication::~TApplication()
{
    for (const QPointer<QWidget> &form : std::as_const(FForms))
        delete form.data();
}

namespace {
// A form raises OnCreate from its protected DoCreate, which only the code
// that created it may call; naming it through a derived class is how the
// application, that creator, reaches it.
struct TFormCreation : TForm
{
    static void Run(TForm *form) { (form->*&TFormCreation::DoCreate)(); }
};
} // namespace

void TApplication::runCreate(TForm *form)
{
    TFormCreation::Run(form);
}

TApplication *TApplication::Instance()
{
    return qobject_cast<TApplication *>(QCoreApplication::instance());
}

QString TApplication::Title() const
{
    const QString name = applicationDisplayName();
    return name.isEmpty() ? QFileInfo(applicationFilePath()).baseName() : name;
}

void TApplication::ShowException(const QString &message)
{
    MessageBox(message, Title(), TMsgButtons::Ok, TMsgIcon::Error);
}

void TApplication::HandleException(const QString &message)
{
    ++FReports;
    postEvent(this, new TReportEvent(message), Qt::HighEventPriority);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    const bool idle = event->type() == idleEventType();
    if (!idle)
        ++FActivity;
    try {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress)
            FKeyboardInput = true;
        else if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove)
            FKeyboardInput = false;
        const bool follow = receiver->isWidgetType()
                            && (type == QEvent::Resize || type == QEvent::Enter || type == QEvent::Leave);
        // The receiver may be gone once the event is handled.
        const QPointer<QObject> alive = follow ? receiver : nullptr;
        const bool result = QApplication::notify(receiver, event);
        if (follow && alive) {
            switch (type) {
            case QEvent::Resize:
                ApplyAnchors(static_cast<QWidget *>(receiver));
                break;
            // The mouse moving onto or off a control, as the components
            // expect to hear of it: a notification that an unhandling
            // control passes up to its parent.
            case QEvent::Enter:
                SendNotification(receiver, Messages::CM_MOUSEENTER);
                break;
            case QEvent::Leave:
                SendNotification(receiver, Messages::CM_MOUSELEAVE);
                break;
            default:
                break;
            }
        }
        return result;
    } catch (...) {
        // The last line of defence; the entries of our own code catch at
        // their own frames before anything unwinds this far.
        ReportException();
    }
    return false;
}

// Called when the loop is about to wait: the queue is empty. The handler
// runs from a posted event rather than here, so that it may show windows or
// run modal loops of its own.
void TApplication::queueIdle()
{
    if (!OnIdle || FIdleQueued || (FActivity == FIdleActivity && !FIdleAgain))
        return;
    FIdleQueued = true;
    postEvent(this, new QEvent(idleEventType()), Qt::LowEventPriority);
}

bool TApplication::event(QEvent *event)
{
    if (event->type() == reportEventType()) {
        Guard([&] { ShowException(static_cast<TReportEvent *>(event)->Message); });
        if (--FReports == 0)
            emit reportsClosed();
        return true;
    }
    if (event->type() != idleEventType())
        return QApplication::event(event);
    FIdleQueued = false;
    FIdleActivity = FActivity;
    FIdleAgain = false;
    if (TIdleEvent handler = OnIdle) {
        bool done = true;
        Guard([&] { handler(this, done); });
        FIdleAgain = !done;
    }
    return true;
}

// Focus moving between controls of one window: the containers it leaves get
// CM_EXIT (innermost first), those it enters CM_ENTER (outermost first).
// A window getting its focus back raises nothing, as its focused control
// did not change.
void TApplication::focusMoved(QWidget *now)
{
    if (!now)
        return;
    QWidget *window = WindowSystem::WindowOf(now);
    QPointer<QWidget> &last = FFocused[window];
    if (last == now)
        return;
    const QList<QWidget *> from = last ? ancestry(last) : QList<QWidget *>();
    const QList<QWidget *> to = ancestry(now);
    last = now;
    qsizetype common = 0;
    while (common < from.size() && common < to.size() && from[common] == to[common])
        ++common;
    for (qsizetype i = from.size() - 1; i >= common; --i)
        SendMessage(from[i], Messages::CM_EXIT);
    for (qsizetype i = common; i < to.size(); ++i)
        SendMessage(to[i], Messages::CM_ENTER);
}

void ReportException() noexcept
{
    QString message;
    try {
        throw;
    } catch (const std::exception &e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown exception.");
    }
    if (auto *app = TApplication::Instance())
        app->HandleException(message);
    else
        qWarning("%s", qPrintable(message));
}
