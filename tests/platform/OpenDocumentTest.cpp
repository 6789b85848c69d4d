// SPDX-License-Identifier: MIT
#include "platform/OpenDocument.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The desktop's list of programs, standing in: what it answers for the
// kind decides; without a list the desktop is left to try.
TEST(OpenDocument, TheDesktopsListSaysWhetherAProgramOpensTheKind)
{
    const struct {
        const char *name;
        const char *answer; // nullptr: no list at all
        bool opens;
    } rows[] = {
        {"a program for the kind", "viewer.desktop\n", true},
        {"no program for the kind", "", false},
        {"no list to ask", nullptr, true},
    };
    const QByteArray path = qgetenv("PATH");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        if (row.answer) {
            QFile script(dir.filePath(QStringLiteral("xdg-mime")));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QByteArray("#!/bin/sh\nprintf '") + row.answer + "'\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // Only the stand-in, or nothing, is found.
        qputenv("PATH", dir.path().toLocal8Bit());
        const bool opens = DesktopHasProgramFor(dir.filePath(QStringLiteral("sheet.pdf")));
        qputenv("PATH", path);
        EXPECT_EQ(opens, row.opens);
    }
}

} // namespace
