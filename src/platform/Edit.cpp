// SPDX-License-Identifier: MIT
#include "platform/Edit.h"

#include "platform/Application.h"

#include <QEvent>

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    // The default size is 121 by 21 pixels.
    resize(121, 21);
    // textChanged fires for both typed edits and setText, so OnChange sees every change.
    connect(this, &QLineEdit::textChanged, this, [this] { Guard([this] { OnChange(this); }); });
    applyColor();
}

TColor TEdit::Color() const
{
    if (FParentColor) {
        const QWidget *parent = ParentControl(this);
        // The parent's colour is read through its "Color" property. With no parent, or a parent
        // that has no such property, the colour falls back to clBtnFace.
        const QVariant color = parent ? parent->property("Color") : QVariant();
        if (color.isValid())
            return color.value<TColor>();
        return Colors::clBtnFace;
    }
    return FColor;
}

void TEdit::setColor(TColor color)
{
    FColor = color;
    // Setting a colour explicitly switches off ParentColor.
    FParentColor = false;
    applyColor();
}

void TEdit::setParentColor(bool parentColor)
{
    if (FParentColor == parentColor)
        return;
    FParentColor = parentColor;
    applyColor();
}

void TEdit::setMaxLength(int length)
{
    FMaxLength = length;
    // Zero or a negative length stands for no limit, passed to Qt as 32767; MaxLength still
    // reports the value that was given.
    QLineEdit::setMaxLength(length > 0 ? length : 32767);
}

void TEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    Guard([&] {
        // When reparented, the colour is taken again from the new parent.
        if (event->type() == QEvent::ParentChange && FParentColor)
            applyColor();
    });
}

void TEdit::applyColor()
{
    QPalette palette = this->palette();
    // Only the Base role changes, which is the background of the text area.
    palette.setColor(QPalette::Base, ColorToQColor(Color()));
    setPalette(palette);
}
