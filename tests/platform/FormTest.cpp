#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Control.h"
#include "platform/Form.h"
#include "platform/MainMenu.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// A main menu with one item, as a page gives its form.
TMainMenu *addMenu(TForm &form)
{
    auto *menu = new TMainMenu(&form);
    auto *item = new TMenuItem(menu);
    item->setCaption(QStringLiteral("&File"));
    menu->Add(item);
    form.setMenu(menu);
    return menu;
}

void showAndWait(QWidget &window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

TEST(Form, ClientSizeOfAHiddenFormIsWhatWasSetBeforeAndAfterShowing)
{
    for (const bool withMenu : {false, true}) {
        SCOPED_TRACE(withMenu ? "with a menu bar" : "without a menu bar");
        TForm form;
        if (withMenu)
            addMenu(form);
        form.setClientWidth(201);
        form.setClientHeight(238);
        EXPECT_EQ(form.ClientWidth(), 201);
        EXPECT_EQ(form.ClientHeight(), 238);

        showAndWait(form);
        EXPECT_EQ(form.ClientWidth(), 201);
        EXPECT_EQ(form.ClientHeight(), 238);
        EXPECT_EQ(form.ClientArea()->size(), QSize(201, 238)) << "the client area the controls live on";
    }
}

// Each row anchors one control on a hidden form after an early panel was
// anchored on all sides (the panel must not fix a baseline for the others),
// resizes the client area a few times, and shows the form.
struct AnchorCase
{
    const char *name;
    QSize client;             // client size when the row starts
    QList<QSize> before;      // client sizes set before the control is placed
    QRect bounds;             // the control's bounds, in the client size then
    Vcl::TAnchors anchors;
    QList<QSize> after;       // client sizes set after the control is anchored
    QRect expected;           // after showing
};

const AnchorCase anchorCases[] = {
    // Placed at client width - 64 (130) once the window is 194 wide.
    {"DoneAnchoredRightAfterTheWindowWidened", {100, 141}, {{194, 141}}, {130, 97, 58, 25},
     Vcl::akRight | Vcl::akBottom, {}, {130, 97, 58, 25}},
    {"MemoOnAllSidesKeepsItsSizeWithoutAResize", {320, 240}, {}, {6, 6, 200, 100},
     Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom, {}, {6, 6, 200, 100}},
    // 80 wider, 60 taller: the memo grows by as much.
    {"MemoGrowsWithTheWindowWhileHidden", {320, 240}, {}, {6, 6, 200, 100},
     Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom, {{400, 300}}, {6, 6, 280, 160}},
    // Only the last size counts: 30 wider, 20 taller than at anchoring.
    {"SeveralResizesBeforeTheFirstShow", {320, 240}, {}, {6, 6, 200, 100},
     Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom, {{400, 300}, {250, 200}, {350, 260}},
     {6, 6, 230, 120}},
    // (194 - 58) / 2 = 68; 40 wider keeps it centred: 68 + 20.
    {"BottomOnlyStaysCentred", {194, 141}, {}, {68, 97, 58, 25}, Vcl::akBottom, {{234, 161}}, {88, 117, 58, 25}},
    {"RightOnlyKeepsItsRightDistance", {194, 141}, {{300, 141}}, {236, 10, 58, 25}, Vcl::akRight | Vcl::akTop,
     {{250, 141}}, {186, 10, 58, 25}},
};

class FormAnchors : public ::testing::TestWithParam<AnchorCase>
{
};

TEST_P(FormAnchors, ControlsKeepTheirDistancesAsPlaced)
{
    const AnchorCase &row = GetParam();
    TForm form;
    form.setClientWidth(row.client.width());
    form.setClientHeight(row.client.height());
    auto *panel = new TMemo(form.ClientArea());
    panel->SetBounds(0, 0, 50, 50);
    panel->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    for (const QSize &size : row.before) {
        form.setClientWidth(size.width());
        form.setClientHeight(size.height());
    }
    auto *control = new TButton(form.ClientArea());
    control->SetBounds(row.bounds.x(), row.bounds.y(), row.bounds.width(), row.bounds.height());
    control->setAnchors(row.anchors);
    for (const QSize &size : row.after) {
        form.setClientWidth(size.width());
        form.setClientHeight(size.height());
    }
    EXPECT_EQ(control->geometry(), row.expected) << "while hidden";
    showAndWait(form);
    EXPECT_EQ(control->geometry(), row.expected) << "once shown";
}

INSTANTIATE_TEST_SUITE_P(Rows, FormAnchors, ::testing::ValuesIn(anchorCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Form, AnchorsTakeTheSizeOfAFormResizedThroughQt)
{
    // A plain resize of a hidden window leaves Qt's client area at its old
    // size until the window shows.
    TForm form;
    form.resize(320, 240);
    auto *memo = new TMemo(form.ClientArea());
    memo->SetBounds(0, 0, 200, 100);
    memo->setAnchors(Vcl::akLeft | Vcl::akTop | Vcl::akRight | Vcl::akBottom);
    showAndWait(form);
    EXPECT_EQ(memo->size(), QSize(200, 100));
}

// The outer size of windows not yet framed follows the frames seen so far.
class FormFrame : public ::testing::Test
{
protected:
    void SetUp() override { TForm::ForgetFrames(); }
    void TearDown() override
    {
        TApplication::Instance()->SetMainForm(nullptr);
        TForm::ForgetFrames();
    }

    static QMargins realFrame(const QWidget &w)
    {
        const QRect f = w.frameGeometry(), g = w.geometry();
        return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
    }
};

TEST_F(FormFrame, WithoutAnyFramedWindowTheOuterSizeIsTheWindowSize)
{
    TForm form;
    form.setWidth(300);
    form.setHeight(200);
    EXPECT_EQ(form.size(), QSize(300, 200));
    EXPECT_EQ(form.FrameMargins(), QMargins());
}

TEST_F(FormFrame, AHiddenFormTakesTheFrameOfItsStyleElseTheMainFormsElseNone)
{
    TForm main;
    showAndWait(main);
    const QMargins mainFrame = realFrame(main);
    ASSERT_NE(mainFrame, QMargins()) << "the platform frames windows";

    TForm dialog;
    dialog.setBorderStyle(TForm::bsDialog);
    EXPECT_EQ(dialog.FrameMargins(), QMargins()) << "the main form is not the application's main form yet";
    TApplication::Instance()->SetMainForm(&main);
    EXPECT_EQ(dialog.FrameMargins(), mainFrame) << "no dialog framed yet: the main form's frame";

    TForm frameless;
    frameless.setBorderStyle(TForm::bsNone);
    showAndWait(frameless);
    EXPECT_EQ(realFrame(frameless), QMargins());
    frameless.hide();
    TForm hiddenFrameless;
    hiddenFrameless.setBorderStyle(TForm::bsNone);
    EXPECT_EQ(hiddenFrameless.FrameMargins(), QMargins()) << "a frameless window was framed: its frame, not the main form's";

    // Set hidden, the outer size comes out as set once the window shows.
    dialog.setWidth(300);
    dialog.setHeight(200);
    EXPECT_EQ(dialog.Width(), 300);
    EXPECT_EQ(dialog.Height(), 200);
    EXPECT_EQ(dialog.width(), 300 - mainFrame.left() - mainFrame.right());
    showAndWait(dialog);
    EXPECT_EQ(dialog.Width(), dialog.frameGeometry().width());
    EXPECT_EQ(dialog.Width(), 300);
    EXPECT_EQ(dialog.Height(), 200);
}

} // namespace
