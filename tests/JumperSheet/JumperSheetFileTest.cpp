// SPDX-License-Identifier: MIT
#include "JumperSheet/JumperSheet.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A sheet with a photograph and a few lines of text, as the page gives it.
TJumperSheet smallSheet()
{
    TJumperSheet sheet;
    sheet.CardName = QStringLiteral("TK-1 Series");
    sheet.ShortCardName = QStringLiteral("TK-1");
    sheet.Program = QStringLiteral("Settings");
    sheet.Photo = stripes(QSize(300, 150));
    TSheetGroup group;
    group.Title = QStringLiteral("Sensor Pins");
    group.Lines = {QStringLiteral("The sensor plugs in here.")};
    sheet.Groups = {group};
    return sheet;
}

const QByteArray OldSheet = "the sheet saved before, byte for byte";

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a failed save must leave: an error naming the file and the reason,
// the old file as it was, and no file of its own beside it.
void expectRefused(const QString &target, const QString &reason, const char *row)
{
    try {
        WriteJumperSheet(smallSheet(), target);
        ADD_FAILURE() << row << ": reported as saved";
    } catch (const ESheetError &e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QFileInfo(target).absoluteFilePath())) << row << ": " << e.what();
        EXPECT_TRUE(message.endsWith(QStringLiteral("\": ") + reason)) << row << ": " << e.what();
    }
}

void writeOld(const QString &target)
{
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(old.write(OldSheet), OldSheet.size());
}

QByteArray contents(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// How large the sheet is in each form, written where nothing stops it.
qint64 fullSize(const QString &folder, const char *suffix)
{
    const QString probe = folder + QStringLiteral("/full.") + QLatin1String(suffix);
    WriteJumperSheet(smallSheet(), probe);
    const qint64 size = QFileInfo(probe).size();
    QFile::remove(probe);
    return size;
}

// Limits the size of the files this process writes; past the limit a write
// fails with EFBIG instead of ending the process.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &FPrevious);
        FHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FPrevious;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FPrevious);
        signal(SIGXFSZ, FHandler);
    }

private:
    rlimit FPrevious{};
    sighandler_t FHandler;
};

// A limit that falls in the last stretch of the file: everything but the
// final bytes is written before the save learns of it.
TEST(JumperSheetFile, AFileCutShortAtItsEndIsRefusedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *suffix : {"pdf", "png"}) {
        const qint64 size = fullSize(dir.path(), suffix);
        ASSERT_GT(size, 100) << suffix;
        for (const qint64 limit : {size - 1, size - 100, size / 2}) {
            const QString target = dir.filePath(QStringLiteral("sheet.") + QLatin1String(suffix));
            writeOld(target);
            {
                const TFileSizeLimit small{rlim_t(limit)};
                expectRefused(target, systemReason(EFBIG), suffix);
            }
            EXPECT_EQ(contents(target), OldSheet) << suffix << " limited to " << limit << " of " << size;
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(target).fileName()})
                << suffix;
            QFile::remove(target);
        }
    }
}

// A disk of its own that fills up: run by on-a-small-disk.sh, which names a
// small private tmpfs in SETTINGS_SMALL_DISK.
TEST(JumperSheetFile, AFullDiskIsReportedAndKeepsTheOldFile)
{
    const QString disk = qEnvironmentVariable("SETTINGS_SMALL_DISK");
    if (disk.isEmpty())
        GTEST_SKIP() << "needs a small disk of its own (on-a-small-disk.sh)";
    const QString filler = disk + QStringLiteral("/filler");
    for (const char *suffix : {"pdf", "png"}) {
        const qint64 size = fullSize(disk, suffix);
        // Free space left: none, one block, and all but the file's last block.
        for (const qint64 free : {qint64(0), qint64(4096), (size - 1) / 4096 * 4096}) {
            const QString target = disk + QStringLiteral("/sheet.") + QLatin1String(suffix);
            writeOld(target);
            {
                // Fill the disk, then give back what the row leaves free.
                QFile fill(filler);
                ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
                const QByteArray block(4096, 'x');
                while (fill.write(block) == block.size()) {
                }
                const qint64 full = fill.size() / 4096 * 4096;
                ASSERT_TRUE(fill.resize(std::max<qint64>(0, full - free)));
            }
            expectRefused(target, systemReason(ENOSPC), suffix);
            EXPECT_EQ(contents(target), OldSheet) << suffix << " with " << free << " bytes free";
            EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden),
                      (QStringList{QStringLiteral("filler"), QFileInfo(target).fileName()}))
                << suffix;
            QFile::remove(filler);
            QFile::remove(target);
        }
    }
}

// The save renames a new file over the old one: what is not a regular file
// (after following links) is refused and left as it is; a name the folder
// holds but whose temporary twin is too long gets the system's reason.
TEST(JumperSheetFile, OnlyARegularFileIsReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString toFifo = dir.filePath(QStringLiteral("to-pipe.pdf"));
    ASSERT_TRUE(QFile::link(fifo, toFifo));
    // A device of the test's own where it may make one: a save that wrongly
    // replaced the system's would take it from everyone.
    const QString device = geteuid() == 0 ? dir.filePath(QStringLiteral("full")) : QStringLiteral("/dev/full");
    if (geteuid() == 0) {
        ASSERT_EQ(mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 7)), 0);
    }
    const QString toDevice = dir.filePath(QStringLiteral("to-device.png"));
    ASSERT_TRUE(QFile::link(device, toDevice));
    const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
    const QString toFolder = dir.filePath(QStringLiteral("to-folder.pdf"));
    ASSERT_TRUE(QFile::link(folder, toFolder));

    const struct
    {
        const char *name;
        QString target;
        QString reason;
    } rows[] = {
        {"a pipe", fifo, QStringLiteral("it is not a regular file")},
        {"a link to a pipe", toFifo, QStringLiteral("it is not a regular file")},
        {"a link to a device", toDevice, QStringLiteral("it is not a regular file")},
        {"a folder", folder, QStringLiteral("it is a folder")},
        {"a link to a folder", toFolder, QStringLiteral("it is a folder")},
        {"a name too long for its temporary twin", dir.filePath(QString(250, u'x') + QStringLiteral(".pdf")),
         systemReason(ENAMETOOLONG)},
    };
    // The new file goes over an old one by way of a temporary name.
    const QString longName = rows[std::size(rows) - 1].target;
    writeOld(longName);
    for (const auto &row : rows)
        expectRefused(row.target, row.reason, row.name);
    EXPECT_EQ(contents(longName), OldSheet);

    struct stat seen{};
    ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &seen), 0);
    EXPECT_TRUE(S_ISFIFO(seen.st_mode));
    ASSERT_EQ(stat(QFile::encodeName(device).constData(), &seen), 0);
    EXPECT_TRUE(S_ISCHR(seen.st_mode));
    EXPECT_TRUE(QFileInfo(toFifo).isSymLink());
    EXPECT_TRUE(QFileInfo(toDevice).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.removeOne(QStringLiteral("full"));
    EXPECT_EQ(left.size(), 4) << "the pipe, the links to it and to the device, and the old file: nothing new";
}

} // namespace
