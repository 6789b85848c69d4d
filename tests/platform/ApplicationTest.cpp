// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/ClassName.h"
#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Edit.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Messages.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

TApplication &app()
{
    // Shorthand for the application object that every test here uses.
    return *TApplication::Instance();
}

// Runs the event loop for a while, as the running program would.
void runLoop(int ms)
{
    QEventLoop loop;
    // The timer quits this nested loop, so the call returns after about ms milliseconds.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(Application, IdleRunsOnceWhenTheQueueEmptiesUntilSomethingHappens)
{
    int calls = 0;
    // The handler gets the sender and a done flag; this one leaves the flag alone.
    app().OnIdle = [&](QObject *sender, bool &) {
        EXPECT_EQ(sender, &app());
        ++calls;
    };
    runLoop(100);
    // Unhooked before the calls variable goes out of scope, since the lambda holds it by
    // reference.
    app().OnIdle = nullptr;
    // The loop's own quit timer is activity, so idle may come a few times,
    // but not on every turn of a busy loop.
    EXPECT_GE(calls, 1);
    EXPECT_LE(calls, 5);
}

TEST(Application, IdleHandlerCanUnhookItself)
{
    int calls = 0;
    app().OnIdle = [&](QObject *, bool &) {
        ++calls;
        // The handler clears itself on its first call.
        app().OnIdle = nullptr;
    };
    runLoop(50);
    QTimer ticker;
    // This gives the loop activity every 5 ms, which would bring idle back if the handler were
    // still hooked; calls stays at 1.
    ticker.start(5);
    runLoop(100);
    EXPECT_EQ(calls, 1);
}

TEST(Application, IdleNotDoneIsCalledAgainWithoutWaiting)
{
    int calls = 0;
    app().OnIdle = [&](QObject *, bool &done) {
        // done stays false until the tenth call, and ten calls must fit into 50 ms, so a handler
        // that is not done is called again without waiting for an event.
        done = ++calls >= 10;
    };
    runLoop(50);
    app().OnIdle = nullptr;
    EXPECT_GE(calls, 10);
}

class Thrower : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *) override { throw std::runtime_error("Not enough timers available"); }
};

TEST(Application, ExceptionFromAnEventHandlerIsReportedAndTheProgramGoesOn)
{
    // Collects each message box shown while it lives, with the text, icon and caption checked
    // below.
    TRecordingMessageBoxes boxes;
    QWidget window;
    auto *thrower = new Thrower;
    thrower->setParent(&window);
    thrower->setGeometry(0, 0, 50, 50);
    auto *button = new QPushButton(&window);
    button->setGeometry(60, 0, 50, 30);
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&] {
        // Only the first click throws; the second runs the handler through, which shows that the
        // program went on.
        if (++clicked == 1)
            throw std::runtime_error("handler failed");
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(thrower, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    // Handles anything the clicks posted before the reports are counted.
    QCoreApplication::sendPostedEvents();

    // One box for the press and one for the first button click; the second click does not throw.
    ASSERT_EQ(boxes.Shown.size(), 2);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("Not enough timers available"));
    EXPECT_EQ(boxes.Shown[0].Icon, TMsgIcon::Error);
    EXPECT_EQ(boxes.Shown[0].Caption, app().Title());
    EXPECT_EQ(boxes.Shown[1].Text, QStringLiteral("handler failed"));
    EXPECT_EQ(clicked, 2) << "the program goes on after a report";
}

TEST(Application, ExceptionFromATimerIsReported)
{
    TRecordingMessageBoxes boxes;
    // A zero-delay timer whose slot throws from inside the event loop.
    QTimer::singleShot(0, [] { throw std::runtime_error("tick"); });
    runLoop(50);
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("tick"));
}

// Records the enter and exit messages a container receives.
class Container : public QWidget
{
public:
    // The log is held by reference and must outlive the container.
    explicit Container(QList<QString> &log, const QString &name, QWidget *parent = nullptr)
        : QWidget(parent), FLog(log), FName(name)
    {
    }

protected:
    bool event(QEvent *event) override
    {
        // Every message event is taken here and accepted, logged or not; other events go to
        // QWidget.
        if (const TMessageEvent *m = AsMessage(event)) {
            if (m->Msg == Messages::CM_ENTER)
                FLog.append(FName + QStringLiteral(" enter"));
            if (m->Msg == Messages::CM_EXIT)
                FLog.append(FName + QStringLiteral(" exit"));
            return true;
        }
        return QWidget::event(event);
    }

private:
    QList<QString> &FLog;
    QString FName;
};

TEST(Application, FocusMovingIntoAContainerRaisesItsEnterEvent)
{
    QList<QString> log;
    QWidget window;
    auto *outside = new QLineEdit(&window);
    auto *panel = new Container(log, QStringLiteral("panel"), &window);
    panel->move(0, 40);
    auto *first = new QLineEdit(panel);
    auto *second = new QLineEdit(panel);
    second->move(0, 25);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    outside->setFocus();
    QCoreApplication::processEvents();
    // The focus starts outside, and whatever that move logged is dropped, so only the move into
    // the panel counts.
    log.clear();
    first->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QList<QString>{QStringLiteral("panel enter")});

    log.clear();
    second->setFocus();
    QCoreApplication::processEvents();
    // The focus moves between two children of the panel, which is no entry.
    EXPECT_TRUE(log.isEmpty()) << "moving within the container is no entry";

    outside->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QList<QString>{QStringLiteral("panel exit")});
}

TEST(Application, AnchoredControlsFollowTheirParent)
{
    // Each label starts at 10,10,50,20 in 200x100, and the parent grows by 30 across and 20 down:
    // a right anchor shifts x to 40, left and right stretch the width to 80, top and bottom
    // stretch the height to 40, and no anchors move the label by half the growth, to 25,20.
    QWidget parent;
    parent.resize(200, 100);
    const struct {
        Vcl::TAnchors anchors;
        QRect expected;
    } rows[] = {
        {Vcl::DefaultAnchors, {10, 10, 50, 20}},
        {Vcl::akRight | Vcl::akTop, {40, 10, 50, 20}},
        {Vcl::akLeft | Vcl::akRight | Vcl::akTop, {10, 10, 80, 20}},
        {Vcl::akLeft | Vcl::akTop | Vcl::akBottom, {10, 10, 50, 40}},
        {Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom, {10, 10, 80, 40}},
        {Vcl::TAnchors(), {25, 20, 50, 20}},
    };
    QList<TLabel *> labels;
    for (const auto &row : rows) {
        auto *label = new TLabel(&parent);
        // Without this the label would size itself to its caption and lose the 50x20.
        label->setAutoSize(false);
        label->setGeometry(10, 10, 50, 20);
        label->setAnchors(row.anchors);
        labels.append(label);
    }
    // Hidden: Qt defers the resize event until the parent shows.
    parent.resize(230, 120);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    // Labels were appended in row order, so index i pairs each label with its row.
    for (qsizetype i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->geometry(), rows[i].expected) << "row " << i;
}

// Notes, when its creation handler runs, what its variable and the
// application hold at that moment.
class TNotingForm : public TForm
{
public:
    // CreateForm is handed this variable by reference, so the creation handler can see whether the
    // new form is already in it.
    static inline TNotingForm *Variable = nullptr;

    TNotingForm()
    {
        // This records what Variable and the main form hold at the moment the form is created, not
        // after CreateForm returns.
        OnCreate = [this](QObject *) {
            ++Creations;
            SeenInVariable = Variable;
            WasMain = app().MainForm() == this;
        };
    }

    int Creations = 0;
    TNotingForm *SeenInVariable = nullptr;
    bool WasMain = false;
};

TEST(Application, CreateFormStoresTheFormBeforeItsCreationHandlerRuns)
{
    // The main form is saved and cleared, so the first form created here becomes main, and it is
    // restored at the end for the other tests.
    const QPointer<QWidget> previousMain = app().MainForm();
    app().SetMainForm(nullptr);
    app().CreateForm(TNotingForm::Variable);
    // Each form created is taken into a unique_ptr so it is deleted at the end of the test.
    std::unique_ptr<TNotingForm> first(TNotingForm::Variable);
    app().CreateForm(TNotingForm::Variable);
    std::unique_ptr<TNotingForm> second(TNotingForm::Variable);

    EXPECT_EQ(first->SeenInVariable, first.get());
    EXPECT_EQ(first->Creations, 1);
    EXPECT_TRUE(first->WasMain) << "the first form is the main form by then";
    EXPECT_EQ(second->SeenInVariable, second.get());
    EXPECT_FALSE(second->WasMain);
    EXPECT_EQ(app().MainForm(), first.get());
    app().SetMainForm(previousMain);
}

TEST(Platform, ColorsKeepRedInTheLowestByte)
{
    // Red sits in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue, so cyan
    // (0,255,255) becomes 0xFFFF00.
    EXPECT_EQ(ColorToQColor(TColor(0x0000FF)), QColor(255, 0, 0));
    EXPECT_EQ(ColorToQColor(TColor(128)), QColor(128, 0, 0));
    EXPECT_EQ(ColorToQColor(TColor(0xFF0000)), QColor(0, 0, 255));
    EXPECT_EQ(QColorToColor(QColor(0, 255, 255)), TColor(0xFFFF00));
    // System colours resolve through the application palette, to Button and to Base.
    EXPECT_EQ(ColorToQColor(Colors::clBtnFace), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(ColorToQColor(Colors::clWindow), QApplication::palette().color(QPalette::Base));
    TColor c{};
    // Names are matched without regard to case; an unknown name returns false.
    EXPECT_TRUE(IdentToColor(QStringLiteral("clwhite"), c));
    EXPECT_EQ(c, Colors::clWhite);
    EXPECT_FALSE(IdentToColor(QStringLiteral("clChartreuse"), c));
}

TEST(Platform, WindowsFontsMapToAnInstalledFamily)
{
    // The families the test role installs; each Windows face lands on the
    // one meant for it, never on whatever the system falls back to.
    const std::pair<const char *, const char *> meant[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "Liberation Sans"}, {"Verdana", "DejaVu Sans"}};
    for (const auto &[family, installed] : meant) {
        // QFontInfo reports the family Qt actually matched, not the name that was asked for.
        const QFontInfo info{QFont(QLatin1String(family))};
        EXPECT_TRUE(QFontDatabase::hasFamily(info.family())) << family;
        // A substitution is registered for each Windows name.
        EXPECT_NE(QFont::substitute(QLatin1String(family)), QLatin1String(family)) << family;
        EXPECT_EQ(info.family(), QLatin1String(installed)) << family;
        EXPECT_EQ(QFontInfo(QFont(InstalledFamily(QLatin1String(family)))).family(), QLatin1String(installed)) << family;
    }
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
    // Fonts are asked for by the installed family's own name, so that Qt never
    // looks for the nearest fonts to a name that is not there; the name the
    // page gave stays what the font reports.
    EXPECT_TRUE(QFontDatabase::hasFamily(QApplication::font().family())) << QApplication::font().family().toStdString();
    TForm form;
    form.Font()->setName(QStringLiteral("Tahoma"));
    // The name reads back as given, while the QFont underneath carries an installed family.
    EXPECT_EQ(form.Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(QFontDatabase::hasFamily(form.font().family())) << form.font().family().toStdString();
    EXPECT_EQ(QFontInfo(form.font()).family(), QFontInfo(QFont(QStringLiteral("Tahoma"))).family());
}

TEST(Platform, ClassTestIsByExactNameWithoutCase)
{
    TEdit edit;
    EXPECT_TRUE(IsClass(&edit, "TEdit"));
    EXPECT_TRUE(IsClass(&edit, "tedit"));
    // Only the exact class name counts, and none of its bases.
    EXPECT_FALSE(IsClass(&edit, "QLineEdit")) << "a TEdit is derived from it, which does not qualify";
    EXPECT_FALSE(IsClass(nullptr, "TEdit"));
}

} // namespace
