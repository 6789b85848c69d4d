// SPDX-License-Identifier: MIT
// A stand-in for the maker's driver library, built as libZEPDRV.so. It
// exports every entry point with C linkage, but for the first
// (ZEPDRV_WITHOUT_GETNUMCARDS) or the last (ZEPDRV_WITHOUT_RELOUTPORTDWORD)
// when built to stand for an incomplete library. Each body returns its own
// number so that no two entry points can be folded into one address.
// Built with ZEPDRV_PLANTED it stands for a library planted where no search
// should reach: merely loading it leaves ZEPDRV_PLANTED_LOADED in the
// environment.

#include <cstdint>
#include <cstdlib>

namespace {

// Starts at ZEPDRV_NUM_CARDS when the environment gives it (for tests that
// run the program itself), else at no cards.
std::int32_t initialNumCards()
{
    const char *text = std::getenv("ZEPDRV_NUM_CARDS");
    return text ? std::int32_t(std::atoi(text)) : 0;
}

std::int32_t numCards = initialNumCards();

#ifdef ZEPDRV_PLANTED
__attribute__((constructor)) void leaveTrace()
{
    setenv("ZEPDRV_PLANTED_LOADED", "1", 1);
}
#endif

} // namespace

extern "C" {

// Not the maker's: lets an in-process test choose what GetNumCards answers.
void ZEPDRVTest_SetNumCards(std::int32_t count)
{
    numCards = count;
}

#ifndef ZEPDRV_WITHOUT_GETNUMCARDS
std::int32_t GetNumCards()
{
    return numCards;
}
#endif

std::int32_t QueryCardInfo() { return 2; }
std::int32_t QueryBARBase() { return 3; }
std::int32_t WaitForIRQ() { return 4; }
std::int32_t COSWaitForIRQ() { return 5; }
std::int32_t WDGHandleIRQ() { return 6; }
std::int32_t AbortRequest() { return 7; }
std::int32_t CloseCard() { return 8; }
std::int32_t WDGInit() { return 9; }
std::int32_t WDGSetTimeout() { return 10; }
std::int32_t WDGSetResetDuration() { return 11; }
std::int32_t WDGPet() { return 12; }
std::int32_t WDGReadTemp() { return 13; }
std::int32_t WDGReadStatus() { return 14; }
std::int32_t WDGStart() { return 15; }
std::int32_t WDGStop() { return 16; }
std::int32_t EmergencyReboot() { return 17; }
std::int32_t InPortB() { return 18; }
std::int32_t OutPortB() { return 19; }
std::int32_t InPort() { return 20; }
std::int32_t OutPort() { return 21; }
std::int32_t InPortL() { return 22; }
std::int32_t OutPortL() { return 23; }
std::int32_t InPortDWord() { return 24; }
std::int32_t OutPortDWord() { return 25; }
std::int32_t RelInPortB() { return 26; }
std::int32_t RelOutPortB() { return 27; }
std::int32_t RelInPort() { return 28; }
std::int32_t RelOutPort() { return 29; }
std::int32_t RelInPortL() { return 30; }
std::int32_t RelOutPortL() { return 31; }
std::int32_t RelInPortDWord() { return 32; }
#ifndef ZEPDRV_WITHOUT_RELOUTPORTDWORD
std::int32_t RelOutPortDWord() { return 33; }
#endif

} // extern "C"
