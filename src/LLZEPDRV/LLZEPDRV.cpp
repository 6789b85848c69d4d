// SPDX-License-Identifier: MIT
#include "LLZEPDRV/LLZEPDRV.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include "LLZEPDRV/LibrarySearch.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#endif

namespace LLZEPDRV {

TGetNumCardsProc GetNumCards = nullptr;
TDriverProc QueryCardInfo = nullptr;
TDriverProc QueryBARBase = nullptr;
TDriverProc WaitForIRQ = nullptr;
TDriverProc COSWaitForIRQ = nullptr;
TDriverProc WDGHandleIRQ = nullptr;
TDriverProc AbortRequest = nullptr;
TDriverProc CloseCard = nullptr;
TDriverProc WDGInit = nullptr;
TDriverProc WDGSetTimeout = nullptr;
TDriverProc WDGSetResetDuration = nullptr;
TDriverProc WDGPet = nullptr;
TDriverProc WDGReadTemp = nullptr;
TDriverProc WDGReadStatus = nullptr;
TDriverProc WDGStart = nullptr;
TDriverProc WDGStop = nullptr;
TDriverProc EmergencyReboot = nullptr;
TDriverProc InPortB = nullptr;
TDriverProc OutPortB = nullptr;
TDriverProc InPort = nullptr;
TDriverProc OutPort = nullptr;
TDriverProc InPortL = nullptr;
TDriverProc OutPortL = nullptr;
TDriverProc InPortDWord = nullptr;
TDriverProc OutPortDWord = nullptr;
TDriverProc RelInPortB = nullptr;
TDriverProc RelOutPortB = nullptr;
TDriverProc RelInPort = nullptr;
TDriverProc RelOutPort = nullptr;
TDriverProc RelInPortL = nullptr;
TDriverProc RelOutPortL = nullptr;
TDriverProc RelInPortDWord = nullptr;
TDriverProc RelOutPortDWord = nullptr;

bool DriverBound = false;

namespace {

TDriverState lastState = dsNotFound;

struct TUntypedEntryPoint
{
    const char *Name;
    TDriverProc *Variable;
};

// Every entry point after GetNumCards, in binding order.
constexpr std::array<TUntypedEntryPoint, DriverEntryPointCount - 1> untypedEntryPoints = {{
    {"QueryCardInfo", &QueryCardInfo},
    {"QueryBARBase", &QueryBARBase},
    {"WaitForIRQ", &WaitForIRQ},
    {"COSWaitForIRQ", &COSWaitForIRQ},
    {"WDGHandleIRQ", &WDGHandleIRQ},
    {"AbortRequest", &AbortRequest},
    {"CloseCard", &CloseCard},
    {"WDGInit", &WDGInit},
    {"WDGSetTimeout", &WDGSetTimeout},
    {"WDGSetResetDuration", &WDGSetResetDuration},
    {"WDGPet", &WDGPet},
    {"WDGReadTemp", &WDGReadTemp},
    {"WDGReadStatus", &WDGReadStatus},
    {"WDGStart", &WDGStart},
    {"WDGStop", &WDGStop},
    {"EmergencyReboot", &EmergencyReboot},
    {"InPortB", &InPortB},
    {"OutPortB", &OutPortB},
    {"InPort", &InPort},
    {"OutPort", &OutPort},
    {"InPortL", &InPortL},
    {"OutPortL", &OutPortL},
    {"InPortDWord", &InPortDWord},
    {"OutPortDWord", &OutPortDWord},
    {"RelInPortB", &RelInPortB},
    {"RelOutPortB", &RelOutPortB},
    {"RelInPort", &RelInPort},
    {"RelOutPort", &RelOutPort},
    {"RelInPortL", &RelInPortL},
    {"RelOutPortL", &RelOutPortL},
    {"RelInPortDWord", &RelInPortDWord},
    {"RelOutPortDWord", &RelOutPortDWord},
}};

constexpr std::array<const char *, DriverEntryPointCount> entryPointNames = [] {
    std::array<const char *, DriverEntryPointCount> names{"GetNumCards"};
    for (std::size_t i = 0; i < untypedEntryPoints.size(); ++i)
        names[i + 1] = untypedEntryPoints[i].Name;
    return names;
}();

#if defined(_WIN32)

using TLibrary = HMODULE;

// The default directories are the program's own folder, System32 and those
// added with AddDllDirectory; they leave out the current directory and PATH,
// which the plain LoadLibrary search would try. The program's folder stays
// searched: a driver installed beside the program is meant to be found.
TLibrary openLibrary()
{
    return LoadLibraryExA(DriverLibraryName(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
}

TDriverProc lookUp(TLibrary library, const char *name)
{
    return reinterpret_cast<TDriverProc>(GetProcAddress(library, name));
}

#elif defined(__linux__)

using TLibrary = void *;

// Given a bare name, dlopen would take an empty or relative entry of
// LD_LIBRARY_PATH (a trailing colon is enough) as the working directory, so
// it is given absolute paths only, in the order the loader would search.
// LD_LIBRARY_PATH counts only where the loader honours it (not in a setuid
// program). RTLD_NOW so that a library with unresolved imports is refused
// here rather than failing inside a later call; the search then goes on, as
// the loader's does past a library of another architecture.
TLibrary openLibrary()
{
    const char *searchPath = secure_getenv("LD_LIBRARY_PATH");
    for (const std::string &dir : LibrarySearchDirectories(searchPath, "/etc/ld.so.conf")) {
        const std::string file = dir + '/' + DriverLibraryName();
        if (TLibrary library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL))
            return library;
        dlerror(); // leave no stale message for the next dlerror caller
    }
    return nullptr;
}

TDriverProc lookUp(TLibrary library, const char *name)
{
    // Cleared first so that an older message is not taken for this lookup's.
    dlerror();
    void *address = dlsym(library, name);
    if (dlerror())
        return nullptr;
    return reinterpret_cast<TDriverProc>(address);
}

#else

// No driver library is known here; the program runs without cards.
using TLibrary = void *;

TLibrary openLibrary()
{
    return nullptr;
}

TDriverProc lookUp(TLibrary, const char *)
{
    return nullptr;
}

#endif

} // namespace

const char *DriverLibraryName()
{
#if defined(_WIN32)
    return "ZEPDRV.dll";
#else
    return "libZEPDRV.so";
#endif
}

const std::array<const char *, DriverEntryPointCount> &DriverEntryPointNames()
{
    return entryPointNames;
}

TDriverState DriverState()
{
    return lastState;
}

void LoadDriverLibrary()
{
    if (DriverBound)
        return;
    // The handle is not kept: the library stays loaded for the rest of the
    // run, and a later attempt gets the same library back by name.
    const TLibrary library = openLibrary();
    if (!library) {
        lastState = dsNotFound;
        return;
    }
    GetNumCards = reinterpret_cast<TGetNumCardsProc>(lookUp(library, "GetNumCards"));
    bool all = GetNumCards != nullptr;
    for (const TUntypedEntryPoint &entry : untypedEntryPoints) {
        *entry.Variable = lookUp(library, entry.Name);
        all = all && *entry.Variable;
    }
    DriverBound = all;
    lastState = all ? dsBound : dsIncomplete;
}

} // namespace LLZEPDRV
