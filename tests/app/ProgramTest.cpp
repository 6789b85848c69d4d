// SPDX-License-Identifier: MIT
#include "platform/Application.h"
#include "platform/DeferredIconStyle.h"
#include "template/MainForm.h"
#include "app/Program.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

class TFilter : public QObject
{
public:
    explicit TFilter(std::function<void(QObject *, QEvent *)> seen) : FSeen(std::move(seen)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        FSeen(watched, event);
        return false;
    }

private:
    std::function<void(QObject *, QEvent *)> FSeen;
};

// The run as the program's entry makes it: the user's style with the late
// icons, the page shown, and the window icon given only once it has painted,
// so that neither holds up the first paint.
TEST(Program, TheWindowIconAndTheHiddenMenuIconComeAfterTheFirstPaint)
{
    TApplication &app = *TApplication::Instance();
    ASSERT_TRUE(QGuiApplication::windowIcon().isNull());
    const int madeBefore = TDeferredIconStyle::Made();
    std::optional<bool> iconAtFirstPaint;
    std::optional<int> madeAtFirstPaint;
    TFilter firstPaint([&](QObject *watched, QEvent *event) {
        if (event->type() == QEvent::Paint && watched == MainForm && !iconAtFirstPaint) {
            iconAtFirstPaint = !QGuiApplication::windowIcon().isNull();
            madeAtFirstPaint = TDeferredIconStyle::Made();
        }
    });
    app.installEventFilter(&firstPaint);
    // Ends the run once the icon is there, or after five seconds.
    QTimer poll;
    int polls = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!QGuiApplication::windowIcon().isNull())
            app.exit(7);
        else if (++polls == 500)
            app.exit(8);
    });
    poll.start(10);

    const int rc = RunSettings(app);
    app.removeEventFilter(&firstPaint);
    const std::unique_ptr<TMainForm> form(MainForm);
    ASSERT_NE(form, nullptr) << "the page was not built";

    EXPECT_EQ(rc, 7) << "the window never got its icon";
    ASSERT_TRUE(iconAtFirstPaint.has_value()) << "the main window never painted";
    EXPECT_FALSE(*iconAtFirstPaint);
    EXPECT_EQ(*madeAtFirstPaint, madeBefore) << "the menu bar's hidden icon was made before the first paint";
    EXPECT_NE(dynamic_cast<TDeferredIconStyle *>(QApplication::style()), nullptr);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("com.quilon.QX7720Settings"));
    EXPECT_TRUE(form->isVisible());
}

} // namespace
