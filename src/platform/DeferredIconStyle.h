// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// The application's own style with the icons that no window shows at first
// made only when drawn. A menu bar asks its style for the icon of the button
// that appears when its menus do not fit; making that icon reads an image
// file, and Qt's first image read looks through every image plugin, which
// held up a main window's first paint by some milliseconds. Every other
// call goes to the style underneath unchanged.
class TDeferredIconStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // How many deferred icons have been made, for tests.
    static int Made();
};
