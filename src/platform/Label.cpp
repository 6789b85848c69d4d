// SPDX-License-Identifier: MIT
#include "platform/Label.h"

#include "platform/Application.h"

#include <QEvent>

TLabel::TLabel(QWidget *parent) : QLabel(parent)
{
    // Plain text, so a caption that contains markup shows exactly as typed.
    setTextFormat(Qt::PlainText);
    // A starting size only; with AutoSize on, it holds until adjustBounds measures the text.
    resize(65, 17);
    applyAlignment();
}

void TLabel::setCaption(const QString &caption)
{
    setText(caption);
    adjustBounds();
}

void TLabel::setAutoSize(bool autoSize)
{
    // If the value is unchanged, the label is not measured again.
    if (FAutoSize == autoSize)
        return;
    FAutoSize = autoSize;
    adjustBounds();
}

void TLabel::setAlignment(Vcl::TAlignment alignment)
{
    // No early return: the Qt alignment is always applied again, even for an unchanged value.
    FAlignment = alignment;
    applyAlignment();
}

void TLabel::setLayout(Vcl::TTextLayout layout)
{
    FLayout = layout;
    applyAlignment();
}

void TLabel::setAlign(Vcl::TAlign align)
{
    if (FAlign == align)
        return;
    FAlign = align;
    adjustBounds();
}

void TLabel::Loaded()
{
    adjustBounds();
}

void TLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A new font changes the measured size; a top-aligned label given a new parent has to be laid
    // out again in that parent.
    if (event->type() == QEvent::FontChange || (event->type() == QEvent::ParentChange && FAlign == Vcl::alTop))
        Guard([this] { adjustBounds(); });
}

// Keeps the top-left corner; the stored size of an auto-sized label only
// matters until its text is measured.
void TLabel::adjustBounds()
{
    // While loading, the bounds are left alone; Loaded measures them once loading is done.
    if (IsLoading(this))
        return;
    const QFontMetrics metrics = fontMetrics();
    if (FAutoSize)
        SetBounds(x(), y(), FAlign == Vcl::alTop ? width() : metrics.horizontalAdvance(text()), metrics.height());
    // Runs even with AutoSize off, so the parent still lays out a top-aligned label.
    if (FAlign == Vcl::alTop && parentWidget())
        Realign(parentWidget());
}

void TLabel::applyAlignment()
{
    // Any value other than right or centre gives left, and any layout other than centre or bottom
    // gives top.
    Qt::Alignment horizontal = FAlignment == Vcl::taRightJustify ? Qt::AlignRight
                               : FAlignment == Vcl::taCenter     ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
    Qt::Alignment vertical = FLayout == Vcl::tlCenter   ? Qt::AlignVCenter
                             : FLayout == Vcl::tlBottom ? Qt::AlignBottom
                                                        : Qt::AlignTop;
    QLabel::setAlignment(horizontal | vertical);
}
