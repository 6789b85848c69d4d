// SPDX-License-Identifier: MIT
#include "SetupCtrls/Register.h"
#include "SetupCtrls/SetupSupporter.h"
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/page/PageReader.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

// Keeps each box open for a while with a loop of its own, as a modal box
// does, and counts how many are open at once.
class THoldingMessageBoxes : public TStandIn<IMessageBoxes, SetMessageBoxes>
{
public:
    // Tests TSetupSupporter's calibration cycle on a page loaded from text. In each pass the
    // supporter calls OnBeginCalib, asks OnGetCalibString for every channel and writes "Channel
    // N<tab>reading" lines into each registered channel view, hiding the views' gauges. A pass
    // whose all-bad flag is still set after the last channel shows a Retry/Cancel box.
    // TCalibPage's slots count begins and starts and record the channels asked, and each test can
    // replace the reading through its Reading function. The Calibration fixture registers the
    // control classes, loads and shows the page and fetches its children by name; firstPass()
    // starts a cycle and waits for its first begin.
    explicit THoldingMessageBoxes(int openMs) : FOpenMs(openMs) {}

    TMsgAnswer show(const TMessageBoxRequest &request) override
    {
        // Records the request, then raises Open and keeps MostOpen as the peak. A second box
        // opened from inside this one's loop would show as MostOpen 2.
        Shown << request;
        MostOpen = std::max(MostOpen, ++Open);
        if (OnShow)
            OnShow();
        // A local event loop runs timers and posted events while the box is open, as a modal
        // dialog does, and quits after FOpenMs.
        QEventLoop loop;
        QTimer::singleShot(FOpenMs, &loop, &QEventLoop::quit);
        loop.exec();
        // OnClose runs before Open is lowered, so the callback still sees this box counted as
        // open.
        if (OnClose)
            OnClose();
        --Open;
        // Every box answers Ok, whatever buttons it asked for.
        return TMsgAnswer::Ok;
    }

    QList<TMessageBoxRequest> Shown;
    int Open = 0;
    int MostOpen = 0;
    std::function<void()> OnShow;
    std::function<void()> OnClose;

private:
    // How long each box stays open, in milliseconds.
    int FOpenMs;
};

// A card page with analog inputs: two channel views, each a list, a button
// and a gauge that a pass hides.
class TCalibPage : public TForm
{
    Q_OBJECT

public:
    TSetupSupporter *SetSup = nullptr;
    TComboBox *List1 = nullptr;
    TComboBox *List2 = nullptr;
    TButton *Button1 = nullptr;
    TButton *Button2 = nullptr;
    TLabel *Gauge1 = nullptr;
    TLabel *Gauge2 = nullptr;

    int Begins = 0;
    int Starts = 0;
    QList<int> Asked;
    // What a channel reads; by default every channel works.
    std::function<QString(quint8, bool &)> Reading = [](quint8 channel, bool &bad) {
        // Clearing the flag marks this channel as working. A reading that leaves it alone keeps
        // the value the supporter passed in, and the failure tests rely on that value staying set.
        bad = false;
        // For example, channel 3 reads "30 mV", which the tests expect after the tab.
        return QStringLiteral("%1 mV").arg(channel * 10);
    };

public slots:
    void SetSupBeginCalib(QObject *) { ++Begins; }
    // These slot names match the handler names in the page text, which binds them to SetSup's
    // events when the page loads.
    QString SetSupGetCalibString(QObject *, quint8 Channel, bool &ItsAllBad)
    {
        Asked << Channel;
        return Reading(Channel, ItsAllBad);
    }
    void StartButtonClick(QObject *) { ++Starts; }
};

// SetSup has 8 channels with ChangeButtons on. List1 already holds eight items and List2 holds
// none, so a pass must both replace lines and add them. Both buttons start with the caption Stop.
const char *const CalibPage = R"(object CalibPage: TCalibPage
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object SetSup: TSetupSupporter
    CardNameA = 'AD-16'
    Channels = 8
    ChangeButtons = True
    OnBeginCalib = SetSupBeginCalib
    OnGetCalibString = SetSupGetCalibString
    OnStartButtonClick = StartButtonClick
  end
  object List1: TComboBox
    Left = 8
    Top = 8
    Width = 120
    Height = 21
    Style = csDropDownList
    Items = (
      'a'
      'b'
      'c'
      'd'
      'e'
      'f'
      'g'
      'h')
  end
  object List2: TComboBox
    Left = 8
    Top = 40
    Width = 120
    Height = 21
    Style = csDropDownList
  end
  object Button1: TButton
    Left = 140
    Top = 8
    Width = 75
    Height = 25
    Caption = 'Stop'
  end
  object Button2: TButton
    Left = 140
    Top = 40
    Width = 75
    Height = 25
    Caption = 'Stop'
  end
  object Gauge1: TLabel
    Left = 8
    Top = 80
    Caption = 'gauge'
  end
  object Gauge2: TLabel
    Left = 8
    Top = 100
    Caption = 'gauge'
  end
end
)";

class Calibration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration lets the page reader create TSetupSupporter from its class name in the
        // text.
        RegisterSetupCtrls();
        TPageReader::LoadFromText(&page, QString::fromLatin1(CalibPage), QStringLiteral("CalibPage.page"));
        page.SetSup = page.findChild<TSetupSupporter *>(QStringLiteral("SetSup"));
        page.List1 = page.findChild<TComboBox *>(QStringLiteral("List1"));
        page.List2 = page.findChild<TComboBox *>(QStringLiteral("List2"));
        page.Button1 = page.findChild<TButton *>(QStringLiteral("Button1"));
        page.Button2 = page.findChild<TButton *>(QStringLiteral("Button2"));
        page.Gauge1 = page.findChild<TLabel *>(QStringLiteral("Gauge1"));
        page.Gauge2 = page.findChild<TLabel *>(QStringLiteral("Gauge2"));
        ASSERT_NE(page.SetSup, nullptr);
        sup = page.SetSup;
        page.Show();
    }

    void addViews()
    {
        // Each view is a list, a button and a gauge. Registering two views lets a pass write into
        // both lists at once.
        sup->AddChannelView(page.List1, page.Button1, page.Gauge1);
        sup->AddChannelView(page.List2, page.Button2, page.Gauge2);
    }

    // Starts a cycle and waits for its first pass.
    void firstPass()
    {
        // EXPECT_SOON runs the event loop until the first pass has called OnBeginCalib.
        sup->SetCalibrating(true);
        EXPECT_SOON(page.Begins >= 1);
    }

    static QStringList items(const TComboBox *list) { return list->Items(); }

    // Declared before page, so it is destroyed after the page.
    TRecordingMessageBoxes boxes;
    TCalibPage page;
    TSetupSupporter *sup = nullptr;
};

TEST_F(Calibration, APassWritesEveryChannelIntoEveryViewAndHidesTheGauges)
{
    addViews();
    firstPass();
    // Channels 0 to 7 are each asked once, in order.
    EXPECT_EQ(page.Asked, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (const TComboBox *list : {page.List1, page.List2}) {
        // The second list started empty: it grows rather than failing.
        ASSERT_EQ(list->count(), 8) << list->objectName().toStdString();
        EXPECT_EQ(list->itemText(3), QStringLiteral("Channel 3\t30 mV"));
        EXPECT_EQ(list->itemText(7), QStringLiteral("Channel 7\t70 mV"));
    }
    EXPECT_TRUE(page.Gauge1->isHidden());
    EXPECT_TRUE(page.Gauge2->isHidden());
    EXPECT_TRUE(boxes.Shown.isEmpty());

    // The cycle goes on: every pass begins anew and replaces, never adds.
    page.Reading = [](quint8 channel, bool &bad) {
        bad = false;
        return QStringLiteral("v%1").arg(channel);
    };
    EXPECT_SOON(page.Begins >= 2);
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_EQ(page.List1->count(), 8);
    EXPECT_EQ(page.List1->itemText(0), QStringLiteral("Channel 0\tv0"));
    // Turning the cycle off also stops the timer.
    sup->SetCalibrating(false);
    EXPECT_FALSE(sup->TimerRunning());
}

// Whether a pass ends in the failure box is the flag's value after the last
// channel.
TEST_F(Calibration, TheFlagAfterTheLastChannelDecides)
{
    // Each row sets the channel count and how the reading treats the flag. Only the flag's state
    // after the last channel asked decides whether a box appears.
    const struct {
        const char *name;
        int channels;
        int goodChannel;  // clears the flag; -1 for none
        int badAgainFrom; // sets it again from this channel on; -1 for never
        bool fails;
    } cases[] = {
        {"no channel works", 8, -1, -1, true},
        {"no channels at all", 0, -1, -1, true},
        {"one channel works", 8, 5, -1, false},
        {"a later channel sets it again", 8, 2, 6, true},
    };
    addViews();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Shown.clear();
        page.Begins = 0;
        page.Asked.clear();
        // With Channels 0 no channel is asked, so the flag keeps its starting value and the pass
        // fails.
        sup->setProperty("Channels", c.channels);
        // In the third row channel 5 clears the flag and nothing sets it again, so no box appears.
        // In the fourth row channel 2 clears it but channels 6 and 7 set it again, so the pass
        // fails.
        page.Reading = [&c](quint8 channel, bool &bad) {
            if (channel == c.goodChannel)
                bad = false;
            if (c.badAgainFrom >= 0 && channel >= c.badAgainFrom)
                bad = true;
            return QStringLiteral("x");
        };
        firstPass();
        EXPECT_EQ(page.Asked.size(), c.channels);
        if (c.fails) {
            ASSERT_EQ(boxes.Shown.size(), 1);
            EXPECT_FALSE(sup->Calibrating()) << "Cancel ends the cycle";
        } else {
            EXPECT_TRUE(boxes.Shown.isEmpty());
            EXPECT_TRUE(sup->Calibrating());
        }
        // Stopping between rows keeps one row's cycle from running into the next.
        sup->SetCalibrating(false);
    }
}

TEST_F(Calibration, TotalFailureAsksRetryWithTheTimerStoppedThenCancelResetsTheButtons)
{
    addViews();
    // The reading never touches the flag, so every pass fails.
    page.Reading = [](quint8, bool &) { return QStringLiteral("--"); };
    // The first box answers Retry and the second answers Cancel.
    boxes.Answers = {TMsgAnswer::Retry, TMsgAnswer::Cancel};
    QList<bool> timerWhileAsking;
    // Records whether the timer is running at the moment each box opens.
    boxes.OnShow = [&](const TMessageBoxRequest &) { timerWhileAsking << sup->TimerRunning(); };
    firstPass();
    ASSERT_EQ(boxes.Shown.size(), 1);
    const TMessageBoxRequest &box = boxes.Shown[0];
    EXPECT_EQ(box.Text, QStringLiteral("Total A/D failure. The card may not be installed, or it may be installed at "
                                       "a different base address."));
    EXPECT_EQ(box.Caption, QStringLiteral("Total A/D failure"));
    EXPECT_EQ(box.Buttons, TMsgButtons::RetryCancel);
    EXPECT_EQ(box.DefaultButton, 1) << "Cancel is the default";
    EXPECT_EQ(box.Icon, TMsgIcon::Warning);
    EXPECT_TRUE(box.TopMost);
    EXPECT_TRUE(box.SetForeground);
    // Retry: another pass 100 ms later, which fails again; Cancel resets.
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_EQ(page.Button1->Caption(), QStringLiteral("Stop")) << "not reset on Retry";
    // The retry pass fails as well and opens the second box, which answers Cancel.
    EXPECT_EQ_SOON(boxes.Shown.size(), 2);
    EXPECT_EQ(page.Begins, 2);
    // The timer is stopped while each box is open, so no further pass can start during it.
    EXPECT_EQ(timerWhileAsking, (QList<bool>{false, false}));
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_FALSE(sup->TimerRunning());
    for (TButton *button : {page.Button1, page.Button2}) {
        EXPECT_EQ(button->Caption(), QStringLiteral("Start"));
        // After the reset, each button's click goes to OnStartButtonClick and is counted in
        // Starts.
        button->Click();
    }
    EXPECT_EQ(page.Starts, 2) << "each button now starts a cycle through the page's handler";
    // 250 ms is more than two 100 ms periods, which is long enough for a running timer to begin
    // another pass.
    QTest::qWait(250);
    EXPECT_EQ(page.Begins, 2) << "no pass once the cycle ended";
}

TEST_F(Calibration, WithoutChangeButtonsTheEndLeavesTheButtonsButStopsTheTimer)
{
    addViews();
    // With ChangeButtons off, a failing pass still ends the cycle and stops the timer, but the
    // captions and OnClick stay as they were.
    sup->setProperty("ChangeButtons", false);
    // An empty reading with the flag untouched fails the pass.
    page.Reading = [](quint8, bool &) { return QString(); };
    firstPass();
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_FALSE(sup->TimerRunning());
    EXPECT_EQ(page.Button1->Caption(), QStringLiteral("Stop"));
    EXPECT_FALSE(page.Button1->OnClick);
}

TEST_F(Calibration, WithoutViewsPassesStillAskEveryChannel)
{
    // No views are registered. The pass still asks all eight channels and fails as usual, while
    // the list, gauge and button keep their loaded state.
    page.Reading = [](quint8, bool &) { return QString(); };
    firstPass();
    EXPECT_EQ(page.Asked.size(), 8);
    EXPECT_EQ(boxes.Shown.size(), 1);
    EXPECT_FALSE(page.Gauge1->isHidden());
    EXPECT_EQ(page.List1->itemText(0), QStringLiteral("a"));
    EXPECT_EQ(page.Button1->Caption(), QStringLiteral("Stop"));
    EXPECT_FALSE(sup->Calibrating());
}

TEST_F(Calibration, AViewWhoseVariableIsEmptyIsPassedOver)
{
    // The supporter keeps references to these three locals. A view whose list variable is null is
    // skipped during a pass.
    TComboBox *noList = nullptr;
    TButton *noButton = nullptr;
    QWidget *noGauge = nullptr;
    sup->AddChannelView(noList, noButton, noGauge);
    sup->AddChannelView(page.List1, page.Button1, page.Gauge1);
    firstPass();
    EXPECT_EQ(page.List1->itemText(2), QStringLiteral("Channel 2\t20 mV"));
    // The variable is read at every use: a control put there later is served.
    noList = page.List2;
    // Waits for a pass later than the one that saw the null variable.
    const int begins = page.Begins;
    EXPECT_SOON(page.Begins > begins);
    EXPECT_EQ(page.List2->itemText(2), QStringLiteral("Channel 2\t20 mV"));
    sup->SetCalibrating(false);
}

TEST_F(Calibration, WithoutTheChannelHandlerThePassSaysSoAndResets)
{
    addViews();
    // Only the channel handler is cleared; OnBeginCalib stays bound, so the pass begins before the
    // missing handler is found.
    sup->OnGetCalibString = nullptr;
    firstPass();
    EXPECT_EQ(page.Begins, 1) << "begun before the handler is missed";
    ASSERT_EQ(boxes.Shown.size(), 1);
    const TMessageBoxRequest &box = boxes.Shown[0];
    EXPECT_EQ(box.Text, QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."));
    EXPECT_EQ(box.Caption, QStringLiteral("OnGetCalibString Not Assigned"));
    EXPECT_EQ(box.Buttons, TMsgButtons::Ok);
    EXPECT_EQ(box.Icon, TMsgIcon::Warning);
    EXPECT_TRUE(box.TopMost);
    EXPECT_TRUE(box.SetForeground);
    EXPECT_FALSE(sup->Calibrating());
    EXPECT_EQ(page.Button2->Caption(), QStringLiteral("Start"));
    EXPECT_FALSE(page.Gauge1->isHidden()) << "the pass ended before hiding";
}

TEST_F(Calibration, AHandlerThatThrowsEndsThePassButNotTheCycle)
{
    addViews();
    bool thrown = false;
    // Throws once, at channel 3 of the first pass; every later call succeeds.
    page.Reading = [&thrown](quint8 channel, bool &bad) {
        if (channel == 3 && !thrown) {
            thrown = true;
            throw std::runtime_error("A/D converter timed out");
        }
        bad = false;
        return QStringLiteral("ok");
    };
    firstPass();
    // The report opens from the event loop, so posted events are delivered before the test checks
    // for its box.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("A/D converter timed out"));
    EXPECT_EQ(page.Asked, (QList<int>{0, 1, 2, 3}));
    // List2 started empty, so its count shows the lines written before the throw: channels 0 to 2.
    EXPECT_EQ(page.List2->count(), 3) << "lines before the failure were written";
    // The exception ends only the pass. The cycle and the timer keep running, and the next pass
    // fills all eight lines.
    EXPECT_TRUE(sup->Calibrating());
    EXPECT_TRUE(sup->TimerRunning());
    EXPECT_SOON(page.Begins >= 2);
    EXPECT_EQ_SOON(page.List2->count(), 8);
    sup->SetCalibrating(false);
}

// The report of a failed pass opens from the event loop; while it is open
// no pass runs, so a handler that fails every time cannot stack reports.
TEST_F(Calibration, AHandlerThatAlwaysThrowsOpensOneReportAtATime)
{
    addViews();
    // Every call throws, so every pass ends in a report.
    page.Reading = [](quint8, bool &) -> QString { throw std::runtime_error("A/D converter timed out"); };
    // Open for three periods and more.
    THoldingMessageBoxes reports(350);
    int begunAtOpen = 0;
    QList<int> passesWhileOpen;
    // The cycle is stopped from inside the second report while it is open, so no third pass
    // follows.
    reports.OnShow = [&] {
        begunAtOpen = page.Begins;
        if (reports.Shown.size() == 2)
            sup->SetCalibrating(false);
    };
    // Counts the passes begun while this box was open; each entry must be 0.
    reports.OnClose = [&] { passesWhileOpen << page.Begins - begunAtOpen; };
    sup->SetCalibrating(true);
    EXPECT_EQ_SOON(reports.Shown.size(), 2);
    EXPECT_EQ_SOON(reports.Open, 0);
    // Only one report is ever open at a time: the second one opened after the first had closed.
    EXPECT_EQ(reports.MostOpen, 1);
    EXPECT_EQ(passesWhileOpen, (QList<int>{0, 0}));
    EXPECT_EQ(reports.Shown[1].Text, QStringLiteral("A/D converter timed out"));
    EXPECT_EQ(page.Begins, 2) << "the cycle went on once the first report closed";
    EXPECT_FALSE(sup->TimerRunning());
}

TEST_F(Calibration, AHandlerThatRunsTheEventLoopDoesNotNestPasses)
{
    addViews();
    int depth = 0;
    int deepest = 0;
    // depth counts how many calls of the reading are on the stack at once. A pass started from the
    // nested wait would raise deepest to 2.
    page.Reading = [&](quint8 channel, bool &bad) {
        ++depth;
        deepest = std::max(deepest, depth);
        // Assigning OnBeginCalib restarts the timer, whose next tick then
        // comes while this pass still waits.
        if (channel == 0 && page.Begins == 1) {
            sup->SetOnBeginCalib(sup->OnBeginCalib());
            // qWait runs the event loop for 250 ms, more than one period, while channel 0 of the
            // first pass is still in progress.
            QTest::qWait(250);
        }
        --depth;
        bad = false;
        return QString();
    };
    firstPass();
    EXPECT_SOON(page.Begins >= 2);
    sup->SetCalibrating(false);
    // deepest stays 1, so the tick during the wait did not start a second pass on top of the
    // first.
    EXPECT_EQ(deepest, 1);
}

} // namespace

#include "SetupSupporterCalibrationTest.moc"
