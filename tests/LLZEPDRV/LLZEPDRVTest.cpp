// SPDX-License-Identifier: MIT
#include "LLZEPDRV/LLZEPDRV.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// Each suite runs in its own process, with LD_LIBRARY_PATH leading to its
// driver (see CMakeLists.txt): CompleteDriver, PartialDriver,
// TruncatedDriver or NoDriver; PlantedDriver and PlantedBeforeComplete run
// where a planted driver lies in the working directory.

namespace {

using namespace LLZEPDRV;

struct TEntryPoint
{
    const char *Name;
    TDriverProc *Variable;
};

// Every entry point after GetNumCards, in binding order; written out here
// rather than taken from the binding, so that a variable bound to another
// name shows.
const TEntryPoint untypedEntryPoints[] = {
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
};

const char *entryPointName(std::size_t i)
{
    return i == 0 ? "GetNumCards" : untypedEntryPoints[i - 1].Name;
}

// All 33 variables, GetNumCards first.
std::vector<TDriverProc> boundValues()
{
    std::vector<TDriverProc> values{reinterpret_cast<TDriverProc>(GetNumCards)};
    for (const TEntryPoint &entry : untypedEntryPoints)
        values.push_back(*entry.Variable);
    return values;
}

void assignAll(const std::vector<TDriverProc> &values)
{
    GetNumCards = reinterpret_cast<TGetNumCardsProc>(values[0]);
    for (std::size_t i = 0; i < std::size(untypedEntryPoints); ++i)
        *untypedEntryPoints[i].Variable = values[i + 1];
}

const std::vector<TDriverProc> unbound(DriverEntryPointCount, nullptr);

// Stands where no load would put it; never called.
void sentinel() {}
const std::vector<TDriverProc> sentinels(DriverEntryPointCount, &sentinel);

// Taken before any test runs; the variables are constant-initialised, so
// they already hold their starting values here.
const std::vector<TDriverProc> startValues = boundValues();
const bool startBound = DriverBound;
const TDriverState startState = DriverState();

// The library the binding loaded, or nullptr; RTLD_NOLOAD never loads it.
void *loadedDriver()
{
    return dlopen("libZEPDRV.so", RTLD_NOW | RTLD_NOLOAD);
}

TDriverProc exported(void *driver, const char *name)
{
    return reinterpret_cast<TDriverProc>(dlsym(driver, name));
}

// Each variable holds the address its name has in driver; only the one named
// missing, if any, is null.
void expectBoundTo(void *driver, const char *missing = nullptr)
{
    const std::vector<TDriverProc> values = boundValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name = entryPointName(i);
        EXPECT_EQ(values[i] == nullptr, missing && name == missing) << name;
        EXPECT_EQ(values[i], exported(driver, name.c_str())) << name;
    }
}

void expectIncompleteBinding(const char *missing)
{
    LoadDriverLibrary();

    void *driver = loadedDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_FALSE(DriverBound);
    EXPECT_EQ(DriverState(), dsIncomplete);
    expectBoundTo(driver, missing);
}

// A suite proves nothing outside its own environment, and several suites in
// one process would see each other's binding: refuse to run there.
class TScenario : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string suite = testing::UnitTest::GetInstance()->current_test_suite()->name();
        const char *scenario = std::getenv("ZEPDRV_SCENARIO");
        ASSERT_TRUE(scenario && suite == scenario)
            << suite << " needs a process of its own with ZEPDRV_SCENARIO=" << suite
            << " and its driver on LD_LIBRARY_PATH: run it through ctest -R LLZEPDRV";
    }
};

using CompleteDriver = TScenario;
using PartialDriver = TScenario;
using TruncatedDriver = TScenario;
using NoDriver = TScenario;

// The working directory holds a stand-in that leaves a trace when loaded.
class TPlanted : public TScenario
{
protected:
    void SetUp() override
    {
        TScenario::SetUp();
        ASSERT_TRUE(std::filesystem::exists("libZEPDRV.so")) << "run in the planted driver's directory";
        ASSERT_EQ(std::getenv("ZEPDRV_PLANTED_LOADED"), nullptr);
    }

    static std::string searchPath()
    {
        const char *path = std::getenv("LD_LIBRARY_PATH");
        return path ? path : "(unset)";
    }
};

using PlantedDriver = TPlanted;
using PlantedBeforeComplete = TPlanted;

TEST_F(CompleteDriver, NamesComeInBindingOrder)
{
    const auto &names = DriverEntryPointNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_STREQ(names[i], entryPointName(i)) << "position " << i + 1;
}

TEST_F(CompleteDriver, StartsUnboundThenBindsEveryVariableToItsOwnName)
{
    EXPECT_EQ(startValues, unbound);
    EXPECT_FALSE(startBound);
    EXPECT_EQ(startState, dsNotFound);

    LoadDriverLibrary();

    void *driver = loadedDriver();
    ASSERT_NE(driver, nullptr);
    EXPECT_STREQ(DriverLibraryName(), "libZEPDRV.so") << "the name a user is told is the file loaded";
    EXPECT_TRUE(DriverBound);
    EXPECT_EQ(DriverState(), dsBound);
    expectBoundTo(driver);
}

TEST_F(CompleteDriver, GetNumCardsAnswersWhatTheDriverReports)
{
    LoadDriverLibrary();
    ASSERT_NE(GetNumCards, nullptr);
    EXPECT_EQ(GetNumCards(), 2) << "ZEPDRV_NUM_CARDS gives the count at load";

    auto setNumCards = reinterpret_cast<void (*)(std::int32_t)>(dlsym(loadedDriver(), "ZEPDRVTest_SetNumCards"));
    ASSERT_NE(setNumCards, nullptr);
    for (const std::int32_t count : {0, 1, 7}) {
        setNumCards(count);
        EXPECT_EQ(GetNumCards(), count);
    }
    setNumCards(2);
}

TEST_F(CompleteDriver, CallsAfterBindingLoadNothing)
{
    LoadDriverLibrary();
    ASSERT_TRUE(DriverBound);
    const std::vector<TDriverProc> bound = boundValues();

    // A load rebinds every variable from the library, so variables still
    // cleared after the call prove that it looked nothing up.
    assignAll(unbound);
    LoadDriverLibrary();
    EXPECT_EQ(boundValues(), unbound);
    EXPECT_TRUE(DriverBound);
    EXPECT_EQ(DriverState(), dsBound);
    assignAll(bound);
}

TEST_F(PartialDriver, BindsAllButGetNumCardsAndStaysUnbound)
{
    expectIncompleteBinding("GetNumCards");
    EXPECT_EQ(GetNumCards, nullptr);
}

TEST_F(PartialDriver, EachCallRebindsEveryVariable)
{
    LoadDriverLibrary();
    // Values the library never gave: the next call must store each address,
    // and nullptr for the missing one, over them.
    assignAll(sentinels);

    expectIncompleteBinding("GetNumCards");
}

TEST_F(TruncatedDriver, BindsAllButTheLastAndStaysUnbound)
{
    expectIncompleteBinding("RelOutPortDWord");
    ASSERT_NE(GetNumCards, nullptr) << "GetNumCards itself is there";
    EXPECT_EQ(GetNumCards(), 3);
}

TEST_F(NoDriver, EveryCallLeavesEverythingUnbound)
{
    for (int call = 1; call <= 2; ++call) {
        LoadDriverLibrary();
        EXPECT_EQ(loadedDriver(), nullptr) << "call " << call;
        EXPECT_EQ(boundValues(), unbound) << "call " << call;
        EXPECT_FALSE(DriverBound) << "call " << call;
        EXPECT_EQ(DriverState(), dsNotFound) << "call " << call;
        EXPECT_EQ(GetNumCards, nullptr) << "call " << call;
    }
}

TEST_F(NoDriver, AFailedLoadKeepsTheVariablesAsTheyWere)
{
    assignAll(sentinels);

    LoadDriverLibrary();

    EXPECT_EQ(boundValues(), sentinels);
    EXPECT_FALSE(DriverBound);
    assignAll(unbound);
}

TEST_F(NoDriver, NeverLooksInTheCurrentDirectory)
{
    const std::filesystem::path driverDir = COMPLETE_DRIVER_DIR;
    ASSERT_TRUE(std::filesystem::exists(driverDir / "libZEPDRV.so"));
    const std::filesystem::path startDir = std::filesystem::current_path();

    std::filesystem::current_path(driverDir);
    LoadDriverLibrary();
    std::filesystem::current_path(startDir);

    EXPECT_EQ(loadedDriver(), nullptr);
    EXPECT_FALSE(DriverBound);
    EXPECT_EQ(DriverState(), dsNotFound);
}

TEST_F(PlantedDriver, EmptyAndRelativeEntriesAreNotSearched)
{
    LoadDriverLibrary();
    EXPECT_EQ(std::getenv("ZEPDRV_PLANTED_LOADED"), nullptr) << "LD_LIBRARY_PATH=" << searchPath();
    EXPECT_EQ(DriverState(), dsNotFound);
    EXPECT_EQ(GetNumCards, nullptr);
}

TEST_F(PlantedBeforeComplete, TheDriverOnTheAbsoluteEntryIsBound)
{
    LoadDriverLibrary();
    EXPECT_EQ(std::getenv("ZEPDRV_PLANTED_LOADED"), nullptr) << "LD_LIBRARY_PATH=" << searchPath();
    ASSERT_TRUE(DriverBound);
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void *>(GetNumCards), &info), 0);
    EXPECT_EQ(std::filesystem::path(info.dli_fname).parent_path(), std::filesystem::path(COMPLETE_DRIVER_DIR));
}

} // namespace
