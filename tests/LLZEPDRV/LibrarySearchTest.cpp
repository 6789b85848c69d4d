// SPDX-License-Identifier: MIT
#include "LLZEPDRV/LibrarySearch.h"

#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using LLZEPDRV::LibrarySearchDirectories;
using TDirs = std::vector<std::string>;
namespace fs = std::filesystem;

// A configuration path that cannot exist, so no configured directories are added and only the
// search path and the system directories remain.
const char *const NoConfig = "/nonexistent/ld.so.conf";

// The directories searched after those of LD_LIBRARY_PATH and the
// configuration.
TDirs systemDirs()
{
    // With no search path and no readable configuration, this is the bare system list that every
    // expected result below ends with.
    return LibrarySearchDirectories(nullptr, NoConfig);
}

// Takes dirs by value and appends the system list, so {"/a"} becomes {"/a", followed by every
// system directory}.
TDirs followedBySystemDirs(TDirs dirs)
{
    const TDirs system = systemDirs();
    dirs.insert(dirs.end(), system.begin(), system.end());
    return dirs;
}

TEST(LibrarySearch, OnlyAbsoluteEntriesOfTheSearchPathComeFirst)
{
    // Empty and relative entries ("lib", ".", "./", "../b") are dropped, ';' separates entries as
    // ':' does, and "/a/" and "/a" count as one directory listed once; unset and "" both give no
    // entries.
    const struct {
        const char *searchPath;
        TDirs dirs;
    } cases[] = {
        {nullptr, {}},
        {"", {}},
        {":", {}},
        {"/a:", {"/a"}},
        {":/a", {"/a"}},
        {"/a::/b", {"/a", "/b"}},
        {".", {}},
        {"./", {}},
        {"lib:/a:../b", {"/a"}},
        {"/a;/b", {"/a", "/b"}},
        {"/a/:/a", {"/a"}},
    };
    for (const auto &c : cases) {
        // Names the failing case, printing "(unset)" for the null search path.
        SCOPED_TRACE(c.searchPath ? c.searchPath : "(unset)");
        EXPECT_EQ(LibrarySearchDirectories(c.searchPath, NoConfig), followedBySystemDirs(c.dirs));
    }
}

TEST(LibrarySearch, TheSystemDirectoriesHoldTheCLibraryAndEndWithLib)
{
    Dl_info info{};
    // dladdr reports the file of the loaded C library, whose directory must be among the system
    // directories whether the real /etc/ld.so.conf is read or not.
    ASSERT_NE(dladdr(reinterpret_cast<void *>(&gnu_get_libc_version), &info), 0);
    const std::string libcDir = fs::path(info.dli_fname).parent_path();
    for (const char *config : {NoConfig, "/etc/ld.so.conf"}) {
        const TDirs dirs = LibrarySearchDirectories(nullptr, config);
        EXPECT_NE(std::find(dirs.begin(), dirs.end(), libcDir), dirs.end()) << libcDir << " with " << config;
        ASSERT_GE(dirs.size(), 2u);
        // Whatever comes before them, the list ends with /lib and then /usr/lib.
        EXPECT_EQ(TDirs(dirs.end() - 2, dirs.end()), TDirs({"/lib", "/usr/lib"}));
    }
}

// A configuration in a directory of its own, as /etc holds ld.so.conf and
// ld.so.conf.d.
class LibrarySearchConfig : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps concurrent runs from sharing one directory.
        root = fs::path(testing::TempDir()) / ("LibrarySearch." + std::to_string(getpid()));
        fs::create_directories(root / "conf.d");
    }

    void TearDown() override { fs::remove_all(root); }

    // Each call replaces the file; the temporary stream closes, and so flushes, before the call
    // returns.
    void write(const fs::path &name, const std::string &text) { std::ofstream(root / name) << text; }

    std::string config() const { return root / "ld.so.conf"; }

    fs::path root;
};

// Expected: comments and trailing whitespace or CR are cut, trailing slashes dropped, relative and
// hwcap lines ignored, and each include pattern is expanded, even several on one line or after a
// tab.
TEST_F(LibrarySearchConfig, ListsEachConfiguredDirectoryOnceInTheLoadersOrder)
{
    write("ld.so.conf", "# the loader's configuration\n"
                        "/conf/one   # a comment after it\n"
                        "  /conf/two/  \r\n"
                        "\n"
                        "relative/dir\n"
                        "include conf.d/*.conf\n"
                        "include /nonexistent/*.conf   conf.d/missing.conf\n"
                        "hwcap 0 nosegneg\n"
                        "include\tld.so.conf\n"
                        "/conf/last\n");
    // Included in name order; a relative pattern is taken from the including
    // file's directory, and a file read already is not read again.
    write("conf.d/b.conf", "/conf/b\n/conf/one\n");
    // Reaches ld.so.conf a second time, which is already read and adds nothing.
    write("conf.d/a.conf", "/conf/a\ninclude ../ld.so.conf\n");
    // Matches no *.conf pattern, so /conf/not never appears.
    write("conf.d/not-included.txt", "/conf/not\n");

    // a.conf comes before b.conf by name, and b's repeat of /conf/one is dropped.
    EXPECT_EQ(LibrarySearchDirectories(nullptr, config()),
              followedBySystemDirs({"/conf/one", "/conf/two", "/conf/a", "/conf/b", "/conf/last"}));
    // Search-path entries lead, and /conf/b is then not listed again where b.conf would put it.
    EXPECT_EQ(LibrarySearchDirectories("/conf/b:/x", config()),
              followedBySystemDirs({"/conf/b", "/x", "/conf/one", "/conf/two", "/conf/a", "/conf/last"}));
}

} // namespace
