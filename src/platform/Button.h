// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Control.h"
#include "platform/Event.h"

#include <QPushButton>

// A push button. Its form presses the Default button on Enter and the
// Cancel button on Escape.
class TButton : public QPushButton, public TControlProps<TButton>
{
    Q_OBJECT
    T_PUBLISH_CONTROL
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)

public:
    explicit TButton(QWidget *parent = nullptr);

    TNotifyEvent OnClick;

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    bool Default() const { return isDefault(); }
    void setDefault(bool v)
    {
        if (isDefault() != v)
            QPushButton::setDefault(v);
    }
    bool Cancel() const { return FCancel; }
    void setCancel(bool v) { FCancel = v; }

    // Presses the button from code: raises OnClick.
    void Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool FCancel = false;
};
