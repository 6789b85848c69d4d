// SPDX-License-Identifier: MIT
#include "SetupCtrls/Accessible.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/AccessibleEvents.h"
#include "platform/FocusMark.h"

#include <QAccessible>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A window holding a panel with an edit box and six standing jumpers in two
// rows, created out of reading order, and a button after the panel.
class Keyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallSetupCtrlsAccessibility();
        window = std::make_unique<QWidget>();
        window->resize(300, 200);
        panel = new TRadioPanel(window.get());
        panel->setGeometry(0, 0, 200, 120);
        // Named by place: row a or b, column 1 to 3. Created bottom row first,
        // right to left, the edit box last, as a page may list them.
        for (const char *name : {"b3", "b2", "b1", "a3", "a2", "a1"}) {
            auto *jumper = new TTwoJumper(panel);
            jumper->setObjectName(QLatin1String(name));
            jumper->setOrientation(TTwoJumper::otLeft);
            jumper->SetBounds(8 + 16 * (name[1] - '1'), name[0] == 'a' ? 30 : 70, 18, 34);
        }
        edit = new QLineEdit(panel);
        edit->setGeometry(100, 4, 80, 20);
        panel->show();
        after = new QPushButton(QStringLiteral("After"), window.get());
        after->setGeometry(210, 10, 60, 25);
        // A jumper outside a panel takes no focus.
        (new TTwoJumper(window.get()))->setGeometry(210, 60, 18, 34);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The person's last input a key, as when Tab or a menu entry chosen
        // by keys brings the focus to the panel.
        QTest::keyClick(window.get(), Qt::Key_Shift);
    }

    TTwoJumper *jumper(const char *name) const { return panel->findChild<TTwoJumper *>(QLatin1String(name)); }

    QString focusName() const
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QStringLiteral("(none)");
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    std::unique_ptr<QWidget> window;
    TRadioPanel *panel = nullptr;
    QLineEdit *edit = nullptr;
    QPushButton *after = nullptr;
};

// The jumpers take no focus: Tab goes from the panel to its edit box and on
// as the window orders its controls, and Ctrl+Up from any of them brings the
// focus back to the panel, which works the jumpers.
TEST_F(Keyboard, TheJumpersAddNoTabStop)
{
    edit->setObjectName(QStringLiteral("edit"));
    after->setObjectName(QStringLiteral("after"));
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFocus();
    QStringList visited;
    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}},     {Qt::Key_Backtab, {}},
        {Qt::Key_Up, Qt::ControlModifier}, {Qt::Key_Tab, {}}, {Qt::Key_Up, Qt::ControlModifier},
    };
    for (const auto &[key, modifiers] : keys) {
        press(key, modifiers);
        visited.append(focusName());
    }
    EXPECT_EQ(visited, QStringList({"edit", "after", "edit", "after", "panel", "edit", "panel"}));
    for (TTwoJumper *j : panel->findChildren<TTwoJumper *>())
        EXPECT_EQ(j->focusPolicy(), Qt::NoFocus);
}

struct ArrowCase
{
    const char *name;
    std::vector<int> keys; // pressed with the panel focused
    const char *current;
};

const ArrowCase arrowCases[] = {
    {"TheFirstToBeginWith", {}, "a1"},
    {"RightReadsAlongTheRow", {Qt::Key_Right, Qt::Key_Right}, "a3"},
    {"RightGoesOnToTheNextRow", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, "b1"},
    {"LeftStopsAtTheFirst", {Qt::Key_Left}, "a1"},
    {"EndGoesToTheLast", {Qt::Key_End}, "b3"},
    {"RightStopsAtTheLast", {Qt::Key_End, Qt::Key_Right}, "b3"},
    {"HomeGoesToTheFirst", {Qt::Key_End, Qt::Key_Home}, "a1"},
    {"DownKeepsTheColumn", {Qt::Key_Right, Qt::Key_Down}, "b2"},
    {"DownStopsAtTheLastRow", {Qt::Key_Down, Qt::Key_Down}, "b1"},
    {"UpKeepsTheColumn", {Qt::Key_End, Qt::Key_Up}, "a3"},
    {"UpStopsAtTheFirstRow", {Qt::Key_Up}, "a1"},
};

void PrintTo(const ArrowCase &row, std::ostream *os)
{
    *os << row.name;
}

class ArrowKeys : public Keyboard, public ::testing::WithParamInterface<ArrowCase>
{
};

TEST_P(ArrowKeys, MoveTheCurrentJumperAndKeepTheFocusOnThePanel)
{
    const ArrowCase &row = GetParam();
    panel->setFocus();
    for (int key : row.keys)
        press(key);
    EXPECT_EQ(QApplication::focusWidget(), panel);
    ASSERT_NE(panel->CurrentJumper(), nullptr);
    EXPECT_EQ(panel->CurrentJumper()->objectName(), QLatin1String(row.current));
    for (TTwoJumper *j : panel->findChildren<TTwoJumper *>())
        EXPECT_FALSE(j->Closed()) << qPrintable(j->objectName()) << ": moving toggles nothing";
}

INSTANTIATE_TEST_SUITE_P(Rows, ArrowKeys, ::testing::ValuesIn(arrowCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Entering the jumpers starts on the installed one (the chosen one of a
// radio group); a click makes its jumper current and leaves the focus where
// it was; a window left and activated again keeps its current jumper.
TEST_F(Keyboard, TheCurrentJumperStartsOnTheInstalledOneAndFollowsClicks)
{
    jumper("b2")->setClosed(true);
    panel->setFocus();
    EXPECT_EQ(panel->CurrentJumper(), jumper("b2"));
    press(Qt::Key_Home);
    QTest::mouseClick(jumper("a3"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), panel) << "a click takes no focus";
    EXPECT_EQ(panel->CurrentJumper(), jumper("a3"));

    edit->setFocus();
    QTest::mouseClick(jumper("b3"), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), edit) << "a click leaves the focus where it was";
    press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(panel->CurrentJumper(), jumper("a3")) << "the first installed as they read: a3, b2, b3";

    press(Qt::Key_End);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), panel);
    EXPECT_EQ(panel->CurrentJumper(), jumper("b3"));
}

// Space does what a click does, radio rule and events in the same order;
// a held Space toggles once.
TEST_F(Keyboard, SpaceClicksTheCurrentJumper)
{
    QStringList events;
    panel->setRadioEnabled(true);
    panel->OnRadioChange = [&](QObject *s) { events.append("radio " + s->objectName()); };
    for (TTwoJumper *j : panel->findChildren<TTwoJumper *>())
        j->OnClick = [&](QObject *s) { events.append("click " + s->objectName()); };
    jumper("a1")->setClosed(true);

    QTest::mouseClick(jumper("a2"), Qt::LeftButton);
    const QStringList byMouse = events;
    jumper("a1")->setClosed(true);
    jumper("a2")->setClosed(false);
    events.clear();

    panel->setFocus(); // starts on the installed a1
    press(Qt::Key_Right);
    ASSERT_EQ(panel->CurrentJumper(), jumper("a2"));
    press(Qt::Key_Space);
    EXPECT_EQ(events, byMouse);
    EXPECT_EQ(events, QStringList({"radio a2", "click a2"}));
    EXPECT_TRUE(jumper("a2")->Closed());
    EXPECT_FALSE(jumper("a1")->Closed());

    panel->setRadioEnabled(false);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(panel, &repeat);
    EXPECT_TRUE(jumper("a2")->Closed()) << "a repeated press toggles nothing";
}

// What is typed at the panel goes into its edit box, replacing the text.
TEST_F(Keyboard, TypingAtThePanelFillsItsEditBox)
{
    edit->setText(QStringLiteral("300"));
    panel->setFocus();
    QTest::keyClicks(panel, QStringLiteral("2A0"));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(edit->text(), QStringLiteral("2A0"));
    for (TTwoJumper *j : panel->findChildren<TTwoJumper *>())
        EXPECT_FALSE(j->Closed());
}

// Focus the mouse brought, as hovering over a circle gives its panel, takes
// neither Space nor typing until an arrow or a click starts the work.
TEST_F(Keyboard, AfterTheMouseOnlyAnArrowOrAClickStartsTheKeys)
{
    edit->setText(QStringLiteral("300"));
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &move);
    panel->setFocus();
    QTest::keyClicks(panel, QStringLiteral(" 2A0"));
    EXPECT_EQ(QApplication::focusWidget(), panel);
    EXPECT_EQ(edit->text(), QStringLiteral("300"));
    EXPECT_FALSE(jumper("a1")->Closed());
    press(Qt::Key_Right);
    press(Qt::Key_Space);
    EXPECT_TRUE(jumper("a2")->Closed()) << "the arrow started the keys";

    after->setFocus();
    QApplication::sendEvent(window.get(), &move);
    panel->setFocus();
    press(Qt::Key_Space);
    EXPECT_TRUE(jumper("a2")->Closed());
    QTest::mouseClick(jumper("a3"), Qt::LeftButton);
    ASSERT_TRUE(jumper("a3")->Closed());
    press(Qt::Key_Space);
    EXPECT_FALSE(jumper("a3")->Closed()) << "the click into the panel started the keys";
}

// A screen reader follows the current jumper as the panel's focused child,
// and hears each one the keys move to.
TEST_F(Keyboard, MovingAnnouncesTheCurrentJumper)
{
    QList<QObject *> announced;
    SetFocusWatcher([&](QObject *o) { announced.append(o); });
    panel->setFocus();
    // How the keys work is told with the jumper entered on, once.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(jumper("a1"))->text(QAccessible::Description).contains(
        QLatin1String("Ctrl+Up")));
    press(Qt::Key_Right);
    press(Qt::Key_Right); // a3
    press(Qt::Key_Right); // b1
    press(Qt::Key_Left);  // a3
    SetFocusWatcher({});
    EXPECT_EQ(announced, QList<QObject *>({jumper("a1"), jumper("a2"), jumper("a3"), jumper("b1"), jumper("a3")}));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(jumper("a3"));
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->state().focused);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(jumper("b1"))->state().focused);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel)->focusChild(), face);
    EXPECT_EQ(face->text(QAccessible::Description), QString()) << "not again at each move";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(jumper("a1"))->text(QAccessible::Description), QString());
}

class FocusMark : public Keyboard, public ::testing::WithParamInterface<qreal>
{
};

// The mark is a ring two logical pixels wide just inside the jumper's
// uncovered part, of one colour that stands out 3:1 from the panel outside
// it and from the body inside it, installed or removed; a2 spans columns 24
// to 41 and rows 30 to 63, and a1, created after it and so above it, covers
// its first two columns. Everything else is as unfocused.
TEST_P(FocusMark, RingsTheCurrentJumperAndVanishesWithTheFocus)
{
    const qreal ratio = GetParam();
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "removed");
        jumper("a2")->setClosed(installed);
        jumper("a1")->setClosed(false);
        // The focus outside the panel, so that the edit box shows no cursor.
        after->setFocus();
        const QImage before = RenderAt(panel, ratio);
        press(Qt::Key_Up, Qt::ControlModifier);
        ASSERT_EQ(QApplication::focusWidget(), panel);
        press(Qt::Key_Home);
        press(Qt::Key_Right);
        ASSERT_EQ(panel->CurrentJumper(), jumper("a2"));
        const QImage marked = RenderAt(panel, ratio);
        const QRect ring(26 * ratio, 30 * ratio, 16 * ratio, 34 * ratio); // columns 26..41, rows 30..63
        const QRect inside = ring.adjusted(2 * ratio, 2 * ratio, -2 * ratio, -2 * ratio);
        const unsigned mark = Rgb(marked, ring.left(), ring.top());
        int wrong = 0;
        for (int y = 0; y < marked.height(); ++y)
            for (int x = 0; x < marked.width(); ++x) {
                const bool onRing = ring.contains(x, y) && !inside.contains(x, y);
                wrong += Rgb(marked, x, y) != (onRing ? mark : Rgb(before, x, y));
            }
        EXPECT_EQ(wrong, 0) << "at ratio " << ratio;
        // Beside it: the panel above the jumper, the body below the ring.
        const QColor above = QColor::fromRgb(Rgb(before, ring.center().x(), ring.top() - 1));
        const QColor body = QColor::fromRgb(Rgb(before, ring.center().x(), inside.top()));
        EXPECT_GE(ContrastRatio(QColor::fromRgb(mark), above), 3.0) << "against the panel";
        EXPECT_GE(ContrastRatio(QColor::fromRgb(mark), body), 3.0) << "against the body";

        after->setFocus();
        EXPECT_EQ(RenderAt(panel, ratio), before) << "no mark once the focus left the panel";
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, FocusMark, ::testing::Values(1.0, 2.0),
                         [](const auto &info) { return "Ratio" + std::to_string(int(info.param)); });

// The focus given to the panel after the mouse was used, as a popup opened
// by hovering gets it, and clicks on the jumpers leave every pixel as it was.
TEST_F(Keyboard, TheMouseAloneShowsNoMark)
{
    QTest::mouseClick(after, Qt::LeftButton);
    after->setFocus();
    const QImage before = Render(panel);
    panel->setFocus();
    EXPECT_EQ(Render(panel), before);
    QTest::mouseClick(jumper("a2"), Qt::LeftButton);
    QTest::mouseClick(jumper("a2"), Qt::LeftButton);
    EXPECT_EQ(Render(panel), before);
}

} // namespace
