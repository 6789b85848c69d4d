// SPDX-License-Identifier: MIT
#include "platform/Memo.h"

#include "platform/Application.h"
#include "platform/FocusMark.h"

#include <QPainter>

TMemo::TMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    // applyScrolling runs here because the defaults, ssNone and word wrap, differ from Qt's own
    // (scroll bars as needed), so the widget matches the properties from the start.
    resize(185, 89);
    applyScrolling();
}

QStringList TMemo::Lines() const
{
    const QString text = toPlainText();
    // Empty text has no lines rather than one empty line; otherwise a trailing LF gives a trailing
    // empty line, so "a\nb\n" gives "a", "b" and "".
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TMemo::setLines(const QStringList &lines)
{
    // Joined with LF only, so the text read back splits into the same list; an empty list gives
    // empty text.
    setPlainText(lines.join(QLatin1Char('\n')));
}

void TMemo::setText(const QString &text)
{
    QString plain = text;
    // "a\r\nb" becomes "a\nb", which Lines then splits into "a" and "b".
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(plain);
}

void TMemo::setScrollBars(Vcl::TScrollStyle style)
{
    // An unchanged value returns early and leaves the scroll and wrap settings alone.
    if (FScrollBars == style)
        return;
    FScrollBars = style;
    applyScrolling();
}

void TMemo::setWordWrap(bool v)
{
    if (FWordWrap == v)
        return;
    FWordWrap = v;
    applyScrolling();
}

// A scroll bar the memo has is always shown, as on the desk; a horizontal
// one means the lines do not wrap.
void TMemo::applyScrolling()
{
    const bool horizontal = FScrollBars == Vcl::ssHorizontal || FScrollBars == Vcl::ssBoth;
    const bool vertical = FScrollBars == Vcl::ssVertical || FScrollBars == Vcl::ssBoth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // ssBoth with WordWrap true gives NoWrap, as does WordWrap false.
    setLineWrapMode(FWordWrap && !horizontal ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::paintEvent(QPaintEvent *event)
{
    // The base paints the text first, so the focus mark lies on top of it.
    QPlainTextEdit::paintEvent(event);
    Guard([this] {
        // The flag set in focusInEvent decides; focus by mouse leaves the memo unmarked.
        if (!FFocusByKeyboard || !hasFocus())
            return;
        QPainter painter(viewport());
        DrawFocusMark(painter, viewport(), {palette().color(QPalette::Base), palette().color(QPalette::Window)});
    });
}

void TMemo::focusInEvent(QFocusEvent *event)
{
    Guard([this] {
        const auto *app = TApplication::Instance();
        // Without an application instance the focus counts as not by keyboard.
        FFocusByKeyboard = app && app->KeyboardInput();
        // Repaints so the mark appears; focusOutEvent repaints too, and hasFocus is then false, so
        // the mark goes.
        viewport()->update();
    });
    QPlainTextEdit::focusInEvent(event);
}

void TMemo::focusOutEvent(QFocusEvent *event)
{
    Guard([this] { viewport()->update(); });
    QPlainTextEdit::focusOutEvent(event);
}
