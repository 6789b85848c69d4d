// SPDX-License-Identifier: MIT
#include "platform/DeferredIconStyle.h"

#include "TestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A menu bar holds a hidden button for the menus that do not fit; its icon
// is made when the button first shows, and is the style's own.
TEST(DeferredIconStyle, TheMenuBarsHiddenButtonGetsItsIconOnlyWhenShown)
{
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    // As the program sets it: for the whole application, whose style the
    // menu bar's parts take as they are made.
    const QString previous = QApplication::style()->name();
    auto *style = new TDeferredIconStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    const auto restore = qScopeGuard([&] { QApplication::setStyle(QStyleFactory::create(previous)); });
    const int before = TDeferredIconStyle::Made();
    QMainWindow window;
    for (const char *menu : {"&File", "&Settings", "&Help"})
        window.menuBar()->addMenu(QLatin1String(menu));
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.grab();
    EXPECT_EQ(TDeferredIconStyle::Made(), before) << "made while every menu fits";

    auto *button = window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(button, nullptr);
    window.resize(40, 200);
    EXPECT_SOON(button->isVisible());
    button->grab();
    EXPECT_EQ(TDeferredIconStyle::Made(), before + 1);
    const QStyle::StandardPixmap which = QStyle::SP_ToolBarHorizontalExtensionButton;
    EXPECT_EQ(button->icon().pixmap(16).toImage(), plain->standardIcon(which).pixmap(16).toImage());
    EXPECT_EQ(style->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage(),
              plain->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage())
        << "other icons come from the style underneath";
}

} // namespace
