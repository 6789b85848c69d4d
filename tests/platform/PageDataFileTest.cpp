// SPDX-License-Identifier: MIT
#include "platform/page/PageDataFile.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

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

} // namespace
