// SPDX-License-Identifier: MIT
#include "platform/Button.h"

#include "platform/Application.h"

#include <QKeyEvent>

TButton::TButton(QWidget *parent) : QPushButton(parent)
{
    resize(75, 25);
    connect(this, &QPushButton::clicked, this, [this] { Guard([&] { Click(); }); });
}

void TButton::Click()
{
    OnClick(this);
}

// Enter presses the button that has the focus, the form's default button
// only when no button has it.
void TButton::keyPressEvent(QKeyEvent *event)
{
    Guard([&] {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    });
}
