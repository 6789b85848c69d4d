// SPDX-License-Identifier: MIT
#include "platform/StatusBar.h"

TStatusBar::TStatusBar(QWidget *parent) : QStatusBar(parent)
{
    resize(100, 19);
    setSizeGripEnabled(true);
}

void TStatusBar::setSimplePanel(bool v)
{
    // An unchanged value returns at once, without a repaint.
    if (FSimplePanel == v)
        return;
    FSimplePanel = v;
    // SimpleText survives turning the panel off and is shown again when the panel is turned back
    // on.
    if (v)
        showMessage(FSimpleText);
    else
        clearMessage();
    update();
}

void TStatusBar::setSimpleText(const QString &text)
{
    if (FSimpleText == text)
        return;
    FSimpleText = text;
    // With the panel off, the text is only stored.
    if (FSimplePanel)
        showMessage(text);
    update();
}
