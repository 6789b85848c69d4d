// SPDX-License-Identifier: MIT
#include "SetupCtrls/BoardImage.h"
#include "SetupCtrls/HelpForm.h"
#include "SetupCtrls/SetupSupporter.h"
#include "SetupCtrls/TechForm.h"
#include "TestSupport.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Form.h"
#include "platform/HiddenWindow.h"
#include "platform/Label.h"
#include "platform/Memo.h"
#include "platform/Messages.h"
#include "platform/RichEdit.h"
#include "platform/rtf/RtfReader.h"
#include "platform/Screen.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTimer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// A main window with a supporter on it, as a page has them.
class Supporter : public ::testing::Test
{
protected:
    // Tests TSetupSupporter's texts and the windows it builds. The texts are the header caption
    // and the RTF help text, both derived from its name properties, and the plain support text.
    // StartupIdle builds a header label and hides a help form and a tech form. The first timer
    // tick shows the help once, and the Start button sends the tour message. The tests also cover
    // how a refused timer and an assigned OnBeginCalib affect that first tick. The Supporter
    // fixture makes its own form the application's main form and puts a supporter with fixed names
    // on it. TearDown restores the previous main form and clears the idle hook and screen size
    // override that tests set. build() calls StartupIdle directly instead of waiting for the idle
    // event.
    void SetUp() override
    {
        // Kept so that TearDown can restore it.
        previousMain = TApplication::Instance()->MainForm();
        TApplication::Instance()->SetMainForm(&main);
        sup = new TSetupSupporter(&main);
        // Fixed names, so that whole captions and texts can be compared.
        sup->setProperty("CompanyName", QStringLiteral("Quilon"));
        sup->setProperty("CardNameA", QStringLiteral("QX-7720"));
        sup->setProperty("CardNameB", QStringLiteral("QB-1"));
        sup->setProperty("CallHow", QStringLiteral("at 1-800"));
    }

    void TearDown() override
    {
        // Cleared in case a test left StartupIdle hooked, so the idle event cannot reach this
        // supporter after the fixture is gone.
        TApplication::Instance()->OnIdle = nullptr;
        TApplication::Instance()->SetMainForm(previousMain);
        Screen::SetSizeOverride(std::nullopt);
    }

    void build()
    {
        bool done = true;
        sup->StartupIdle(TApplication::Instance(), done);
    }

    QWidget *previousMain = nullptr;
    TForm main;
    TSetupSupporter *sup = nullptr;
};

TEST_F(Supporter, StartsWithItsInitialValues)
{
    EXPECT_EQ(sup->Channels(), 8);
    EXPECT_TRUE(sup->ChangeButtons());
    EXPECT_TRUE(sup->bSeries());
    EXPECT_FALSE(sup->UseCardNameB());
    EXPECT_FALSE(sup->MultiPort());
    // The timer exists only once a build has started it.
    EXPECT_FALSE(sup->TimerRunning()) << "no timer after construction";
    EXPECT_FALSE(sup->OnGetCardString);
}

TEST_F(Supporter, HeaderCaptionsAndHelpTextFollowTheSettings)
{
    const struct {
        const char *name;
        bool series, useB, multiPort, cards;
        const char *company;
        const char *header;
        const char *title; // the bold title as the RTF gives it
        bool note, list;
    } rows[] = {
        {"the page", true, false, false, false, "Quilon", "QX-7720 Series Settings Program",
         "{\\b Quilon QX-7720 Series Settings Program}", false, false},
        {"no series", false, false, false, false, "Quilon", "QX-7720 Settings Program",
         "{\\b Quilon QX-7720 Settings Program}", false, false},
        {"card name B", true, true, false, false, "Quilon", "QB-1 Series Settings Program",
         "{\\b Quilon QB-1 Series Settings Program}", false, false},
        {"several ports", true, false, true, false, "Quilon", "QX-7720 Series Settings Program",
         "{\\b Quilon QX-7720 Series Settings Program}", true, false},
        {"with a card list", true, false, false, true, "", "QX-7720 Series Settings Program",
         "{\\b  QX-7720 Series Settings Program}", false, true},
    };
    // In the last row the company is empty, so the title holds "\b ", then the space that
    // separates company from card: two spaces in all.
    for (const auto &row : rows) {
        sup->setProperty("bSeries", row.series);
        sup->setProperty("UseCardNameB", row.useB);
        sup->setProperty("MultiPort", row.multiPort);
        sup->setProperty("CompanyName", QLatin1String(row.company));
        // A card handler that returns an empty string is enough, since only its presence changes
        // the text.
        sup->OnGetCardString = row.cards ? TPCIEvent([](QObject *, int) { return QString(); }) : TPCIEvent();
        EXPECT_EQ(sup->HeaderCaption(true), QLatin1String(row.header)) << row.name;
        const QByteArray text = sup->HelpText();
        EXPECT_TRUE(text.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
                                    "Verdana;}}"))
            << row.name;
        // The title follows \cf0 at size 32, then come two paragraph breaks and the switch to size
        // 24 for the body.
        EXPECT_TRUE(text.contains(QByteArray("\\cf0\r\n") + row.title + "\\par\\par\\fs24\r\n")) << row.name;
        EXPECT_EQ(text.contains("{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "),
                  row.note)
            << row.name;
        EXPECT_EQ(text.contains("To see a list of QX-7720 cards installed, click \"Display QX-7720 Cards Installed\" under "
                                "the File menu.\\par\\par\r\n"),
                  row.list)
            << row.name;
        // Without the note or the list, the text ends right after the last body paragraph; with
        // either, those paragraphs follow it.
        EXPECT_TRUE(text.endsWith("as you desire.\\par\\par\r\n}") || row.note || row.list) << row.name;
        EXPECT_TRUE(text.contains("installed. Repeat the {\\cf1 setup circles}")) << "piece 10 runs into 11";
    }
    sup->setProperty("bSeries", true);
    // HeaderCaption(false) gives the not-found caption, which also says "Series" only when bSeries
    // is set.
    EXPECT_EQ(sup->HeaderCaption(false), QStringLiteral("No QX-7720 Series Card Found"));
    sup->setProperty("bSeries", false);
    EXPECT_EQ(sup->HeaderCaption(false), QStringLiteral("No QX-7720 Found"));
}

// The texts whole, piece by piece as they are assembled, so that no piece
// goes unread.
TEST_F(Supporter, TheHelpAndSupportTextsInFull)
{
    // head holds the font table, then the colour table whose entries 1 to 3 are used as \cf1 to
    // \cf3 by the yellow, blue and red circle paragraphs, then the start of the bold title. body
    // runs from the end of the title through the last paragraph about the circles.
    const QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
                            "Verdana;}}{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64"
                            "\\blue255;\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b ";
    const QByteArray body =
        " Settings Program}\\par\\par\\fs24\r\n"
        "This program will help you configure the option jumpers and settings associated with this product. You "
        "should have the product in-hand when first using this program.\\par\\par\r\n"
        "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
        "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
        "features of the product family.\\par\\par\r\n"
        "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
        "controlling the hardware device. Run this settings program again once the card is installed. "
        "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
        "{\\cf3 calibration circles}.\\par\\par\r\n"
        "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, {\\cf2 "
        "features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. "
        "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n";
    const QByteArray note = "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the "
                            "configuration options for each port are handled identically; this program only shows the "
                            "setup once, but you need to perform this setup for each group of options on your "
                            "device.\\par\\par\r\n";
    const QByteArray list = "To see a list of QX-7720 cards installed, click \"Display QX-7720 Cards Installed\" under "
                            "the File menu.\\par\\par\r\n";
    const struct {
        const char *name;
        bool multiPort, cards;
        QByteArray text;
    } rows[] = {
        {"the page", false, false, head + "Quilon QX-7720 Series" + body + "}"},
        {"several ports and a card list", true, true, head + "Quilon QX-7720 Series" + body + note + list + "}"},
    };
    // When both apply, the note comes before the card list, and the closing brace always ends the
    // document.
    for (const auto &row : rows) {
        sup->setProperty("MultiPort", row.multiPort);
        sup->OnGetCardString = row.cards ? TPCIEvent([](QObject *, int) { return QString(); }) : TPCIEvent();
        // Compared byte for byte, so a change to any piece, its CRLFs or its spacing fails here.
        EXPECT_EQ(sup->HelpText(), row.text) << row.name;
    }

    // CallHow is placed after "You can call us ". The two paragraphs of the support text are
    // separated by a CRLF pair.
    sup->setProperty("CallHow", QStringLiteral("between 8 am and 5 pm Pacific Time at 1-800-555-0134"));
    EXPECT_EQ(sup->SupportText(),
              QStringLiteral("There are several ways to get technical support. First and fastest is to skim the "
                             "relevant sections of the manual. However, some questions require personal assistance, "
                             "and Quilon stands ready to provide that help. You can call us between 8 am and 5 pm "
                             "Pacific Time at 1-800-555-0134 for any of your product questions.\r\n\r\n"
                             "In order to provide the best and fastest support possible, we ask that you be at your "
                             "computer when you call, and have the Quilon product manual and Software Master CD at "
                             "hand."));
}

// Names beyond Latin-1 keep every character: Windows-1252's own as \'hh,
// the rest as signed 16-bit \uN? units, two for a character beyond the BMP.
TEST_F(Supporter, TheHelpTextKeepsEveryCharacterOfTheNames)
{
    const QString company = QStringLiteral("\u20AC \u2122 \u201Cx\u201D \u03A9");
    // U+1D11E lies beyond the BMP. Its UTF-16 surrogates are 0xD834 (55348) and 0xDD1E (56606);
    // read as signed 16-bit values, these give -10188 and -8930.
    const QString card = QStringLiteral("QX-7720 \u00E9 ") + QString::fromUcs4(U"\U0001D11E");
    sup->setProperty("CompanyName", company);
    sup->setProperty("CardNameA", card);
    const QByteArray text = sup->HelpText();
    EXPECT_TRUE(text.contains("\r\n{\\b \\'80 \\'99 \\'93x\\'94 \\u937? QX-7720 \\'e9 \\u-10188?\\u-8930? Series Settings "
                              "Program}"))
        << text.left(400).toStdString();
    // Reading the RTF back must give the names unchanged, so the escapes survive the round trip.
    QTextDocument shown;
    TRtfReader::Load(shown, text);
    EXPECT_TRUE(shown.toPlainText().startsWith(company + u' ' + card + QStringLiteral(" Series Settings Program")))
        << shown.toPlainText().left(80).toStdString();
}

// RTF's own characters in a name are text, not control words or groups
// that would end the document early or swallow the rest of the help.
TEST_F(Supporter, TheHelpTextTakesRtfsOwnCharactersInTheNamesAsText)
{
    const QString company = QStringLiteral("Acme {R&D} \\par\\b0 }}");
    const QString card = QStringLiteral("QX\\7720{");
    sup->setProperty("CompanyName", company);
    sup->setProperty("CardNameA", card);
    QTextDocument shown;
    TRtfReader::Load(shown, sup->HelpText());
    const QString plain = shown.toPlainText();
    EXPECT_TRUE(plain.startsWith(company + u' ' + card + QStringLiteral(" Series Settings Program\n")))
        << plain.left(80).toStdString();
    // Reaching the last body paragraph shows that no group closed early and no text was dropped.
    EXPECT_TRUE(plain.contains(QStringLiteral("Click a highlight circle to make its popup remain on-screen.")))
        << plain.toStdString();
}

TEST_F(Supporter, TheBuildMakesTheHeaderAndTheTwoHiddenWindows)
{
    // Hooked the way the program hooks it, so the test can see the build remove the hook.
    TApplication::Instance()->OnIdle = TApplication::TIdleEvent(sup, &TSetupSupporter::StartupIdle);
    build();
    EXPECT_FALSE(TApplication::Instance()->OnIdle) << "unhooked itself";
    ASSERT_NE(sup->HeaderLabel(), nullptr);
    EXPECT_EQ(sup->HeaderLabel()->objectName(), QStringLiteral("HeaderLabel"));
    EXPECT_EQ(sup->HeaderLabel()->Caption(), QStringLiteral("QX-7720 Series Settings Program"));
    EXPECT_EQ(sup->HeaderLabel()->Align(), Vcl::alTop);
    EXPECT_TRUE(sup->HeaderLabel()->font().bold());
    EXPECT_EQ(sup->HeaderLabel()->font().pointSize(), 18);

    THelpForm *help = sup->HelpForm();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(help->Caption(), QStringLiteral("Instructions for Settings utility"));
    EXPECT_EQ(help->FormStyle(), Vcl::fsStayOnTop);
    EXPECT_EQ(help->HelpLabel->Caption(), QStringLiteral("How to use this program"));
    // The help form has no close button. Start is both Default and Cancel, so Enter and Escape
    // both press it.
    EXPECT_EQ(help->CloseButton, nullptr);
    EXPECT_TRUE(help->StartButton->Default());
    EXPECT_TRUE(help->StartButton->Cancel());
    EXPECT_TRUE(help->HelpRich->ReadOnly());
    EXPECT_TRUE(help->HelpRich->toPlainText().startsWith(QStringLiteral("Quilon QX-7720 Series Settings Program")));
    EXPECT_EQ(help->HelpRich->textCursor().position(), 0) << "shown from the title on";
    // The header and the help title ask for the face their Windows name maps
    // to by its installed name: for a name that is not installed, Qt first
    // ranks every font by likeness, which the build paid twice. Each lands
    // on the family meant for it: Liberation Sans has Tahoma's metrics, and
    // DejaVu Sans descends from Verdana's design.
    const struct
    {
        TLabel *label;
        const char *windowsName;
        const char *meant;
    } faces[] = {{sup->HeaderLabel(), "Tahoma", "Liberation Sans"}, {help->HelpLabel, "Verdana", "DejaVu Sans"}};
    for (const auto &face : faces) {
        // The label's family must be installed, so Qt resolves it without ranking substitutes.
        EXPECT_TRUE(QFontDatabase::hasFamily(face.label->font().family())) << face.label->font().family().toStdString();
        // It must also be the family Qt resolves the Windows name to, so the text looks as it
        // would if that name were asked for.
        EXPECT_EQ(QFontInfo(face.label->font()).family(), QFontInfo(QFont(QLatin1String(face.windowsName))).family())
            << face.windowsName;
        EXPECT_EQ(QFontInfo(face.label->font()).family(), QLatin1String(face.meant)) << face.windowsName;
    }

    TTechForm *tech = sup->TechForm();
    ASSERT_NE(tech, nullptr);
    EXPECT_FALSE(tech->isVisible());
    EXPECT_EQ(tech->Caption(), QStringLiteral("Technical Support"));
    // Fitted: the box (8, 8)-(313, 130) becomes the client area.
    EXPECT_EQ(QSize(tech->ClientWidth(), tech->ClientHeight()), QSize(305, 122));
    EXPECT_EQ(tech->TechMemo->geometry(), QRect(0, 0, 305, 89));
    // The Close button is 73 wide, placed at (305 - 73) / 2 = 116 to centre it, 8 below the
    // 89-high memo at y 97, and reaches 97 + 25 = 122, the client bottom.
    EXPECT_EQ(tech->CloseButton->geometry(), QRect(116, 97, 73, 25));
    // With CallHow set to "at 1-800" by the fixture, the memo shows the support text.
    EXPECT_TRUE(tech->TechMemo->Text().contains(QStringLiteral("Quilon stands ready to provide that help. You can call "
                                                                "us at 1-800 for any of your product questions.")));
    // Each window's button comes first in its tab order.
    for (TForm *form : {static_cast<TForm *>(help), static_cast<TForm *>(tech)}) {
        // Picks the button that should take focus first: Start on the help form, Close on the tech
        // form.
        QWidget *button = form == help ? static_cast<QWidget *>(help->StartButton) : tech->CloseButton;
        form->Show();
        // The hidden window's deactivation may still be on its way and undo
        // an activation asked for before it: ask until the window is active.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (!form->isActiveWindow())
                    form->activateWindow();
                // Success means the button, rather than the text, holds focus once the window is
                // active.
                return QApplication::focusWidget() == button;
            },
            SoonCeilingMs))
            << qPrintable(form->Caption());
        form->hide();
    }
    // Close hides the window, and it shows again unchanged.
    tech->show();
    tech->CloseButton->Click();
    EXPECT_FALSE(tech->isVisible());
}

// A screen reader names each text and reads it as the arrow keys move its
// caret; the texts stay read-only and the buttons keep the first Tab stop.
TEST_F(Supporter, TheHelpAndSupportTextsAreNamedAndReadLineByLine)
{
    build();
    THelpForm *help = sup->HelpForm();
    TTechForm *tech = sup->TechForm();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(tech, nullptr);
    // The flags and the read-only state are taken when each row is built and checked in the loop.
    const struct {
        QWidget *text;
        Qt::TextInteractionFlags flags;
        bool readOnly;
        const char *name;
    } rows[] = {
        {help->HelpRich, help->HelpRich->textInteractionFlags(), help->HelpRich->ReadOnly(), "How to use this program"},
        {tech->TechMemo, tech->TechMemo->textInteractionFlags(), tech->TechMemo->ReadOnly(), "Technical Support"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The name a screen reader gets is the help label's caption for the help text and the
        // form's caption for the support text.
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(row.text);
        EXPECT_EQ(face->text(QAccessible::Name), QLatin1String(row.name));
        EXPECT_TRUE(face->state().readOnly);
        EXPECT_TRUE(row.readOnly);
        // Keyboard selection gives the text a caret that the arrow keys move, without making the
        // text editable.
        EXPECT_TRUE(row.flags.testFlag(Qt::TextSelectableByKeyboard)) << "a caret the keys move";
        EXPECT_TRUE(row.flags.testFlag(Qt::TextSelectableByMouse));
        EXPECT_FALSE(row.flags.testFlag(Qt::TextEditable));
    }
    EXPECT_EQ(help->HelpRich->textCursor().position(), 0) << "read from the title on";
}

TEST_F(Supporter, TheHelpWindowScalesWithTheScreen)
{
    // Below 800x600 the client size stays 305x138. Above it, both sides grow by the ratio of the
    // screen width to 800, rounded: at 1024 wide, 305 x 1.28 = 390.4 gives 390, and 138 x 1.28 =
    // 176.64 gives 177.
    const struct {
        QSize screen;
        QSize client;
    } rows[] = {
        {{800, 600}, {305, 138}}, {{640, 480}, {305, 138}},  {{1024, 768}, {390, 177}},
        {{1280, 1024}, {488, 221}}, {{1366, 768}, {521, 236}}, {{1920, 1080}, {732, 331}},
    };
    for (const auto &row : rows) {
        Screen::SetSizeOverride(row.screen);
        // Each row uses a new main form and supporter, so each build reads the overridden screen
        // size.
        TForm window;
        TApplication::Instance()->SetMainForm(&window);
        auto *s = new TSetupSupporter(&window);
        bool done = true;
        s->StartupIdle(TApplication::Instance(), done);
        THelpForm *help = s->HelpForm();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(QSize(help->ClientWidth(), help->ClientHeight()), row.client) << row.screen.width();
        // The rich edit takes up the growth; the button stays centred at
        // the bottom.
        const QRect start = help->StartButton->geometry();
        // The button's bottom edge sits 8 pixels above the client bottom.
        EXPECT_EQ(start.y() + start.height(), help->ClientHeight() - 8) << row.screen.width();
        // Centred to within one pixel, which leaves room for an odd leftover width.
        EXPECT_LE(std::abs(start.center().x() - help->ClientWidth() / 2), 1) << row.screen.width();
        // The rich edit spans the full client width at every size.
        EXPECT_EQ(help->HelpRich->width(), row.client.width()) << row.screen.width();
    }
}

// Notes when a window is first shown: polling would see it only later.
class TShowMoment : public QObject
{
public:
    explicit TShowMoment(const QElapsedTimer &clock) : FClock(clock) {}
    // -1 until the first Show event arrives.
    qint64 Nanoseconds = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Only the first Show is noted, so a later show cannot move the time.
        if (event->type() == QEvent::Show && Nanoseconds < 0)
            Nanoseconds = FClock.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer &FClock;
};

TEST_F(Supporter, TheFirstTickShowsTheHelpOnceAndStopsTheTimer)
{
    build();
    // The timer starts as the build's last step: measure from there.
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(sup->TimerRunning());
    THelpForm *help = sup->HelpForm();
    TShowMoment shown(clock);
    help->installEventFilter(&shown);
    EXPECT_SOON(help->isVisible());
    EXPECT_GE(shown.Nanoseconds, 100'000'000) << "100 ms at least";
    EXPECT_FALSE(sup->TimerRunning());
    help->hide();
    // 250 ms covers more than two periods; a timer still running would have shown the help again.
    QTest::qWait(250);
    EXPECT_FALSE(help->isVisible()) << "never again by itself";
}

// Lists the controls that hear of the tour's start.
class TTourSpy : public QObject
{
public:
    // Installed on the application object, so it sees the tour message whichever control receives
    // it.
    TTourSpy() { QCoreApplication::instance()->installEventFilter(this); }
    QList<QObject *> Receivers;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        // Only WM_STARTTOUR messages are noted, each by its receiver.
        if (const TMessageEvent *message = AsMessage(event); message && message->Msg == Messages::WM_STARTTOUR)
            Receivers << receiver;
        return false;
    }
};

TEST_F(Supporter, StartWithoutABoardImageOnTheMainWindowOnlyHidesTheHelp)
{
    // Controls of other kinds on the main window, and a board image on
    // another window.
    new TLabel(main.ClientArea());
    TForm other;
    new TBoardImage(other.ClientArea());
    build();
    THelpForm *help = sup->HelpForm();
    help->Show();
    TTourSpy spy;
    // Start hides the help, and without a board image on the main window no control gets the tour
    // message.
    help->StartButton->Click();
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(spy.Receivers.isEmpty());

    // The same press with a board image on the main window reaches it.
    auto *image = new TBoardImage(main.ClientArea());
    help->Show();
    help->StartButton->Click();
    // Only the board image on the main window receives the message; the one on the other form does
    // not.
    EXPECT_EQ(spy.Receivers, (QList<QObject *>{image}));
}

TEST_F(Supporter, DestroyedBeforeItsFirstTickItShowsNothing)
{
    build();
    QPointer<THelpForm> help = sup->HelpForm();
    // The help form outlives the supporter, as the QPointer still holds it, yet no tick shows it.
    delete sup;
    QTest::qWait(250);
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
}

TEST_F(Supporter, ARefusedTimerIsReportedAndTheProgramGoesOn)
{
    TRecordingMessageBoxes boxes;
    // The hidden window refuses timer requests, so the build's last step fails.
    THiddenWindow::SetRefuseTimers(true);
    TApplication::Instance()->OnIdle = TApplication::TIdleEvent(sup, &TSetupSupporter::StartupIdle);
    // The idle event needs a loop that waits, as the program's does.
    QEventLoop loop;
    // 100 ms gives the loop time to go idle and run the hooked StartupIdle.
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    THiddenWindow::SetRefuseTimers(false);
    // Delivers posted events, so a report queued during the build has been shown before the check.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_EQ(boxes.Shown[0].Text, QStringLiteral("Not enough timers available"));
    // The first tick is still owed, because no timer ever ran.
    EXPECT_TRUE(sup->StartupPending()) << "still pending, without a timer";
    EXPECT_NE(sup->HelpForm(), nullptr) << "what was built stays";
    EXPECT_FALSE(TApplication::Instance()->OnIdle) << "the build is not retried";
    // A later application of the rule starts it again.
    sup->SetOnBeginCalib(nullptr);
    EXPECT_SOON(sup->HelpForm()->isVisible());
}

TEST_F(Supporter, AssigningOnBeginCalibRestartsThePeriod)
{
    build();
    // 60 + 60 ms is more than 100 ms, so the help would already show if the period counted from
    // the build; the assignment at 60 ms moves the tick to about 160 ms.
    QTest::qWait(60);
    sup->SetOnBeginCalib([](QObject *) {});
    QTest::qWait(60);
    EXPECT_FALSE(sup->HelpForm()->isVisible()) << "100 ms from the last change, not from the first";
    EXPECT_SOON(sup->HelpForm()->isVisible());
}

} // namespace
