// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The binding to the maker's driver library (ZEPDRV): one variable per entry
// point, holding its address once LoadDriverLibrary has found it, nullptr
// until then or when the library lacks it. Neither a missing library nor a
// missing entry point is reported: a caller checks the variable before
// calling, and asks DriverState for the reason.
// Meant for the GUI thread only.
namespace LLZEPDRV {

// The program calls no entry point but GetNumCards; the others keep the
// library's own signatures, which the program never needs, so they are
// stored untyped and must not be called through this type.
using TDriverProc = void (*)();
// Exported with C linkage; the number of cards found.
using TGetNumCardsProc = std::int32_t (*)();

extern TGetNumCardsProc GetNumCards;
extern TDriverProc QueryCardInfo;
extern TDriverProc QueryBARBase;
extern TDriverProc WaitForIRQ;
extern TDriverProc COSWaitForIRQ;
extern TDriverProc WDGHandleIRQ;
extern TDriverProc AbortRequest;
extern TDriverProc CloseCard;
extern TDriverProc WDGInit;
extern TDriverProc WDGSetTimeout;
extern TDriverProc WDGSetResetDuration;
extern TDriverProc WDGPet;
extern TDriverProc WDGReadTemp;
extern TDriverProc WDGReadStatus;
extern TDriverProc WDGStart;
extern TDriverProc WDGStop;
extern TDriverProc EmergencyReboot;
extern TDriverProc InPortB;
extern TDriverProc OutPortB;
extern TDriverProc InPort;
extern TDriverProc OutPort;
extern TDriverProc InPortL;
extern TDriverProc OutPortL;
extern TDriverProc InPortDWord;
extern TDriverProc OutPortDWord;
extern TDriverProc RelInPortB;
extern TDriverProc RelOutPortB;
extern TDriverProc RelInPort;
extern TDriverProc RelOutPort;
extern TDriverProc RelInPortL;
extern TDriverProc RelOutPortL;
extern TDriverProc RelInPortDWord;
extern TDriverProc RelOutPortDWord;

inline constexpr std::size_t DriverEntryPointCount = 33;

// The entry points' names in the order they are bound, GetNumCards first.
const std::array<const char *, DriverEntryPointCount> &DriverEntryPointNames();

// True once all the entry points were found; the library is then loaded for
// good.
extern bool DriverBound;

enum TDriverState { dsNotFound, dsIncomplete, dsBound };

// The outcome of the last load attempt; dsNotFound before the first.
TDriverState DriverState();

// The library's file name on this system: ZEPDRV.dll on Windows,
// libZEPDRV.so elsewhere.
const char *DriverLibraryName();

// Loads the library and binds every entry point, unless that already
// succeeded. Only Windows and Linux have a driver. On Linux the library is
// looked for in the absolute directories of LD_LIBRARY_PATH, then in those
// the system's loader searches by default (the ld.so.conf directories and
// the standard library directories); empty and relative entries, which the
// loader would read as the current directory, are passed over. On Windows it
// is looked for in the program's own folder, System32 and the directories
// added with AddDllDirectory, never in the current directory or PATH. Until
// everything is bound each call loads again and rebinds all the variables;
// when the library is not found they keep their values. The library is never
// unloaded.
void LoadDriverLibrary();

} // namespace LLZEPDRV
