// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Control.h"

#include <QStatusBar>

// A status bar placed like any control (not aligned to its parent's bottom
// unless the page anchors it there), with one simple panel and, when the
// window is sizeable, the platform's size grip at its right end.
class TStatusBar : public QStatusBar, public TControlProps<TStatusBar>
{
    Q_OBJECT
    T_PUBLISH_CONTROL
    Q_PROPERTY(bool SizeGrip READ SizeGrip WRITE setSizeGrip)
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE setSimplePanel)
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE setSimpleText)

public:
    explicit TStatusBar(QWidget *parent = nullptr);

    bool SizeGrip() const { return isSizeGripEnabled(); }
    void setSizeGrip(bool v) { setSizeGripEnabled(v); }
    // The bar shows one panel, without bevel, holding SimpleText.
    bool SimplePanel() const { return FSimplePanel; }
    void setSimplePanel(bool v);
    QString SimpleText() const { return FSimpleText; }
    void setSimpleText(const QString &text);

private:
    bool FSimplePanel = true;
    QString FSimpleText;
};
