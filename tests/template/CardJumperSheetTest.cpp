// SPDX-License-Identifier: MIT
#include "CardSettings.h"
#include "CreateMainForm.h"
#include "PdfTools.h"
#include "SetupCtrls/BoardHighlight.h"
#include "JumperSheet/JumperSheet.h"
#include "SetupCtrls/RadioPanel.h"
#include "SetupCtrls/TwoJumper.h"
#include "TestSupport.h"
#include "platform/ComboBox.h"
#include "platform/Edit.h"
#include "platform/MenuItem.h"
#include "platform/OpenDocument.h"
#include "platform/SaveFileDialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Answers the save dialog with the next queued path ("" is Cancel), as the
// next queued kind of file (by default the first one offered).
class TAnsweringSaveDialogs : public TStandIn<ISaveFileDialogs, SetSaveFileDialogs>
{
public:
    QString getSaveFileName(QWidget *, const TSaveFileRequest &request, QString &chosenFilter) override
    {
        Requests << request;
        chosenFilter = Filters.isEmpty() ? request.Filter.section(QStringLiteral(";;"), 0, 0) : Filters.takeFirst();
        return Answers.isEmpty() ? QString() : Answers.takeFirst();
    }
    QList<TSaveFileRequest> Requests;
    QStringList Answers;
    QStringList Filters;
};

class TRecordingOpener : public TStandIn<IDocumentOpener, SetDocumentOpener>
{
public:
    bool open(const QString &fileName) override
    {
        Opened << fileName;
        return Opens;
    }
    QStringList Opened;
    bool Opens = true;
};

class JumperSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_FATAL_FAILURE(ShowMainForm(form));
        ShowSettingsPanels(form.get());
    }

    TTwoJumper *jumper(const QString &name) const { return form->findChild<TTwoJumper *>(name); }

    void setTheCard() { SetTheCard(form.get()); }

    void save() { form->findChild<TMenuItem *>(QStringLiteral("SaveJumperSheet1"))->Click(); }

    QTemporaryDir dir;
    std::unique_ptr<TMainForm> form;
    TRecordingMessageBoxes boxes;
    TAnsweringSaveDialogs dialogs;
    TRecordingOpener opener;
};

TEST_F(JumperSheet, TheFileMenuOffersItAboveExit)
{
    auto *file = form->findChild<TMenuItem *>(QStringLiteral("File1"));
    ASSERT_EQ(file->Count(), 4);
    EXPECT_EQ(file->Items(0)->Caption(), QStringLiteral("Save Jumper &Sheet..."));
    EXPECT_EQ(file->Items(0)->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(file->Items(1)->Caption(), QStringLiteral("&Print Jumper Sheet..."));
    EXPECT_EQ(file->Items(1)->action()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(file->Items(2)->action()->isSeparator());
    EXPECT_EQ(file->Items(3)->Caption(), QStringLiteral("&Exit"));
}

TEST_F(JumperSheet, TheSaveIsNamedForTheSettingsAndOffersToOpenIt)
{
    setTheCard();
    // A name without extension becomes a PDF.
    dialogs.Answers << dir.filePath(QStringLiteral("card"));
    boxes.Answers << TMsgAnswer::Yes;
    save();

    ASSERT_EQ(dialogs.Requests.size(), 1);
    EXPECT_EQ(dialogs.Requests[0].FileName, QStringLiteral("QX-7720 2A0 IRQ7.pdf"));
    const QString file = dir.filePath(QStringLiteral("card.pdf"));
    ASSERT_TRUE(QFileInfo::exists(file));
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_TRUE(boxes.Shown[0].Text.contains(QDir::toNativeSeparators(file)));
    EXPECT_EQ(opener.Opened, QStringList{file});

    // What the page says is the page tests' to check.
    EXPECT_TRUE(PdfText(file, QStringLiteral("-raw")).startsWith(QStringLiteral("QX-7720 Series")));
}

// Each jumper sampled where the sheet says it drew it: the body's middle
// shows the cap (closed) or the base (open), the pins show in both; in grey,
// as a black-and-white printer gives it, a cap is darker than a base by at
// least 40% of the scale.
void expectJumpersAsSet(const QImage &page, const TSheetLayout &layout, qreal pixelsPerPoint, const char *what)
{
    ASSERT_EQ(layout.JumperBoxes.size(), 42) << what;
    int darkestBase = 255, lightestCap = 0;
    for (const auto &[jumper, box] : layout.JumperBoxes) {
        const QRectF px(box.topLeft() * pixelsPerPoint, box.size() * pixelsPerPoint);
        // A standing 18 by 34 jumper has its pins at (9, 11) and (9, 23)
        // and its middle at (9, 17), in its own pixels.
        auto at = [&](qreal x, qreal y) {
            return Rgb(page, int(px.x() + px.width() * x / 18), int(px.y() + px.height() * y / 34));
        };
        const QColor body = TTwoJumper::PaperBody(*jumper, jumper->Closed());
        const QColor pins = TTwoJumper::PaperPins(*jumper, jumper->Closed());
        EXPECT_EQ(at(9, 17), body.rgb() & 0xFFFFFF) << what << " " << jumper->objectName().toStdString();
        EXPECT_EQ(at(9, 11), pins.rgb() & 0xFFFFFF) << what << " " << jumper->objectName().toStdString();
        EXPECT_EQ(at(9, 23), pins.rgb() & 0xFFFFFF) << what << " " << jumper->objectName().toStdString();
        int &extreme = jumper->Closed() ? lightestCap : darkestBase;
        extreme = jumper->Closed() ? std::max(extreme, qGray(at(9, 17))) : std::min(extreme, qGray(at(9, 17)));
    }
    EXPECT_GE(darkestBase - lightestCap, 102) << what;
}

TEST_F(JumperSheet, ThePdfAndThePngDrawEachJumperInItsState)
{
    setTheCard();
    const TJumperSheet sheet = form->JumperSheet();

    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const TSheetLayout pdfLayout = WriteJumperSheet(sheet, pdf);
    const QImage rendered = PdfPage(pdf, 144);
    ASSERT_FALSE(rendered.isNull());
    expectJumpersAsSet(rendered, pdfLayout, 2.0, "pdf");

    const QString png = dir.filePath(QStringLiteral("sheet.png"));
    const TSheetLayout pngLayout = WriteJumperSheet(sheet, png);
    const QImage image(png);
    EXPECT_EQ(image.size(), SheetPageSize().sizePixels(150));
    EXPECT_EQ(image.dotsPerMeterX(), qRound(150 / 0.0254));
    expectJumpersAsSet(image.convertToFormat(QImage::Format_RGB32), pngLayout, 150 / 72.0, "png");
}

TEST_F(JumperSheet, NothingOverlapsOrLeavesThePageAtAnySetting)
{
    const QRectF page(QPointF(0, 0), SheetPageSize().size(QPageSize::Point));
    for (bool closed : {false, true}) {
        for (TTwoJumper *j : form->findChildren<TTwoJumper *>())
            j->setClosed(closed);
        form->findChild<TEdit *>(QStringLiteral("BaseEdit"))->setText(QStringLiteral("3FF"));
        TSheetLayout layout;
        RenderJumperSheet(form->JumperSheet(), 72, &layout);
        for (qsizetype i = 0; i < layout.Boxes.size(); ++i) {
            const QRectF a = layout.Boxes[i];
            EXPECT_TRUE(page.contains(a)) << "closed " << closed << ", box " << i;
            for (qsizetype k = i + 1; k < layout.Boxes.size(); ++k)
                EXPECT_FALSE(a.intersects(layout.Boxes[k])) << "closed " << closed << ", boxes " << i << " and " << k;
        }
    }
}

// What a group says about itself, for comparing two readings.
QStringList describe(const TJumperSheet &sheet)
{
    QStringList lines;
    for (const TSheetGroup &group : sheet.Groups) {
        lines << QStringLiteral("%1 %2: %3").arg(group.Number).arg(group.Title, group.Values.join(u'|'));
        for (const TSheetJumper &j : group.Jumpers)
            lines << QStringLiteral("  %1 %2").arg(j.Name).arg(j.Closed);
    }
    return lines;
}

TEST_F(JumperSheet, APopupThatAdoptedItsPanelChangesNothing)
{
    setTheCard();
    const QStringList before = describe(form->JumperSheet());
    ASSERT_EQ(before.size(), 3 + 42 + 2);
    for (const char *name : {"BaseHighlight", "IRQHighlight", "filterHighLight1"})
        form->findChild<TBoardHighlight *>(QLatin1String(name))->PlayClick();
    ASSERT_NE(form->findChild<TBoardHighlight *>(QStringLiteral("BaseHighlight"))->Popup(), nullptr);
    EXPECT_EQ(describe(form->JumperSheet()), before);
}

// The kind of file chosen decides what a name without a known extension
// becomes; a name ending in .pdf or .png is written as what it says.
TEST_F(JumperSheet, TheBytesAreAlwaysWhatTheNameSays)
{
    const QString pdf = QStringLiteral("PDF document (*.pdf)");
    const QString png = QStringLiteral("PNG image (*.png)");
    const struct {
        QString filter;
        const char *typed;
        const char *written;
        QByteArray magic;
    } rows[] = {
        {pdf, "a", "a.pdf", "%PDF-"},
        {png, "b", "b.png", "\x89PNG"},
        {png, "c.PNG", "c.PNG", "\x89PNG"},
        {png, "d.pdf", "d.pdf", "%PDF-"},
        {pdf, "e.png", "e.png", "\x89PNG"},
        {png, "sheet.jpg", "sheet.jpg.png", "\x89PNG"},
        {pdf, "notes.txt", "notes.txt.pdf", "%PDF-"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed);
        dialogs.Answers << dir.filePath(QLatin1String(row.typed));
        dialogs.Filters << row.filter;
        boxes.Answers << TMsgAnswer::No;
        save();
        QFile written(dir.filePath(QLatin1String(row.written)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << row.written;
        EXPECT_TRUE(written.read(8).startsWith(row.magic));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), std::size(rows)) << "nothing else written";
}

// The dialog opens where the user was last, even after a save that failed;
// at first in the documents folder, or the home folder where there is none.
TEST_F(JumperSheet, TheDialogOpensWhereTheUserWasLast)
{
    const QByteArray savedHome = qgetenv("HOME");
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    const QString other = dir.filePath(QStringLiteral("other"));
    for (const QString &folder : {home, elsewhere + QStringLiteral("/a folder"), other})
        ASSERT_TRUE(QDir().mkpath(folder));
    qputenv("HOME", home.toLocal8Bit());
    // A folder is no place for the sheet: that save fails.
    dialogs.Answers << elsewhere + QStringLiteral("/a folder") << other + QStringLiteral("/sheet.pdf");
    boxes.Answers << TMsgAnswer::Ok << TMsgAnswer::No;
    for (int i = 0; i < 3; ++i)
        save();
    qputenv("HOME", savedHome);
    ASSERT_EQ(dialogs.Requests.size(), 3);
    EXPECT_EQ(dialogs.Requests[0].Directory, home);
    EXPECT_EQ(dialogs.Requests[1].Directory, elsewhere);
    EXPECT_EQ(dialogs.Requests[2].Directory, other);
    EXPECT_TRUE(QFileInfo::exists(other + QStringLiteral("/sheet.pdf")));
}

// Where no program opens the kind of file, the user hears so.
TEST_F(JumperSheet, WithoutAViewerTheUserIsTold)
{
    opener.Opens = false;
    dialogs.Answers << dir.filePath(QStringLiteral("card.png"));
    boxes.Answers << TMsgAnswer::Yes << TMsgAnswer::Ok;
    save();
    ASSERT_EQ(boxes.Shown.size(), 2);
    EXPECT_TRUE(boxes.Shown[1].Text.startsWith(QStringLiteral("No program on this computer opens PNG files")))
        << boxes.Shown[1].Text.toStdString();
    EXPECT_TRUE(boxes.Shown[1].Text.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("card.png")))));
}

// Using a popup brings its circles to the front; the sheet keeps the menu's
// order, numbers and name whichever popup was used last, in either order.
TEST_F(JumperSheet, TheGroupsKeepTheMenusOrderWhateverWasUsedLast)
{
    setTheCard();
    auto groups = [this] {
        QStringList numbered;
        const TJumperSheet sheet = form->JumperSheet();
        for (const TSheetGroup &group : sheet.Groups)
            numbered << QString::number(group.Number) + u' ' + group.Title;
        return numbered << SuggestedSheetName(sheet);
    };
    const QStringList first = groups();
    ASSERT_GE(first.size(), 4);
    EXPECT_EQ(first.mid(0, 3), (QStringList{"1 Base Address", "2 IRQ", "3 Filters"}));
    QList<const char *> used = {"BaseHighlight", "IRQHighlight", "filterHighLight1", "filterHighLight2", "port1Highlight"};
    for (int pass = 0; pass < 2; ++pass) {
        for (const char *name : std::as_const(used)) {
            auto *marker = form->findChild<TBoardHighlight *>(QLatin1String(name));
            ASSERT_NE(marker, nullptr) << name;
            marker->SetPopupActive(true);
            marker->SetPopupActive(false);
            EXPECT_EQ(groups().join(" | ").toStdString(), first.join(" | ").toStdString()) << "after " << name;
        }
        std::reverse(used.begin(), used.end());
    }
}

TEST_F(JumperSheet, CancelWritesNothing)
{
    const QStringList before = QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    save();
    EXPECT_EQ(dialogs.Requests.size(), 1);
    EXPECT_TRUE(boxes.Shown.isEmpty());
    EXPECT_TRUE(opener.Opened.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
}

TEST_F(JumperSheet, AnUnwritableTargetIsReportedAndLeavesNoFile)
{
    QDir(dir.path()).mkdir(QStringLiteral("folder.pdf"));
    QDir(dir.path()).mkdir(QStringLiteral("locked"));
    QFile::setPermissions(dir.filePath(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
    const struct
    {
        const char *name;
        QString target;
    } rows[] = {
        {"a name that is a folder", dir.filePath(QStringLiteral("folder.pdf"))},
        {"a folder that does not exist", dir.filePath(QStringLiteral("missing/sheet.pdf"))},
        {"a read-only folder", dir.filePath(QStringLiteral("locked/sheet.pdf"))},
    };
    for (const auto &row : rows) {
        // The superuser writes into a read-only folder all the same.
        if (QLatin1String(row.name) == QLatin1String("a read-only folder") && geteuid() == 0)
            continue;
        boxes.Shown.clear();
        dialogs.Answers << row.target;
        save();
        ASSERT_EQ(boxes.Shown.size(), 1) << row.name;
        EXPECT_EQ(boxes.Shown[0].Icon, TMsgIcon::Error) << row.name;
        EXPECT_TRUE(boxes.Shown[0].Text.contains(row.target)) << row.name << ": " << boxes.Shown[0].Text.toStdString();
        // The system's reason follows the name.
        EXPECT_TRUE(boxes.Shown[0].Text.contains(QRegularExpression(QStringLiteral("\": \\S"))))
            << row.name << ": " << boxes.Shown[0].Text.toStdString();
        EXPECT_FALSE(QFileInfo(row.target).isFile()) << row.name;
    }
    EXPECT_TRUE(opener.Opened.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A disk that fills up half-way through the file: a limit on the size of the
// files this process writes cuts the writes short the same way, for any
// user. The first write past it comes back short rather than failing.
TEST_F(JumperSheet, ADiskThatFillsUpIsReportedAndKeepsTheOldFile)
{
    for (const char *name : {"sheet.pdf", "sheet.png"}) {
        const QString target = dir.filePath(QLatin1String(name));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the sheet saved before");
        old.close();
        boxes.Shown.clear();
        rlimit previous{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
        // Past the limit a write fails with EFBIG instead of ending the process.
        const sighandler_t handler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous;
        small.rlim_cur = 16 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        dialogs.Answers << target;
        save();
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, handler);

        ASSERT_EQ(boxes.Shown.size(), 1) << name;
        EXPECT_EQ(boxes.Shown[0].Icon, TMsgIcon::Error) << name;
        EXPECT_TRUE(boxes.Shown[0].Text.contains(target)) << boxes.Shown[0].Text.toStdString();
        EXPECT_TRUE(boxes.Shown[0].Text.contains(QRegularExpression(QStringLiteral("\": \\S"))))
            << boxes.Shown[0].Text.toStdString();
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("the sheet saved before")) << name;
        old.close();
        ASSERT_TRUE(old.remove());
    }
    EXPECT_TRUE(opener.Opened.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
