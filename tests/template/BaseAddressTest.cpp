// SPDX-License-Identifier: MIT
#include "CreateMainForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "template/MainForm.h"

#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The address panel shown in place on the main window, as a person at a
// debugging session would see it, driven through its real widgets.
class BaseAddress : public ::testing::Test
{
protected:
    // jumpers[0] is A3 and jumpers[6] is A9, in the order closedPattern writes them.
    void SetUp() override
    {
        form = CreateMainForm();
        panel = form->findChild<TRadioPanel *>(QStringLiteral("BasePanel"));
        edit = form->findChild<TEdit *>(QStringLiteral("BaseEdit"));
        feedback = form->findChild<TLabel *>(QStringLiteral("BaseLabelFeedback"));
        for (int bit = 3; bit <= 9; ++bit)
            jumpers[bit - 3] = form->findChild<TTwoJumper *>(QStringLiteral("BaseJumper%1").arg(bit));
        // The panel is shown explicitly so that it sits in place on the main window, where its
        // colours and focus behave as a user would see them.
        form->Show();
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // Replaces the whole text at once, as pasting does.
    void paste(const QString &text)
    {
        // selectAll followed by insert swaps the whole text in one edit, so the box sees a single
        // change. An empty text goes through del on the selection instead.
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            edit->del();
        else
            edit->insert(text);
    }

    // Types key by key: every keystroke is a change of its own.
    void type(const QString &text)
    {
        // Typing over the selection means the first keystroke replaces the old text. Each later
        // keystroke is evaluated on the partial text, so "2F8" passes through "2" and "2F" first.
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }

    // A3..A9 as text, "1" for closed: "1111100" is address 300.
    QString closedPattern() const
    {
        QString s;
        for (TTwoJumper *j : jumpers)
            s += j->Closed() ? u'1' : u'0';
        return s;
    }

    // Greyed means three things at once: the box takes its parent's colour, that colour is the
    // panel's, and its base palette is clBtnFace. A failed conversion must show all three.
    bool greyed() const
    {
        return edit->ParentColor() && edit->Color() == panel->Color()
               && edit->palette().color(QPalette::Base) == ColorToQColor(Colors::clBtnFace);
    }

    std::unique_ptr<TMainForm> form;
    TRadioPanel *panel;
    TEdit *edit;
    TLabel *feedback;
    TTwoJumper *jumpers[7];
};

// One row of the table: the text entered, the expected feedback caption, the expected jumper
// pattern, and whether the box turns grey.
struct TextCase
{
    const char *text;
    const char *feedback;
    const char *closed; // A3..A9
    bool greyed;
};

// Failures keep what "305" showed: feedback "300" and the pattern of 300.
const TextCase textCases[] = {
    {"300", "", "1111100", false},
    {"0300", "", "1111100", false},
    {"000000000300", "", "1111100", false},
    {"305", "300", "1111100", false},
    {"1300", "300", "1111100", false},
    {"3a0", "", "1101000", false},
    {"2F8", "", "0000010", false},
    {"7", "0", "1111111", false},
    {"0", "0", "1111111", false},
    {"000", "0", "1111111", false},
    {"FFFFFFFF", "3F8", "0000000", false},
    {"00000000FFFFFFFF", "3F8", "0000000", false},
    {" 300", "300", "1111100", true},
    {"300 ", "300", "1111100", true},
    {"$300", "300", "1111100", true},
    {"0x300", "300", "1111100", true},
    {"-300", "300", "1111100", true},
    {"30G", "300", "1111100", true},
    {"100000000", "300", "1111100", true},
    {"3\u00e90", "300", "1111100", true},
};

TEST_F(BaseAddress, TypedTextsSetTheJumpersAndFeedback)
{
    for (const TextCase &c : textCases) {
        // Each row starts from "305", which shows feedback "300" and the pattern of 0x300. A
        // failing row must leave exactly that state behind.
        paste(QStringLiteral("305"));
        ASSERT_EQ(feedback->Caption(), QStringLiteral("300"));
        // A valid address typed key by key ends where pasting it would; a
        // failure is pasted whole, so that what stays is what "305" showed.
        if (c.greyed)
            paste(QString::fromUtf8(c.text));
        else
            type(QString::fromUtf8(c.text));
        ASSERT_EQ(edit->Text(), QString::fromUtf8(c.text)) << "the text reached the box";
        EXPECT_EQ(feedback->Caption(), QLatin1String(c.feedback)) << c.text;
        EXPECT_EQ(closedPattern(), QLatin1String(c.closed)) << c.text;
        EXPECT_EQ(greyed(), c.greyed) << c.text;
        // A valid text must also restore the window colour, not merely stop being greyed.
        if (!c.greyed) {
            EXPECT_EQ(edit->Color(), Colors::clWindow) << c.text;
        }
    }
}

TEST_F(BaseAddress, EachKeystrokeIsComputedAsTyped)
{
    // "0x" is typed key by key. "0" is valid and closes all seven jumpers, then "x" fails and
    // leaves the state "0" produced but greyed.
    type(QStringLiteral("2F8"));
    EXPECT_EQ(closedPattern(), QStringLiteral("0000010"));
    EXPECT_FALSE(greyed());
    // "0" reads as address 0; "0x" fails and keeps what "0" showed.
    type(QStringLiteral("0x"));
    EXPECT_EQ(edit->Text(), QStringLiteral("0x"));
    EXPECT_EQ(feedback->Caption(), QStringLiteral("0"));
    EXPECT_EQ(closedPattern(), QStringLiteral("1111111"));
    EXPECT_TRUE(greyed());
    // Backspace returns the text to "0", which is valid again. The keys that follow append, and
    // "03a0" reads as 0x3A0, with bits 5, 7, 8 and 9 set, giving the pattern 1101000.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_FALSE(greyed());
    QTest::keyClicks(edit, QStringLiteral("3a0"));
    EXPECT_EQ(edit->Text(), QStringLiteral("03a0"));
    EXPECT_EQ(feedback->Caption(), QString());
    EXPECT_EQ(closedPattern(), QStringLiteral("1101000"));
}

TEST_F(BaseAddress, EmptyTextIsRefilledWithZero)
{
    // One backspace over the selected text empties the box, and the box is refilled with "0".
    // Emptying a pasted "305" gives the same result, and both empty cases count as address 0
    // rather than a failure.
    type(QString());
    EXPECT_EQ(edit->Text(), QStringLiteral("0"));
    paste(QStringLiteral("305"));
    paste(QString());
    EXPECT_EQ(edit->Text(), QStringLiteral("0"));
    EXPECT_EQ(feedback->Caption(), QStringLiteral("0"));
    EXPECT_EQ(closedPattern(), QStringLiteral("1111111"));
    EXPECT_FALSE(greyed());
}

TEST_F(BaseAddress, ClickingAJumperWritesTheAddress)
{
    // On 0x300, A9 is open. Closing it clears bit 9 to give 0x100, and the address box is
    // rewritten to match.
    QTest::mouseClick(jumpers[6], Qt::LeftButton); // A9 on 300
    EXPECT_EQ(edit->Text(), QStringLiteral("100"));
    EXPECT_EQ(feedback->Caption(), QString());
    EXPECT_EQ(closedPattern(), QStringLiteral("1111101"));

    // Closing A8 clears the last set bit, so the address is 0 and every jumper is closed.
    QTest::mouseClick(jumpers[5], Qt::LeftButton); // A8: every jumper closed
    EXPECT_EQ(edit->Text(), QStringLiteral("0"));
    EXPECT_EQ(feedback->Caption(), QStringLiteral("0"));

    // Clicking all seven opens each of them, which sets bits 3 to 9 and gives 0x3F8.
    for (TTwoJumper *j : jumpers)
        QTest::mouseClick(j, Qt::LeftButton);
    EXPECT_EQ(edit->Text(), QStringLiteral("3F8"));
    EXPECT_EQ(feedback->Caption(), QString());
    EXPECT_EQ(closedPattern(), QStringLiteral("0000000"));
}

TEST_F(BaseAddress, ClickWhileTheTextIsInvalidWritesTheJumpersAddress)
{
    // A click while the text is invalid works from the jumpers, which still hold 0x2F8. Closing A3
    // clears bit 3 to give 0x2F0, and writing that address also removes the grey.
    paste(QStringLiteral("2F8"));
    paste(QStringLiteral("zz"));
    ASSERT_TRUE(greyed());
    QTest::mouseClick(jumpers[0], Qt::LeftButton); // A3 closes on 2F8
    EXPECT_EQ(edit->Text(), QStringLiteral("2F0"));
    EXPECT_FALSE(greyed());
    EXPECT_EQ(edit->Color(), Colors::clWindow);
    EXPECT_EQ(feedback->Caption(), QString());
}

TEST_F(BaseAddress, FeedbackAndStripLeadingZeros)
{
    // Only leading '0' characters are removed, and all zeros gives an empty string, so "x0" comes
    // back unchanged.
    EXPECT_EQ(TMainForm::StripLeadingZeros(QStringLiteral("000300")), QStringLiteral("300"));
    EXPECT_EQ(TMainForm::StripLeadingZeros(QStringLiteral("000")), QString());
    EXPECT_EQ(TMainForm::StripLeadingZeros(QStringLiteral("x0")), QStringLiteral("x0"));
}

// An independent reading of an address text: hex digits only, at most
// eight after the leading zeros.
std::optional<std::uint32_t> readAddress(const QString &text)
{
    // Empty text counts as 0, matching the refill with "0".
    if (text.isEmpty())
        return 0u;
    std::uint64_t value = 0;
    int significant = 0;
    for (QChar c : text) {
        const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
        // Besides rejecting non-hex characters, the check rejects anything outside ASCII.
        if (d < 0 || c.unicode() > 127)
            return std::nullopt;
        // Digits are counted from the first nonzero one. Leading zeros are free, so
        // "00000000FFFFFFFF" is accepted while the nine-digit "100000000" is rejected.
        if (significant || d)
            ++significant;
        value = value * 16 + std::uint64_t(d);
        if (significant > 8)
            return std::nullopt;
    }
    return std::uint32_t(value);
}

TEST_F(BaseAddress, ArbitraryTextsNeverEscapeAndJumpersEncodeTheLastValidAddress)
{
    // The fixed seed makes every run try the same texts, so a failure can be reproduced.
    QRandomGenerator random(7720);
    const QString alphabet = QStringLiteral("0123456789abcdefABCDEFxX$- +gGz\u00e9\u00df\u4e2d\U0001F600");
    TRecordingMessageBoxes boxes;
    std::uint32_t last = 0x300;
    for (int i = 0; i < 2000; ++i) {
        QString text;
        // About 3 in 100 texts are 2000 to 5999 characters long, and the rest are 0 to 11. Half
        // are drawn from the first 22 characters of the alphabet, which are the hex digits in both
        // cases.
        const int length = random.bounded(100) < 3 ? 2000 + random.bounded(4000) : random.bounded(12);
        const bool hexOnly = random.bounded(2) == 0;
        for (int k = 0; k < length; ++k)
            text += alphabet.mid(random.bounded(hexOnly ? 22 : int(alphabet.size())), 1);
        // setText changes the text from code rather than from keys, and the jumpers and grey must
        // follow it all the same.
        edit->setText(text);
        // Only a valid text moves last. It is masked to bits 3 to 9 because those are the only
        // bits the jumpers hold.
        if (const auto value = readAddress(text))
            last = *value & 0x3F8;
        QString expected;
        for (int bit = 3; bit <= 9; ++bit)
            expected += (last >> bit) & 1 ? u'0' : u'1';
        ASSERT_EQ(closedPattern(), expected) << i << ": " << text.left(40).toStdString();
        ASSERT_EQ(greyed(), !readAddress(text).has_value()) << text.left(40).toStdString();
    }
    // Every box opened during the loop is recorded, so a single message box for a bad conversion
    // fails the test.
    EXPECT_TRUE(boxes.Shown.isEmpty()) << "a conversion failure is shown by colour only";
}

} // namespace
