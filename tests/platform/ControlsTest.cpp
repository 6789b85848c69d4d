// SPDX-License-Identifier: MIT
#include "TestSupport.h"
#include "platform/Button.h"
#include "platform/ComboBox.h"
#include "platform/Form.h"
#include "platform/Memo.h"
#include "platform/page/PageReader.h"
#include "platform/StatusBar.h"
#include "platform/StdClasses.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QSizeGrip>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The first call throws and the second returns; the test expects the exception to come back as one
// message box carrying its text, and the button to keep working so the second click still reaches
// the handler.
TEST(Button, AClickRaisesOnClickAndAThrowingHandlerIsReported)
{
    // Records the message boxes the program raises while it is in scope; Shown is read back at the
    // end.
    TRecordingMessageBoxes boxes;
    QWidget window;
    auto *button = new TButton(&window);
    int clicks = 0;
    button->OnClick = [&](QObject *sender) {
        // The sender passed to the handler is the button itself.
        EXPECT_EQ(sender, button);
        if (++clicks == 1)
            throw std::runtime_error("click failed");
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    // Delivers events posted during the clicks, so a report queued rather than shown at once is
    // counted too.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("click failed"));
}

TEST(Memo, TextBreaksIntoLinesAtCrLfAndLf)
{
    TMemo memo;
    // Traced: "first" ends at \r\n, the second \r\n gives an empty line, "second" ends at \n and
    // "third" needs no final break, so four lines.
    memo.setText(QStringLiteral("first\r\n\r\nsecond\nthird"));
    EXPECT_EQ(memo.Lines(), (QStringList{QStringLiteral("first"), QString(), QStringLiteral("second"),
                                         QStringLiteral("third")}));
    memo.setLines({});
    EXPECT_TRUE(memo.Lines().isEmpty()) << "an empty memo has no lines, not one empty line";
}

TEST(Memo, ScrollBarsAreShownAsAskedAndAHorizontalOneStopsWrapping)
{
    // Each row is a scroll style and what should follow from it: a horizontal bar switches
    // wrapping off, because wrapped text never needs one.
    const struct {
        Vcl::TScrollStyle style;
        bool horizontal, vertical, wraps;
    } rows[] = {
        {Vcl::ssNone, false, false, true},
        {Vcl::ssVertical, false, true, true},
        {Vcl::ssHorizontal, true, false, false},
        {Vcl::ssBoth, true, true, false},
    };
    for (const auto &row : rows) {
        TMemo memo;
        memo.setScrollBars(row.style);
        // 200 characters on one line are wider than the memo and 20 line breaks are taller, so
        // every bar the style allows is needed.
        memo.setText(QString(200, QLatin1Char('x')) + QString(20, QLatin1Char('\n')));
        memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
        EXPECT_EQ(memo.horizontalScrollBar()->isVisible(), row.horizontal) << row.style;
        EXPECT_EQ(memo.verticalScrollBar()->isVisible(), row.vertical) << row.style;
        EXPECT_EQ(memo.lineWrapMode() == QPlainTextEdit::WidgetWidth, row.wraps) << row.style;
    }
}

TEST(StatusBar, ShowsASizeGripUnlessTurnedOff)
{
    for (const bool grip : {true, false}) {
        TForm form;
        form.resize(200, 100);
        auto *bar = new TStatusBar(form.ClientArea());
        if (!grip)
            bar->setSizeGrip(false);
        // The bounds set in code must survive showing; the last check fails if the bar places
        // itself anywhere else.
        bar->SetBounds(0, 81, 200, 19);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // No grip child at all counts the same as a hidden one.
        const QSizeGrip *sizeGrip = bar->findChild<QSizeGrip *>();
        EXPECT_EQ(sizeGrip && sizeGrip->isVisible(), grip) << "SizeGrip " << grip;
        EXPECT_EQ(bar->geometry(), QRect(0, 81, 200, 19)) << "not aligned";
    }
}

// A list the page asks for never builds an editor; one made in code takes
// its default style (editable) by the time it shows.
TEST(ComboBox, TheStyleDecidesWhetherAnEditorIsEverBuilt)
{
    RegisterStdClasses();
    TForm form;
    TPageReader::LoadFromText(&form, QStringLiteral("object Form: TForm\n  object C: TComboBox\n    Style = csDropDownList\n  end\nend"),
                              QStringLiteral("combo.page"));
    auto *list = form.findChild<TComboBox *>(QStringLiteral("C"));
    ASSERT_NE(list, nullptr);
    // Checked before and after showing, so an editor built on first show would be caught too.
    EXPECT_EQ(list->lineEdit(), nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(list->lineEdit(), nullptr);

    QWidget window;
    auto *plain = new TComboBox(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Made in code, the combo box is editable once shown; switching it to csDropDownList turns
    // that off.
    EXPECT_TRUE(plain->isEditable());
    plain->setStyle(Vcl::csDropDownList);
    EXPECT_FALSE(plain->isEditable());
}

TEST(StdClasses, APageBuildsButtonsMemosAndStatusBars)
{
    RegisterStdClasses();
    TForm form;
    // Each property in the page text must reach the matching getter; Lines takes a parenthesised
    // list of quoted strings and Anchors a bracketed set.
    TPageReader::LoadFromText(&form, QStringLiteral(R"(object Tech: TForm
  object TechMemo: TMemo
    Left = 8
    Top = 8
    Width = 305
    Height = 89
    ReadOnly = True
    ScrollBars = ssVertical
    Lines = ('one' 'two')
  end
  object CloseButton: TButton
    Left = 165
    Top = 105
    Width = 73
    Height = 25
    Caption = 'Close'
    Default = True
    Cancel = True
  end
  object PopupStatus: TStatusBar
    Top = 130
    SizeGrip = False
    Anchors = [akLeft, akRight, akBottom]
  end
end
)"),
                              QStringLiteral("tech.page"));
    auto *memo = form.findChild<TMemo *>(QStringLiteral("TechMemo"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->geometry(), QRect(8, 8, 305, 89));
    EXPECT_TRUE(memo->ReadOnly());
    EXPECT_EQ(memo->ScrollBars(), Vcl::ssVertical);
    EXPECT_EQ(memo->Lines(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    auto *button = form.findChild<TButton *>(QStringLiteral("CloseButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Caption(), QStringLiteral("Close"));
    EXPECT_TRUE(button->Default());
    EXPECT_TRUE(button->Cancel());
    auto *bar = form.findChild<TStatusBar *>(QStringLiteral("PopupStatus"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->SizeGrip());
    EXPECT_EQ(bar->Anchors(), Vcl::akLeft | Vcl::akRight | Vcl::akBottom);
}

} // namespace
