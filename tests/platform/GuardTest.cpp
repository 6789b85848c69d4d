// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/CustomControl.h"
#include "platform/Form.h"
#include "platform/HiddenWindow.h"
#include "platform/MenuItem.h"

#include <QAction>
#include <QEnterEvent>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Spins a nested event loop for ms milliseconds so that timers, idle handling and posted events
// get to run; the single-shot timer uses the loop as its context, so it quits exactly that loop.
void runLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Throws from the first call of each entry, then works.
class TFlaky : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;

    // Calls per entry, keyed by the same names the thrown messages start with; the tests read them
    // to see that the second call still arrived.
    QMap<QString, int> Calls;

protected:
    void Paint() override { count(QStringLiteral("paint")); }
    void MouseDown(QMouseEvent *) override { count(QStringLiteral("mouse")); }
    void KeyDown(QKeyEvent *) override { count(QStringLiteral("key")); }
    // Only the two mouse notifications are counted; any other message is ignored, so it neither
    // counts nor throws.
    void WndProc(TMessageEvent &message) override
    {
        if (message.Msg == Messages::CM_MOUSEENTER)
            count(QStringLiteral("enter"));
        if (message.Msg == Messages::CM_MOUSELEAVE)
            count(QStringLiteral("leave"));
    }

private:
    void count(const QString &entry)
    {
        // operator[] inserts 0 for a new key, so the first call of an entry makes it 1 and throws
        // "<entry> failed"; later calls only count. Two paints, for example, take Calls["paint"]
        // to 1 with a throw, then to 2.
        if (++Calls[entry] == 1)
            throw std::runtime_error(entry.toStdString() + " failed");
    }
};

// Each entry is reported once, from the event loop, and the next event of
// the same kind is handled as usual.
class Guards : public ::testing::Test
{
protected:
    // Entries driven from the test itself are checked before the loop
    // runs: the box must not have been shown inside the handler's frame.
    void expectPending() { EXPECT_TRUE(boxes.Shown.isEmpty()) << "no box inside the handler's own frame"; }

    // Posted events are flushed first because the report comes through the event loop, not from
    // inside the handler; each box with exactly this text must carry the error icon, and there
    // must be one such box.
    void expectReportedOnce(const char *text)
    {
        QCoreApplication::sendPostedEvents();
        int count = 0;
        for (const TMessageBoxRequest &box : std::as_const(boxes.Shown)) {
            if (box.Text == QLatin1String(text)) {
                ++count;
                EXPECT_EQ(box.Icon, TMsgIcon::Error);
            }
        }
        EXPECT_EQ(count, 1) << text;
    }

    // Both helpers inspect the requests collected in Shown.
    TRecordingMessageBoxes boxes;
};

TEST_F(Guards, Paint)
{
    TFlaky control;
    control.resize(20, 20);
    // The first render throws inside Paint; the second must still reach Paint, which the count of
    // 2 below checks.
    Render(&control);
    Render(&control);
    expectPending();
    expectReportedOnce("paint failed");
    EXPECT_EQ(control.Calls[QStringLiteral("paint")], 2);
}

TEST_F(Guards, MouseAndKey)
{
    QWidget window;
    auto *control = new TFlaky(&window);
    control->resize(20, 20);
    control->setFocusPolicy(Qt::StrongFocus);
    window.show();
    // Key events go to the focus widget of the active window, so the window must be active before
    // setFocus and the key clicks.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    control->setFocus();
    QTest::mousePress(control, Qt::LeftButton);
    QTest::mouseRelease(control, Qt::LeftButton);
    QTest::mousePress(control, Qt::LeftButton);
    QTest::mouseRelease(control, Qt::LeftButton);
    QTest::keyClick(control, Qt::Key_A);
    QTest::keyClick(control, Qt::Key_A);
    expectReportedOnce("mouse failed");
    expectReportedOnce("key failed");
    EXPECT_EQ(control->Calls[QStringLiteral("mouse")], 2);
    EXPECT_EQ(control->Calls[QStringLiteral("key")], 2);
}

TEST_F(Guards, EnterAndLeave)
{
    TFlaky control;
    for (int i = 0; i < 2; ++i) {
        // sendEvent delivers synchronously, so the first enter fails inside this frame; that is
        // why expectPending runs before posted events are flushed.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&control, &enter);
    }
    expectPending();
    expectReportedOnce("enter failed");
    EXPECT_EQ(control.Calls[QStringLiteral("enter")], 2);
}

TEST_F(Guards, Timer)
{
    int ticks = 0;
    // Only the first WM_TIMER throws; ticks keeps counting, so reaching 2 shows that the timer
    // outlived the exception.
    THiddenWindow window([&](TMessageEvent &message) {
        if (message.Msg == Messages::WM_TIMER && ++ticks == 1)
            throw std::runtime_error("tick failed");
    });
    ASSERT_TRUE(window.SetTimer(1, 5));
    EXPECT_SOON(ticks >= 2);
    // Stopping here keeps further ticks from running while expectReportedOnce flushes posted
    // events.
    window.KillTimer(1);
    expectReportedOnce("tick failed");
}

TEST_F(Guards, Idle)
{
    int calls = 0;
    // Call 1 sets done to false and then throws; call 2 sets done to true, so idle handling is
    // asked to stop after the call that follows the failure.
    TApplication::Instance()->OnIdle = [&](QObject *, bool &done) {
        done = ++calls >= 2;
        if (calls == 1)
            throw std::runtime_error("idle failed");
    };
    runLoop(50);
    // Cleared so that later tests never call this lambda, which captures a local by reference.
    TApplication::Instance()->OnIdle = nullptr;
    EXPECT_GE(calls, 2);
    expectReportedOnce("idle failed");
}

TEST_F(Guards, MenuTrigger)
{
    TMenuItem item;
    int clicks = 0;
    item.OnClick = [&](QObject *) {
        if (++clicks == 1)
            throw std::runtime_error("menu failed");
    };
    // trigger() runs OnClick synchronously, so the first click throws within this frame and the
    // second must still reach the handler.
    item.action()->trigger();
    item.action()->trigger();
    expectPending();
    expectReportedOnce("menu failed");
    EXPECT_EQ(clicks, 2);
}

TEST_F(Guards, Activation)
{
    // A second form makes each return to first a real change of active window, so OnActivate runs
    // once per round.
    TForm first, second;
    int activations = 0;
    first.OnActivate = [&](QObject *) {
        if (++activations == 1)
            throw std::runtime_error("activation failed");
    };
    for (int i = 0; i < 2; ++i) {
        first.show();
        first.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
        second.show();
        second.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    }
    expectReportedOnce("activation failed");
    EXPECT_EQ(activations, 2);
}

// Records the mouse notifications a control receives, handling them only
// when asked to.
class TListener : public TCustomControl
{
public:
    // FLog is a reference, so the caller's list must outlive the control; handles decides whether
    // notifications are accepted.
    TListener(QStringList &log, const QString &name, bool handles, QWidget *parent = nullptr)
        : TCustomControl(parent), FLog(log), FName(name), FHandles(handles)
    {
    }

protected:
    void WndProc(TMessageEvent &message) override
    {
        if (message.Msg != Messages::CM_MOUSEENTER && message.Msg != Messages::CM_MOUSELEAVE)
            return;
        // Entries read like "outer leave 0": the name, the kind and WParam.
        FLog.append(QStringLiteral("%1 %2 %3")
                        .arg(FName, message.Msg == Messages::CM_MOUSEENTER ? QStringLiteral("enter") : QStringLiteral("leave"))
                        .arg(message.WParam));
        // Accepting marks the notification handled, and per the expectation below it then goes no
        // further up to the parents.
        if (FHandles)
            message.accept();
    }

private:
    QStringList &FLog;
    QString FName;
    bool FHandles;
};

TEST(MouseNotifications, TheMouseMovingOnAndOffAControlNotifiesIt)
{
    QStringList log;
    TListener window(log, QStringLiteral("window"), false);
    window.resize(200, 100);
    // Outer covers the window's left half; passing sits at (10,10) and handling at (50,10) inside
    // it, each 30 x 30. Window point (150,50) lies outside outer, in the free area.
    auto *outer = new TListener(log, QStringLiteral("outer"), false, &window);
    outer->setGeometry(0, 0, 100, 100);
    auto *passing = new TListener(log, QStringLiteral("passing"), false, outer);
    passing->setGeometry(10, 10, 30, 30);
    auto *handling = new TListener(log, QStringLiteral("handling"), true, outer);
    handling->setGeometry(50, 10, 30, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The path runs from the free area onto passing, across to handling, and back to the free
    // area.
    QTest::mouseMove(&window, QPoint(150, 50));
    QTest::mouseMove(passing, QPoint(5, 5));
    QTest::mouseMove(handling, QPoint(5, 5));
    QTest::mouseMove(&window, QPoint(150, 50));
    QCoreApplication::processEvents();

    // An unhandled notification goes up to the window with WParam 0; a
    // handled one stops where it was handled. Leaving the panel for the
    // window's free area is the panel's own leave.
    const QStringList expected = {
        QStringLiteral("passing enter 0"), QStringLiteral("outer enter 0"),   QStringLiteral("window enter 0"),
        QStringLiteral("passing leave 0"), QStringLiteral("outer leave 0"),   QStringLiteral("window leave 0"),
        QStringLiteral("handling enter 0"), QStringLiteral("handling leave 0"), QStringLiteral("outer leave 0"),
        QStringLiteral("window leave 0"),
    };
    // Entries logged before the first "passing enter 0" are skipped; on failure the whole log is
    // printed, joined with '|'.
    const qsizetype start = log.indexOf(QStringLiteral("passing enter 0"));
    ASSERT_GE(start, 0) << log.join(u'|').toStdString();
    EXPECT_EQ(log.mid(start), expected) << log.join(u'|').toStdString();
}

TEST(HiddenWindow, TimersRestartStopAndCanBeRefused)
{
    // WParam carries the timer id, so it is stored as an intptr_t.
    QList<std::intptr_t> ids;
    THiddenWindow window([&](TMessageEvent &message) {
        if (message.Msg == Messages::WM_TIMER)
            ids.append(message.WParam);
    });
    ASSERT_TRUE(window.SetTimer(1, 5));
    EXPECT_SOON(!ids.isEmpty());
    EXPECT_EQ(ids.first(), 1);
    window.KillTimer(1);
    EXPECT_FALSE(window.TimerRunning(1));
    ids.clear();
    // 30 ms spans six 5 ms intervals, so a timer still running would have added ids.
    runLoop(30);
    EXPECT_TRUE(ids.isEmpty()) << "a stopped timer sends nothing";

    // Refusal is switched on the class, not this window, so it is turned off again at once; the
    // refused SetTimer returns false and leaves timer 1 not running.
    THiddenWindow::SetRefuseTimers(true);
    EXPECT_FALSE(window.SetTimer(1, 5));
    THiddenWindow::SetRefuseTimers(false);
    EXPECT_FALSE(window.TimerRunning(1));
}

} // namespace
