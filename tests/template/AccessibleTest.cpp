// SPDX-License-Identifier: MIT
#include "CreateMainForm.h"
#include "SetupCtrls/Accessible.h"
#include "SetupCtrls/BoardHighlight.h"
#include "SetupCtrls/PopupForm.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "platform/AccessibleEvents.h"
#include "platform/AccessibleNames.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/Label.h"
#include "platform/page/PageReader.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The real page, read as assistive technology reads it.
class Accessible : public ::testing::Test
{
protected:
    // ShowMainForm reports its own failures through GoogleTest assertions, so it is wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the test when the page cannot be shown, rather than running
    // every check against a missing form.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
    }

    // Looks up a child of the shown page by its object name. A missing child is recorded as a
    // non-fatal failure naming the component, and null is returned.
    template <class T>
    T *find(const char *name) const
    {
        T *found = form->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Every check goes through the interface Qt builds for the widget, the same one a screen
    // reader queries, not through the widget's own getters.
    static QAccessibleInterface *of(QObject *object)
    {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(face, nullptr);
        return face;
    }

    // The Name text is what a screen reader speaks first for the control.
    static std::string name(QObject *object) { return of(object)->text(QAccessible::Name).toStdString(); }

    // Presses through the interface, as a screen reader would.
    static void press(QObject *object)
    {
        // The press action must be offered before it is used. The ASSERTs end the helper early
        // when it is not, so a control without the action fails its test instead of being silently
        // skipped.
        QAccessibleActionInterface *actions = of(object)->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
    }

    // Recreated for each test by SetUp. PressingAJumperChangesItAndTheSettingAsAClickDoes moves it
    // out and fills it again with a second page.
    std::unique_ptr<TMainForm> form;
};

TEST_F(Accessible, EachCircleIsAButtonNamedByItsTitle)
{
    // Each circle on the board photograph is paired with the panel that explains it. Both filter
    // circles share one name and one panel.
    const struct {
        const char *marker;
        const char *name;
        const char *panel;
    } circles[] = {
        {"BaseHighlight", "Base Address", "BasePanel"},   {"IRQHighlight", "IRQ", "IRQPanel"},
        {"filterHighLight1", "Filters", "filterPanel"},    {"filterHighLight2", "Filters", "filterPanel"},
        {"port0Highlight", "Port 0 Header", "port0Panel"}, {"port1Highlight", "Port 1 Header", "port1Panel"},
    };
    for (const auto &c : circles) {
        SCOPED_TRACE(c.marker);
        QAccessibleInterface *face = of(find<TBoardHighlight>(c.marker));
        EXPECT_EQ(face->role(), QAccessible::Button);
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), c.name);
        // The description must be the first line of the marker's panel text, trimmed. The next
        // check rules out the case where both sides are empty and the match proves nothing.
        EXPECT_EQ(face->text(QAccessible::Description), find<TRadioPanel>(c.panel)->Lines().first().trimmed());
        EXPECT_FALSE(face->text(QAccessible::Description).isEmpty());
    }
}

TEST_F(Accessible, PressingACircleOpensItsPopupPinnedAsAClickDoes)
{
    auto *irq = find<TBoardHighlight>("IRQHighlight");
    // Pressing through the accessibility action must leave the same state a mouse click does: the
    // popup is created and shown, and the circle is both pinned and lit.
    press(irq);
    TPopupForm *popup = irq->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(irq->Pinned());
    EXPECT_TRUE(irq->Lit());

    // The popup, its explanation and its buttons carry their captions.
    EXPECT_EQ(name(popup), "IRQ");
    // Each popup part is found by object name inside the popup. The explanation memo is named by
    // the popup's title rather than by its long text.
    const struct {
        const char *control;
        const char *name;
    } parts[] = {{"StatusMemo", "IRQ"}, {"PreviousButton", "Previous"}, {"NextButton", "Next"}, {"DoneButton", "Done"}};
    for (const auto &p : parts) {
        QWidget *control = popup->findChild<QWidget *>(QLatin1String(p.control));
        ASSERT_NE(control, nullptr) << p.control;
        EXPECT_EQ(name(control), p.name) << p.control;
    }
}

TEST_F(Accessible, EachJumperIsACheckBoxNamedByWhereItSits)
{
    // 300 and no IRQ chosen: A3 to A7 and IRQ 5 installed.
    const struct {
        const char *jumper;
        const char *name;
        bool installed;
    } jumpers[] = {
        {"BaseJumper3", "A3", true},       {"BaseJumper5", "A5", true},       {"BaseJumper9", "A9", false},
        {"IRQJumper5", "IRQ 5", true},     {"IRQJumper7", "IRQ 7", false},    {"IRQJumper15", "IRQ 15", false},
        {"TwoJumper1", "Filter 0", false}, {"TwoJumper13", "Filter 23", false}, {"TwoJumper24", "Filter 12", false},
    };
    for (const auto &j : jumpers) {
        SCOPED_TRACE(j.jumper);
        QAccessibleInterface *face = of(find<TTwoJumper>(j.jumper));
        EXPECT_EQ(face->role(), QAccessible::CheckBox);
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), j.name);
        EXPECT_TRUE(face->state().checkable);
        EXPECT_EQ(bool(face->state().checked), j.installed);
        // The Value text says installed or removed, so the state is spoken in words as well as
        // through the checked flag.
        EXPECT_EQ(face->text(QAccessible::Value), j.installed ? QStringLiteral("installed") : QStringLiteral("removed"));
        // The key hint is read once per entry, with the jumper entered on
        // (ScreenReader.TheKeyHintIsToldOncePerEntry); at rest no jumper has it.
        EXPECT_EQ(face->text(QAccessible::Description), QString());
    }
    // Every jumper of the page has a name of its own, none a component name.
    QStringList names;
    // Every jumper on the page is checked, not only the ones in the table. None may fall back to
    // an empty name or to its object name.
    for (TTwoJumper *jumper : form->findChildren<TTwoJumper *>()) {
        const QString n = of(jumper)->text(QAccessible::Name);
        EXPECT_FALSE(n.isEmpty() || n == jumper->objectName()) << jumper->objectName().toStdString();
        names << n;
    }
    // The test expects 42 jumpers. The count is taken again after removeDuplicates, so any two
    // jumpers sharing a name drop it below 42.
    EXPECT_EQ(names.size(), 42);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 42) << "names are unique";
}

// Pressing works as clicking does: the same jumpers, address and IRQ.
// The base address box and the IRQ list are named by what they hold, not
// by the text or item they show; the item is the list's value.
TEST_F(Accessible, TheEditBoxAndTheListAreNamedByWhatTheyHold)
{
    // Name gives what the control holds, while Value gives the item on show. Setting IRQ 7 first
    // proves the name does not follow the selection.
    EXPECT_EQ(name(find<QWidget>("BaseEdit")), "Base address (hex)");
    auto *combo = find<TComboBox>("IRQCombo");
    combo->setItemIndex(combo->findText(QStringLiteral("IRQ 7")));
    EXPECT_EQ(name(combo), "IRQ");
    EXPECT_EQ(of(combo)->text(QAccessible::Value), QStringLiteral("IRQ 7"));
    EXPECT_EQ(of(combo)->role(), QAccessible::ComboBox);
}

TEST_F(Accessible, PressingAJumperChangesItAndTheSettingAsAClickDoes)
{
    // The first page is kept as the clicked twin and a fresh page is shown in form. Each step
    // presses a jumper on one page and mouse-clicks the same jumper on the other. Then every
    // jumper, the address box, its feedback and the IRQ list must agree.
    const std::unique_ptr<TMainForm> clicked = std::move(form);
    ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
    const char *sequence[] = {"BaseJumper9", "BaseJumper3", "IRQJumper7", "IRQJumper15", "TwoJumper4"};
    for (const char *jumper : sequence) {
        SCOPED_TRACE(jumper);
        press(find<TTwoJumper>(jumper));
        auto *other = clicked->findChild<TTwoJumper *>(QLatin1String(jumper));
        QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
        for (TTwoJumper *j : form->findChildren<TTwoJumper *>())
            EXPECT_EQ(j->Closed(), clicked->findChild<TTwoJumper *>(j->objectName())->Closed())
                << j->objectName().toStdString();
        EXPECT_EQ(find<TEdit>("BaseEdit")->text(), clicked->findChild<TEdit *>(QStringLiteral("BaseEdit"))->text());
        EXPECT_EQ(find<TLabel>("BaseLabelFeedback")->Caption(),
                  clicked->findChild<TLabel *>(QStringLiteral("BaseLabelFeedback"))->Caption());
        EXPECT_EQ(find<TComboBox>("IRQCombo")->currentText(),
                  clicked->findChild<TComboBox *>(QStringLiteral("IRQCombo"))->currentText());
    }
    // Starting from 0x300, installing A9 clears bit 9 to give 0x100, and removing A3 sets bit 3 to
    // give 0x108.
    EXPECT_EQ(find<TEdit>("BaseEdit")->text(), QStringLiteral("108")) << "A9 installed and A3 removed on 300";
    EXPECT_EQ(find<TComboBox>("IRQCombo")->currentText(), QStringLiteral("IRQ 15"));
    EXPECT_TRUE(of(find<TTwoJumper>("IRQJumper15"))->state().checked);
    // Installing IRQ 15 after IRQ 7 must take IRQ 7 out, since the IRQ panel keeps one jumper at a
    // time.
    EXPECT_FALSE(of(find<TTwoJumper>("IRQJumper7"))->state().checked) << "one IRQ jumper at a time";
}

// A screen reader hears of every jumper that goes in or out, including the
// one the radio panel takes out.
TEST_F(Accessible, JumperChangesAreAnnounced)
{
    QList<QObject *> announced;
    // The watcher records each object whose checked state is reported as changed.
    SetStateChangeWatcher([&announced](QObject *object, QAccessible::State changed) {
        if (changed.checked)
            announced << object;
    });
    // The scope guard clears the process-wide watcher even when an ASSERT leaves the test early,
    // so later tests are not fed into a dead lambda.
    const auto unwatch = qScopeGuard([] { SetStateChangeWatcher(nullptr); });
    press(find<TTwoJumper>("IRQJumper7"));
    QTest::mouseClick(find<TTwoJumper>("BaseJumper9"), Qt::LeftButton);
    EXPECT_TRUE(announced.contains(find<TTwoJumper>("IRQJumper7")));
    // IRQ 5 is installed at start. Pressing IRQ 7 makes the panel remove IRQ 5, and that removal
    // must be announced too.
    EXPECT_TRUE(announced.contains(find<TTwoJumper>("IRQJumper5"))) << "taken out by the panel";
    EXPECT_TRUE(announced.contains(find<TTwoJumper>("BaseJumper9")));
    EXPECT_FALSE(announced.contains(find<TTwoJumper>("BaseJumper3"))) << "unchanged";
}

TEST_F(Accessible, AJumperTheListDoesNotNameReadsItsLabel)
{
    // Clearing the listed name exposes the fallback. The first filter jumper reads the label above
    // it, while TwoJumper6 has no label close enough and falls back to its object name.
    auto *first = find<TTwoJumper>("TwoJumper1");
    first->setAccessibleName(QString());
    EXPECT_EQ(name(first), "0") << "the label above it";
    auto *middle = find<TTwoJumper>("TwoJumper6");
    middle->setAccessibleName(QString());
    EXPECT_EQ(name(middle), "TwoJumper6") << "no label near enough: its component name";
}

TEST_F(Accessible, TheNamesListNamesWhatIsWrong)
{
    const struct {
        const char *text;
        const char *error;
    } cases[] = {
        {"# names\nBaseJumper3 A3\n", "names.txt(2): expected 'Component = Name', found 'BaseJumper3 A3'"},
        {"BaseJumper3 = A3\nBaseJumper33 = A33\n", "names.txt(2): no component named 'BaseJumper33'"},
        {"SetSup = Supporter\n", "names.txt(1): 'SetSup' is no control"},
        {"BaseJumper3 =\n", "names.txt(1): expected 'Component = Name', found 'BaseJumper3 ='"},
        // LF then CR is two line ends; CR LF is one.
        {"BaseJumper3 = A3\n\r\r\nBaseJumper33 = A33", "names.txt(4): no component named 'BaseJumper33'"},
    };
    // Each text must be refused with an EPageError whose message matches exactly, including the
    // file name and the line number in parentheses. A text that loads without throwing is recorded
    // as a failure.
    for (const auto &c : cases) {
        try {
            LoadAccessibleNamesFromText(form.get(), QString::fromLatin1(c.text), QStringLiteral("names.txt"));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const EPageError &e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

// Line ends as a page's may be, from a file; a file larger than a page may
// be is refused whole, before it is read.
TEST_F(Accessible, TheNamesListTakesAnyLineEndsAndNoHugeFile)
{
    // The file sits in a temporary directory, so each run starts clean and leaves nothing behind.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("names.txt"));
    // The QFile closes when the lambda returns, so the bytes are on disk before
    // LoadAccessibleNames reads them. WriteOnly truncates, so each write replaces the previous
    // list.
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The same list is loaded with LF, CR LF and bare CR endings. A comment line sits between two
    // entries to check that line splitting and skipping agree for each ending.
    for (const char *end : {"\n", "\r\n", "\r"}) {
        write(QByteArray("BaseJumper3 = Three") + end + "# note" + end + "BaseJumper4 = Four" + end);
        LoadAccessibleNames(form.get(), path);
        EXPECT_EQ(find<TTwoJumper>("BaseJumper3")->accessibleName(), QStringLiteral("Three")) << QByteArray(end).toHex().toStdString();
        EXPECT_EQ(find<TTwoJumper>("BaseJumper4")->accessibleName(), QStringLiteral("Four")) << QByteArray(end).toHex().toStdString();
        write(QByteArray("BaseJumper3 = Three") + end + "BaseJumper33 = A33" + end);
        try {
            LoadAccessibleNames(form.get(), path);
            ADD_FAILURE() << "accepted an unknown component";
        } catch (const EPageError &e) {
            // The message is matched by its ending because it starts with the full temporary path,
            // which differs from run to run.
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QStringLiteral("names.txt(2): no component named 'BaseJumper33'")))
                << e.what();
        }
    }
    // The padding lines are 10 bytes each, repeated 122880 times, which comes to 1228800 bytes.
    // Loading must fail with a "larger than" message.
    write(QByteArray("# padding\n").repeated(120 * 1024));
    try {
        LoadAccessibleNames(form.get(), path);
        ADD_FAILURE() << "accepted a list of " << QFileInfo(path).size() << " bytes";
    } catch (const EPageError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("larger than"))) << e.what();
    }
}

} // namespace
