// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "platform/Memo.h"
#include "platform/ReadingCaret.h"
#include "platform/RichEdit.h"

#include <QAccessible>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// Read-only text walked by a caret: Down moves it a line on, which a screen
// reader hears as a caret move and reads the line; typing changes nothing;
// the mouse selects as before.
template <class Text>
void walkAndRead(Text *text)
{
    QWidget *window = text->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    text->setFocus(Qt::TabFocusReason);
    const QString before = text->toPlainText();
    EXPECT_TRUE(text->isReadOnly());

    // Qt tells each move of the caret; what it reads is the line there.
    QTest::keyClick(text, Qt::Key_Down);
    EXPECT_EQ(text->textCursor().block().text(), QStringLiteral("second line"));
    QAccessibleTextInterface *read = QAccessible::queryAccessibleInterface(text)->textInterface();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->cursorPosition(), text->textCursor().position());
    QTest::keyClick(text, Qt::Key_End);
    QTest::keyClick(text, Qt::Key_Down);
    EXPECT_EQ(text->textCursor().block().text(), QStringLiteral("third line"));
    QTest::keyClicks(text, QStringLiteral("xy"));
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(text->toPlainText(), before) << "read-only";

    // The mouse alone: a double click still selects a word.
    QTextCursor first(text->document());
    const QRect word = text->cursorRect(first);
    QTest::mouseDClick(text->viewport(), Qt::LeftButton, {}, word.center() + QPoint(2, 0));
    EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("first"));
    EXPECT_EQ(text->toPlainText(), before);
}

TEST(ReadingCaret, APlainTextIsReadLineByLine)
{
    QWidget window;
    auto *memo = new TMemo(&window);
    memo->SetBounds(0, 0, 300, 120);
    memo->setText(QStringLiteral("first line\r\nsecond line\r\nthird line"));
    ReadWithCaret(memo);
    walkAndRead(memo);
}

TEST(ReadingCaret, ARichTextIsReadLineByLine)
{
    QWidget window;
    auto *rich = new TRichEdit(&window);
    rich->SetBounds(0, 0, 300, 120);
    rich->LoadFromRtf("{\\rtf1\\ansi first line\\par second line\\par third line}");
    ReadWithCaret(rich);
    walkAndRead(rich);
}

} // namespace
