// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Control.h"
#include "platform/Edit.h"
#include "platform/Form.h"
#include "platform/MainMenu.h"
#include "platform/Memo.h"
#include "platform/MenuItem.h"
#include "platform/page/PageReader.h"

#include <QMap>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// A main menu with one item, as a page gives its form.
TMainMenu *addMenu(TForm &form)
{
    // The menu is parented to the form and set as its menu, so a menu bar takes space above the
    // client area.
    auto *menu = new TMainMenu(&form);
    auto *item = new TMenuItem(menu);
    item->setCaption(QStringLiteral("&File"));
    menu->Add(item);
    form.setMenu(menu);
    return menu;
}

// Shows the window and waits until it is exposed, so geometry read afterwards comes from the
// placed window.
void showAndWait(QWidget &window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

TEST(Form, ClientSizeOfAHiddenFormIsWhatWasSetBeforeAndAfterShowing)
{
    // Run with and without a menu bar: the bar must not be taken out of the client height set
    // while hidden.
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

// RightOnlyKeepsItsRightDistance: at width 300 the right gap is 300 - 236 - 58 = 6, so at width
// 250 the left edge is 250 - 6 - 58 = 186.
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
    // These sizes change the client area before the control exists, so its anchor distances are
    // measured against the last of them; only the sizes in row.after should move it.
    for (const QSize &size : row.before) {
        form.setClientWidth(size.width());
        form.setClientHeight(size.height());
    }
    auto *control = new TButton(form.ClientArea());
    // The bounds are in the client area's coordinates at this moment, and setting the anchors next
    // fixes the distances from them.
    control->SetBounds(row.bounds.x(), row.bounds.y(), row.bounds.width(), row.bounds.height());
    control->setAnchors(row.anchors);
    for (const QSize &size : row.after) {
        form.setClientWidth(size.width());
        form.setClientHeight(size.height());
    }
    // Checked hidden and again after showing, so a layout done on first show must agree with the
    // one done while hidden.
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
    // The expected 200 by 100 means the anchors measured against the 320 by 240 size already set,
    // not a stale client area that grows on showing.
    showAndWait(form);
    EXPECT_EQ(memo->size(), QSize(200, 100));
}

// The outer size of windows not yet framed follows the frames seen so far.
class FormFrame : public ::testing::Test
{
protected:
    // ForgetFrames drops the frames seen so far, so each test starts as if no window had been
    // framed; TearDown also unsets the main form for the tests that follow.
    void SetUp() override { TForm::ForgetFrames(); }
    void TearDown() override
    {
        TApplication::Instance()->SetMainForm(nullptr);
        TForm::ForgetFrames();
    }

    // The margins between frame geometry and geometry on each side; right and bottom subtract
    // right() from right(), so QRect's inclusive edges cancel.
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
    // The checks below need a real frame; on a platform without frames the test stops here.
    ASSERT_NE(mainFrame, QMargins()) << "the platform frames windows";

    TForm dialog;
    dialog.setBorderStyle(TForm::bsDialog);
    EXPECT_EQ(dialog.FrameMargins(), QMargins()) << "the main form is not the application's main form yet";
    TApplication::Instance()->SetMainForm(&main);
    EXPECT_EQ(dialog.FrameMargins(), mainFrame) << "no dialog framed yet: the main form's frame";

    TForm frameless;
    frameless.setBorderStyle(TForm::bsNone);
    showAndWait(frameless);
    // Showing a frameless window records an empty frame for that style, which the hidden frameless
    // form then takes.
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
    // While hidden, the widget is the outer width less the borrowed main-form frame; once shown,
    // Width matches the real frame geometry.
    EXPECT_EQ(dialog.width(), 300 - mainFrame.left() - mainFrame.right());
    showAndWait(dialog);
    EXPECT_EQ(dialog.Width(), dialog.frameGeometry().width());
    EXPECT_EQ(dialog.Width(), 300);
    EXPECT_EQ(dialog.Height(), 200);
}

// The close paths: the close box (the window system's close) and Close().
struct CloseCase
{
    const char *name;
    Vcl::TCloseAction action;
    // The state expected after the close: still visible, minimized, or deleted.
    bool visible;
    bool minimized;
    bool deleted;
};

// caNone keeps the form, caHide hides it, caFree deletes it and caMinimize minimizes it while
// leaving it visible.
const CloseCase closeCases[] = {
    {"None", Vcl::caNone, true, false, false},
    {"Hide", Vcl::caHide, false, false, false},
    {"Free", Vcl::caFree, false, false, true},
    {"Minimize", Vcl::caMinimize, true, true, false},
};

// The bool picks the path: true closes through the window handle, as the close box does, false
// calls Close().
class FormClose : public ::testing::TestWithParam<std::tuple<CloseCase, bool>>
{
};

TEST_P(FormClose, TheHandlersActionDecides)
{
    const auto &[row, closeBox] = GetParam();
    // A QPointer, so a form deleted by caFree reads as null instead of dangling.
    QPointer<TForm> form = new TForm;
    QList<Vcl::TCloseAction> offered;
    QObject *sender = nullptr;
    // Records the sender and the action offered, then replaces it with the row's action.
    form->OnClose = [&](QObject *s, Vcl::TCloseAction &action) {
        sender = s;
        offered.append(action);
        action = row.action;
    };
    showAndWait(*form);
    if (closeBox)
        form->windowHandle()->close();
    else
        form->Close();
    EXPECT_EQ(offered, QList<Vcl::TCloseAction>{Vcl::caHide}) << "called once, synchronously, with caHide";
    EXPECT_EQ(sender, form.data());
    // A caFree form goes through deferred deletion, so only after these events are flushed can the
    // pointer read as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(form.isNull(), row.deleted);
    if (form) {
        EXPECT_EQ(form->isVisible(), row.visible);
        EXPECT_EQ(form->isMinimized(), row.minimized);
        // Forms not deleted by the close are deleted here.
        delete form;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FormClose, ::testing::Combine(::testing::ValuesIn(closeCases), ::testing::Bool()),
                         [](const auto &info) {
                             // Names such as FreeByCloseBox and NoneByClose.
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) ? "ByCloseBox" : "ByClose");
                         });

// An exception from OnClose must leave the form open and come back as one message box with its
// text.
TEST(Form, AHandlerThatThrowsKeepsTheFormOpenAndIsReported)
{
    TRecordingMessageBoxes boxes;
    TForm form;
    form.OnClose = [](QObject *, Vcl::TCloseAction &) { throw std::runtime_error("cannot close"); };
    showAndWait(form);
    form.Close();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("cannot close"));
}

TEST(Form, ActivationRaisesOnActivateAndOnDeactivate)
{
    // Qt tells the newly active window before the one it leaves; each
    // form's own order is what counts.
    QMap<QObject *, QStringList> log;
    TForm first, second;
    for (TForm *form : {&first, &second}) {
        form->OnActivate = [&log](QObject *sender) { log[sender].append(QStringLiteral("on")); };
        form->OnDeactivate = [&log](QObject *sender) { log[sender].append(QStringLiteral("off")); };
    }
    showAndWait(first);
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    showAndWait(second);
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    // First was activated and then left for second; second never lost activation.
    EXPECT_EQ(log.value(&first), (QStringList{QStringLiteral("on"), QStringLiteral("off")}));
    EXPECT_EQ(log.value(&second), QStringList{QStringLiteral("on")});
}

// A form that takes over its activation, as a popup does.
class TSelfActivatingForm : public TForm
{
public:
    // TakeOver is what HandleActivation answers; Calls keeps each argument it was called with,
    // true for activation and false for deactivation.
    bool TakeOver = true;
    QList<bool> Calls;

protected:
    bool HandleActivation(bool active) override
    {
        Calls.append(active);
        return TakeOver;
    }
};

struct ActivationFocusCase
{
    const char *name;
    bool takeOver;
    bool focusedByProgram; // the program focuses the edit before activation
    bool editFocused;
};

// Taken over, activation leaves the focus where the program put it, or out of the controls; by
// default it moves to the edit, the first control.
const ActivationFocusCase activationFocusCases[] = {
    {"TakenOverKeepsFocusOutOfTheControls", true, false, false},
    {"TakenOverKeepsFocusTheProgramGave", true, true, true},
    {"DefaultActivationFocusesTheFirstControl", false, false, true},
};

class FormActivationFocus : public ::testing::TestWithParam<ActivationFocusCase>
{
};

TEST_P(FormActivationFocus, FocusAfterActivation)
{
    const ActivationFocusCase &row = GetParam();
    // Another window is made active first, so activating the form is a real change.
    TForm other;
    showAndWait(other);
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    TSelfActivatingForm form;
    form.TakeOver = row.takeOver;
    auto *edit = new TEdit(form.ClientArea());
    form.show();
    // The focus given here, before activation, must survive a taken-over activation.
    if (row.focusedByProgram)
        edit->setFocus();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget() == edit, row.editFocused);
    EXPECT_TRUE(form.Calls.contains(true));

    // Once the user has been in the edit, coming back does not return there.
    if (row.takeOver) {
        // After the user has been in the edit, leaving for the other window and coming back must
        // not return the focus there, and exactly one deactivation is reported.
        edit->setFocus();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_NE(QApplication::focusWidget(), edit);
        EXPECT_EQ(form.Calls.count(false), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, FormActivationFocus, ::testing::ValuesIn(activationFocusCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct FlagsCase
{
    const char *name;
    TForm::TFormBorderStyle border;
    Vcl::TFormStyle style;
    Qt::WindowType type;
    Qt::WindowFlags present;
    Qt::WindowFlags absent;
};

// Each row lists flags that must all be set and flags none of which may be set; other flags are
// not checked.
const FlagsCase flagsCases[] = {
    {"Sizeable", TForm::bsSizeable, Vcl::fsNormal, Qt::Window, {}, Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint},
    {"SizeToolWinOnTop", TForm::bsSizeToolWin, Vcl::fsStayOnTop, Qt::Tool,
     Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
     Qt::WindowMinMaxButtonsHint | Qt::MSWindowsFixedSizeDialogHint},
    {"ToolWindow", TForm::bsToolWindow, Vcl::fsNormal, Qt::Tool,
     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint, Qt::WindowStaysOnTopHint},
    {"Dialog", TForm::bsDialog, Vcl::fsNormal, Qt::Dialog, Qt::WindowCloseButtonHint,
     Qt::WindowMinMaxButtonsHint},
    {"None", TForm::bsNone, Vcl::fsStayOnTop, Qt::Window, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint, {}},
};

class FormFlags : public ::testing::TestWithParam<FlagsCase>
{
};

// Set on a hidden form; the flags are read without showing it.
TEST_P(FormFlags, BorderAndFormStyleSetTheWindowFlags)
{
    const FlagsCase &row = GetParam();
    TForm form;
    form.setBorderStyle(row.border);
    form.setFormStyle(row.style);
    // windowType() gives the base type, so Qt::Tool and Qt::Dialog are compared without the hint
    // flags.
    EXPECT_EQ(form.windowType(), row.type);
    EXPECT_EQ(form.windowFlags() & row.present, row.present);
    EXPECT_EQ(form.windowFlags() & row.absent, Qt::WindowFlags());
}

INSTANTIATE_TEST_SUITE_P(Rows, FormFlags, ::testing::ValuesIn(flagsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Form, APageSetsTheFormsStylesAndTag)
{
    TForm form;
    // The enum names and the number are read from the page text into BorderStyle, FormStyle and
    // Tag.
    TPageReader::LoadFromText(&form, QStringLiteral(R"(object Popup: TForm
  BorderStyle = bsSizeToolWin
  FormStyle = fsStayOnTop
  Tag = 2
end
)"),
                              QStringLiteral("popup.page"));
    EXPECT_EQ(form.BorderStyle(), TForm::bsSizeToolWin);
    EXPECT_EQ(form.FormStyle(), Vcl::fsStayOnTop);
    EXPECT_EQ(form.Tag(), 2);
}

TEST(Form, StyleChangedOnAShownFormKeepsItShown)
{
    TForm form;
    showAndWait(form);
    // Changing Qt window flags on a shown widget hides it, so the form must be visible again after
    // the style change.
    form.setFormStyle(Vcl::fsStayOnTop);
    EXPECT_TRUE(form.isVisible());
}

// Enter and Escape press the form's default and cancel buttons.
class FormKeys : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The buttons are made without a parent and moved onto the client area here; each click
        // appends the clicked button's name.
        for (TButton *b : {ok, cancel, other}) {
            b->setParent(form.ClientArea());
            b->OnClick = [this](QObject *sender) { pressed.append(sender->objectName()); };
        }
        ok->setObjectName(QStringLiteral("Ok"));
        ok->setDefault(true);
        cancel->setObjectName(QStringLiteral("Cancel"));
        cancel->setCancel(true);
        cancel->move(0, 30);
        other->setObjectName(QStringLiteral("Other"));
        other->move(0, 60);
        edit->move(0, 90);
        showAndWait(form);
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    TForm form;
    // form is declared before the controls, so it exists when the edit's initializer asks for its
    // client area.
    TButton *ok = new TButton;
    TButton *cancel = new TButton;
    TButton *other = new TButton;
    TEdit *edit = new TEdit(form.ClientArea());
    QStringList pressed;
};

TEST_F(FormKeys, EnterAndEscapePressTheirButtons)
{
    // Return presses the focused button when that is a button, otherwise the default one; Escape
    // presses Cancel from both the edit and another button; Ctrl keeps Return from being a dialog
    // key.
    const struct {
        const char *name;
        QWidget *focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList expected;
    } rows[] = {
        {"Return in the edit", edit, Qt::Key_Return, {}, {QStringLiteral("Ok")}},
        {"keypad Enter in the edit", edit, Qt::Key_Enter, Qt::KeypadModifier, {QStringLiteral("Ok")}},
        {"Escape in the edit", edit, Qt::Key_Escape, {}, {QStringLiteral("Cancel")}},
        {"Return on another button", other, Qt::Key_Return, {}, {QStringLiteral("Other")}},
        {"Escape on another button", other, Qt::Key_Escape, {}, {QStringLiteral("Cancel")}},
        {"Return on the form itself", &form, Qt::Key_Return, {}, {QStringLiteral("Ok")}},
        {"Ctrl+Return is no dialog key", edit, Qt::Key_Return, Qt::ControlModifier, {}},
    };
    for (const auto &row : rows) {
        pressed.clear();
        row.focus->setFocus();
        // Sent to the focused widget, where the form must catch it as a dialog key.
        QTest::keyClick(row.focus, row.key, row.modifiers);
        EXPECT_EQ(pressed, row.expected) << row.name;
    }
}

TEST_F(FormKeys, TheCloseBoxDoesNotPressCancel)
{
    // Closing through the window handle, as the close box does, hides the form without clicking
    // Cancel.
    form.windowHandle()->close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(FormKeys, ADisabledButtonIsNotPressed)
{
    // Escape with Cancel disabled presses nothing, not even another button.
    cancel->setEnabled(false);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_TRUE(pressed.isEmpty());
}

} // namespace
