// SPDX-License-Identifier: MIT
#include "LLZEPDRV/LibrarySearch.h"

#include <glob.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace LLZEPDRV {

namespace {

class TDirectoryList
{
public:
    void add(std::string_view dir)
    {
        if (dir.empty() || dir.front() != '/')
            return;
        while (dir.size() > 1 && dir.back() == '/')
            dir.remove_suffix(1);
        if (std::find(FDirs.begin(), FDirs.end(), dir) == FDirs.end())
            FDirs.emplace_back(dir);
    }

    // Adds each entry of a list whose entries are separated by any of
    // separators.
    void addEach(std::string_view list, std::string_view separators)
    {
        for (;;) {
            const std::size_t end = list.find_first_of(separators);
            add(list.substr(0, end));
            if (end == std::string_view::npos)
                return;
            list.remove_prefix(end + 1);
        }
    }

    // The loader's configuration: a directory per line, "#" comments, and
    // "include" lines of glob patterns, a relative one taken from the
    // including file's directory. Each file is read once, so that an include
    // loop ends.
    void addConfigured(const std::filesystem::path &file)
    {
        std::error_code error;
        const std::filesystem::path real = std::filesystem::canonical(file, error);
        if (error || !FRead.insert(real).second)
            return;
        std::ifstream in(real);
        for (std::string line; std::getline(in, line);) {
            line.erase(std::min(line.find('#'), line.size()));
            std::istringstream words(line);
            std::string word;
            if (!(words >> word) || word == "hwcap")
                continue;
            if (word != "include") {
                add(trimmed(line));
                continue;
            }
            while (words >> word)
                addIncluded(file.parent_path() / word);
        }
    }

    std::vector<std::string> take() { return std::move(FDirs); }

private:
    static std::string_view trimmed(std::string_view text)
    {
        const std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string_view::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    }

    void addIncluded(const std::filesystem::path &pattern)
    {
        glob_t found{};
        if (glob(pattern.c_str(), 0, nullptr, &found) == 0) {
            for (std::size_t i = 0; i < found.gl_pathc; ++i)
                addConfigured(found.gl_pathv[i]);
        }
        globfree(&found);
    }

    std::vector<std::string> FDirs;
    std::set<std::filesystem::path> FRead;
};

} // namespace

std::vector<std::string> LibrarySearchDirectories(const char *searchPath, const std::string &configFile)
{
    TDirectoryList dirs;
    // The loader separates LD_LIBRARY_PATH at semicolons as well as colons.
    if (searchPath)
        dirs.addEach(searchPath, ":;");
    dirs.addConfigured(configFile);
    // Searched by the loader whatever the configuration says; the build gives
    // them for this architecture.
    dirs.addEach(SYSTEM_LIBRARY_DIRS, ":");
    return dirs.take();
}

} // namespace LLZEPDRV
