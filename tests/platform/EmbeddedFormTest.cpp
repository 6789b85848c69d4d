// SPDX-License-Identifier: MIT
// Forms that live inside another window, as where the window system does
// not let the program place its windows.

#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

// A main window with two small windows inside it, A over B where they
// overlap, each with a button; the main window has a button of its own.
class EmbeddedForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<TForm>();
        host->setClientWidth(640);
        host->setClientHeight(480);
        hostButton = button(host.get(), "HostButton");
        for (TForm **form : {&b, &a}) {
            *form = new TForm;
            (*form)->setBorderStyle(TForm::bsSizeToolWin);
            (*form)->setClientWidth(200);
            (*form)->setClientHeight(120);
            (*form)->EmbedIn(host->ClientArea());
            (*form)->setCaption(form == &a ? QStringLiteral("A") : QStringLiteral("B"));
            (*form)->move(form == &a ? QPoint(40, 30) : QPoint(140, 60));
            (*form)->OnActivate = TNotifyEvent([this, form](QObject *) { heard.append((*form)->Caption() + "+"); });
            (*form)->OnDeactivate = TNotifyEvent([this, form](QObject *) { heard.append((*form)->Caption() + "-"); });
            (*form)->Show();
        }
        aButton = button(a, "AButton");
        bButton = button(b, "BButton");
        host->OnActivate = TNotifyEvent([this](QObject *) { heard.append("host+"); });
        host->OnDeactivate = TNotifyEvent([this](QObject *) { heard.append("host-"); });
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        hostButton->setFocus();
        heard.clear();
    }

    // Closing the main window moves the focus, which the handlers hear.
    void TearDown() override { host.reset(); }

    static TButton *button(TForm *form, const char *name)
    {
        auto *b = new TButton(form->ClientArea());
        b->setObjectName(QLatin1String(name));
        b->setGeometry(10, 10, 60, 25);
        b->show();
        return b;
    }

    // The caption strip's middle and the close box, in the form's pixels.
    static QStyleOptionTitleBar caption(const TForm *form)
    {
        QStyleOptionTitleBar option;
        option.initFrom(form);
        const int frame = form->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, form);
        option.rect = QRect(frame, frame, form->width() - 2 * frame, form->ClientArea()->y() - frame);
        option.titleBarFlags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        option.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarCloseButton;
        return option;
    }
    static QPoint captionMiddle(const TForm *form)
    {
        const QStyleOptionTitleBar option = caption(form);
        return form->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, form).center();
    }
    static QPoint closeBox(const TForm *form)
    {
        const QStyleOptionTitleBar option = caption(form);
        return form->style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, form).center();
    }

    std::unique_ptr<TForm> host;
    TForm *a = nullptr;
    TForm *b = nullptr;
    TButton *hostButton = nullptr;
    TButton *aButton = nullptr;
    TButton *bButton = nullptr;
    QStringList heard;
};

TEST_F(EmbeddedForm, ItsFrameAndCaptionSurroundTheClientArea)
{
    EXPECT_TRUE(a->Embedded());
    EXPECT_FALSE(a->isWindow());
    EXPECT_EQ(a->parentWidget(), host->ClientArea());
    EXPECT_EQ(a->ClientArea()->size(), QSize(200, 120));
    const QMargins frame = a->FrameMargins();
    EXPECT_GT(frame.top(), frame.left()) << "a caption above the client area";
    EXPECT_EQ(QSize(a->Width(), a->Height()), a->size());
    EXPECT_EQ(QSize(a->Width(), a->Height()), QSize(200, 120).grownBy(frame));
    EXPECT_EQ(QPoint(a->Left(), a->Top()), QPoint(40, 30)) << "in the client area's coordinates";
    a->setWidth(300);
    EXPECT_EQ(a->ClientWidth(), 300 - frame.left() - frame.right());
    EXPECT_EQ(a->accessibleName(), QStringLiteral("A")) << "screen readers name it by its caption";
}

// The window's edges are on it, one pixel beyond them not, whatever the
// main window's place on the screen.
TEST_F(EmbeddedForm, ScreenPointsAreMappedThroughTheMainWindow)
{
    const QPoint origin = host->ClientArea()->mapToGlobal(a->pos());
    ASSERT_EQ(ScreenTopLeft(a), origin);
    const struct {
        QPoint at;
        bool on;
    } rows[] = {
        {{0, 0}, true},
        {{a->width() - 1, a->height() - 1}, true},
        {{-1, 5}, false},
        {{5, -1}, false},
        {{a->width(), 5}, false},
        {{5, a->height()}, false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(a->ContainsScreenPoint(origin + row.at), row.on) << row.at.x() << "," << row.at.y();
    host->move(host->pos() + QPoint(37, 23));
    EXPECT_EQ(a->ContainsScreenPoint(host->ClientArea()->mapToGlobal(a->pos())), true) << "after the main window moved";
}

// Active is where the keyboard focus is: each move between the main window
// and the forms in it deactivates one and activates the other, and the
// form taking the focus comes to the front.
TEST_F(EmbeddedForm, TheFocusActivatesAndAClickBringsItBack)
{
    aButton->setFocus();
    EXPECT_EQ(heard, (QStringList{"host-", "A+"}));
    EXPECT_EQ(ActiveWindow(), a);

    heard.clear();
    QTest::mouseClick(b->ClientArea(), Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(heard, (QStringList{"A-", "B+"})) << "a click on the form activates it";
    EXPECT_GT(host->ClientArea()->children().indexOf(b), host->ClientArea()->children().indexOf(a)) << "B over A";
    EXPECT_EQ(QApplication::focusWidget(), b) << "clicked, the form holds the focus itself";

    heard.clear();
    QTest::mouseClick(host->ClientArea(), Qt::LeftButton, {}, QPoint(600, 400));
    EXPECT_EQ(heard, (QStringList{"B-", "host+"})) << "a click on the main window takes it back";
    EXPECT_EQ(QApplication::focusWidget(), hostButton) << "to the control that had it";

    heard.clear();
    a->SetFocus();
    EXPECT_EQ(heard, (QStringList{"host-", "A+"}));
    EXPECT_EQ(QApplication::focusWidget(), aButton) << "to the control it had";
    host->BringToFront();
    EXPECT_EQ(heard, (QStringList{"host-", "A+", "A-", "host+"}));

    heard.clear();
    bButton->setFocus();
    b->hide();
    EXPECT_EQ(heard, (QStringList{"host-", "B+", "B-", "host+"})) << "hidden, it leaves the focus to the main window";
    EXPECT_EQ(QApplication::focusWidget(), hostButton);
}

TEST_F(EmbeddedForm, DraggedByItsCaptionItStaysInsideTheMainWindow)
{
    const QPoint grip = captionMiddle(a);
    QTest::mousePress(a, Qt::LeftButton, {}, grip);
    QTest::mouseMove(a, grip + QPoint(30, 20));
    QTest::mouseRelease(a, Qt::LeftButton, {}, grip + QPoint(30, 20));
    EXPECT_EQ(a->pos(), QPoint(70, 50));

    QTest::mousePress(a, Qt::LeftButton, {}, grip);
    QTest::mouseMove(a, grip + QPoint(5000, -5000));
    QTest::mouseRelease(a, Qt::LeftButton, {}, grip + QPoint(5000, -5000));
    EXPECT_EQ(a->pos(), QPoint(host->ClientArea()->width() - a->width(), 0));

    // A press on the client area's background drags nothing.
    const QPoint was = a->pos();
    QTest::mousePress(a->ClientArea(), Qt::LeftButton, {}, QPoint(150, 100));
    QTest::mouseMove(a->ClientArea(), QPoint(100, 50));
    QTest::mouseRelease(a->ClientArea(), Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(a->pos(), was);
}

// The main window made smaller (un-maximised, tiled, snapped) brings each
// form inside it back wholly inside, shown or hidden, moving it only as far
// as it must; made larger, nothing moves. A was dragged near the corner.
TEST_F(EmbeddedForm, TheFormsStayInsideTheMainWindowAsItChangesSize)
{
    const QPoint grip = captionMiddle(a);
    QTest::mousePress(a, Qt::LeftButton, {}, grip);
    QTest::mouseMove(a, grip + QPoint(300, 250));
    QTest::mouseRelease(a, Qt::LeftButton, {}, grip + QPoint(300, 250));
    ASSERT_EQ(a->pos(), QPoint(340, 280));
    b->hide();
    const QPoint bWas = b->pos();
    const struct
    {
        const char *name;
        QSize client;
        bool aMoves, bMoves;
    } rows[] = {
        {"smaller, A cut off", {520, 400}, true, false},
        {"smaller still, both cut off", {300, 200}, true, true},
        {"larger again", {640, 480}, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QPoint aBefore = a->pos(), bBefore = b->pos();
        host->setClientWidth(row.client.width());
        host->setClientHeight(row.client.height());
        QWidget *area = host->ClientArea();
        EXPECT_EQ_SOON(area->size(), row.client);
        for (const auto &[form, moves, before] : {std::tuple{a, row.aMoves, aBefore}, {b, row.bMoves, bBefore}}) {
            EXPECT_TRUE(area->rect().contains(form->geometry())) << qPrintable(form->Caption());
            if (!moves) {
                EXPECT_EQ(form->pos(), before) << qPrintable(form->Caption());
                continue;
            }
            // Moved just far enough: its far edges on the area's.
            EXPECT_EQ(form->geometry().right(), std::min(before.x() + form->width(), area->width()) - 1);
            EXPECT_EQ(form->geometry().bottom(), std::min(before.y() + form->height(), area->height()) - 1);
        }
    }
    EXPECT_NE(b->pos(), bWas);
    EXPECT_FALSE(b->isVisible());
}

TEST_F(EmbeddedForm, ItsCloseBoxClosesItAsTheWindowsOwnWould)
{
    int closes = 0;
    a->OnClose = TCloseEvent([&](QObject *, Vcl::TCloseAction &) { ++closes; });
    // Released away from the box, the press is taken back.
    QTest::mousePress(a, Qt::LeftButton, {}, closeBox(a));
    QTest::mouseRelease(a, Qt::LeftButton, {}, captionMiddle(a));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(a->isVisible());
    QTest::mouseClick(a, Qt::LeftButton, {}, closeBox(a));
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(a->isVisible());
    a->Show();
    EXPECT_EQ(a->pos(), QPoint(40, 30)) << "shown again where it was";
}

} // namespace
