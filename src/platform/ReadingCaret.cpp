// SPDX-License-Identifier: MIT
#include "platform/ReadingCaret.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
constexpr Qt::TextInteractionFlags Reading = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
} // namespace

void ReadWithCaret(QTextEdit *text)
{
    // setReadOnly resets the interaction flags to Qt's read-only default, so here and in the
    // overload the flags are set after it.
    text->setReadOnly(true);
    text->setTextInteractionFlags(Reading);
}

void ReadWithCaret(QPlainTextEdit *text)
{
    text->setReadOnly(true);
    text->setTextInteractionFlags(Reading);
}
