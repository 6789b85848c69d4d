// SPDX-License-Identifier: MIT
#include "platform/page/PageDataFile.h"

#include <QFile>
#include <QResource>
#include <QString>
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

// The kernel's files report no size and still hold text: to the reader they
// are files that grew after their size was asked.
const QString growing = QStringLiteral("/proc/self/cmdline");

TEST(ReadBounded, ReadsOnPastTheSizeTheFileReported)
{
    QFile reference(growing);
    ASSERT_TRUE(reference.open(QIODevice::ReadOnly));
    const QByteArray whole = reference.readAll();
    ASSERT_GT(whole.size(), 4);
    QFile file(growing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_EQ(file.size(), 0);
    EXPECT_EQ(PageReading::ReadBounded(file, 1024 * 1024), whole);

    // Still no more than one byte past the limit, so that the caller can
    // tell a file that is too large.
    QFile again(growing);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(PageReading::ReadBounded(again, 3), whole.left(4));
}

// A resource stored as it is is read where it lies, not copied; a
// compressed one is unpacked; a missing one or a folder is refused.
TEST(ReadDataFile, ReadsTheProgramsOwnResources)
{
    for (const char *name : {"stored.txt", "packed.txt"}) {
        SCOPED_TRACE(name);
        const QString path = QStringLiteral(":/data/") + QLatin1String(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray expected = file.readAll();
        const QResource resource(path);
        const bool stored = resource.compressionAlgorithm() == QResource::NoCompression;
        ASSERT_EQ(stored, std::string_view(name) == "stored.txt");

        QString why;
        const std::optional<QByteArray> data = PageReading::ReadDataFile(QStringLiteral(":/data"), QLatin1String(name), why);
        ASSERT_TRUE(data) << why.toStdString();
        EXPECT_EQ(*data, expected);
        EXPECT_EQ(data->constData() == reinterpret_cast<const char *>(resource.data()), stored);
    }

    const struct {
        const char *dir;
        const char *name;
        const char *why;
    } refused[] = {
        {":/data", "missing.txt", "no such file"},
        {":/", "data", "not a plain file"},
    };
    for (const auto &row : refused) {
        QString why;
        EXPECT_FALSE(PageReading::ReadDataFile(QLatin1String(row.dir), QLatin1String(row.name), why)) << row.name;
        EXPECT_EQ(why, QLatin1String(row.why)) << row.name;
    }
}

} // namespace
