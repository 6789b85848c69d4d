// SPDX-License-Identifier: MIT
#include "platform/RichEdit.h"

#include "platform/rtf/RtfReader.h"

// The setters run once here so that the widget's scroll bars, wrapping and base colour match the
// field defaults: no scroll bars and the window colour.
TRichEdit::TRichEdit(QWidget *parent) : QTextEdit(parent)
{
    resize(185, 89);
    setScrollBars(FScrollBars);
    setColor(FColor);
}

void TRichEdit::setScrollBars(Vcl::TScrollStyle style)
{
    FScrollBars = style;
    const bool vertical = style == Vcl::ssVertical || style == Vcl::ssBoth;
    const bool horizontal = style == Vcl::ssHorizontal || style == Vcl::ssBoth;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A horizontal bar turns wrapping off, since text wrapped at the widget width never needs
    // sideways scrolling; ssNone and ssVertical wrap.
    setLineWrapMode(horizontal ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

void TRichEdit::setColor(TColor color)
{
    FColor = color;
    QPalette palette = this->palette();
    // Only the Base role changes, the background behind the text.
    palette.setColor(QPalette::Base, ColorToQColor(color));
    setPalette(palette);
}

void TRichEdit::LoadFromRtf(const QByteArray &rtf)
{
    TRtfReader::Load(*document(), rtf);
    // Shown from its beginning, as a freshly loaded text is read.
    moveCursor(QTextCursor::Start);
}
