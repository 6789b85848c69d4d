// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace LLZEPDRV {

// The directories in which the driver library is looked for on Linux, in
// order and each once: the absolute entries of searchPath (the value of
// LD_LIBRARY_PATH, or null), then the directories that the loader's
// configuration file configFile (ld.so.conf) and the files it includes list,
// then this architecture's standard library directories. Empty and relative
// entries are passed over: the loader would read them as the working
// directory.
std::vector<std::string> LibrarySearchDirectories(const char *searchPath, const std::string &configFile);

} // namespace LLZEPDRV
