// LoadKyIO against real libraries: the stand-in, builds of it without one
// export each, and no library at all; and the pinned access that skips what
// it cannot pin.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "KyIOTestSupport.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "tuning/KyIOBinding.h"

using namespace kyiotest;

namespace kyiotest {

// Helpers and tests for binding the KyIO library. LoadKyIO runs in child processes whose
// environment chooses what library is found: a folder holding a build that lacks one export, or a
// PATH with no library on it. The test compares the printed result code and register accesses with
// what it expects. SimulatedMachineTest points KYIO_MACHINE and KYIO_LOG at a per-process
// temporary folder before the first load and copies a shipped machine file there. It counts the
// log lines present at SetUp so that NewLogLines returns only lines the test added. Further tests
// check that ReadCoreMSR and WriteCoreMSR refuse cores they cannot pin to and pin again on each
// access after the affinity changed.
std::string EnvironmentValue(const char* name)
{
    char value[4096];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

// Child output printed in text mode on Windows ends lines with CRLF. Removing every '\r' lets the
// tests compare it with '\n'-only text.
std::string WithoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string ShippedMachine(const std::string& name)
{
    return zxtest::JoinPath(zxtest::JoinPath(zxtest::SourceDir(), "platform\\kyio\\machines"), name);
}

// Runs in the child before LoadKyIO. ZX_KYIO_FOLDER adds that folder to the DLL search through
// SetDllDirectoryA. ZX_KYIO_HIDDEN cuts PATH down to the system folders, so that no library is
// found on PATH.
void ApplyChildLibraryChoice()
{
    std::string folder = EnvironmentValue("ZX_KYIO_FOLDER");
    if (!folder.empty())
        SetDllDirectoryA(folder.c_str());
    if (!EnvironmentValue("ZX_KYIO_HIDDEN").empty())
        SetEnvironmentVariableA("PATH", "C:\\windows\\system32;C:\\windows");
}

namespace {

const zxtest::TempFolder& ProcessFolder()
{
    // A function-local static: one temporary folder is made on first use and shared by every test
    // in this process.
    static zxtest::TempFolder folder;
    return folder;
}

}  // namespace

std::string SimulatedMachineTest::MachinePath()
{
    return ProcessFolder().File("KyIOMachine.ini");
}
std::string SimulatedMachineTest::LogPath()
{
    return ProcessFolder().File("kyio.log");
}

void SimulatedMachineTest::SetUp()
{
    // Before the first load of the library, which reads them once.
    SetEnvironmentVariableA("KYIO_MACHINE", MachinePath().c_str());
    SetEnvironmentVariableA("KYIO_LOG", LogPath().c_str());
    // Earlier tests in this process share the folder and the log, so the lines already there are
    // counted and NewLogLines skips them.
    m_logLinesBefore = zxtest::ReadLines(LogPath()).size();
}

void SimulatedMachineTest::UseMachine(const std::string& name)
{
    // Overwrites the machine file with the shipped one, so the test starts from that machine's
    // state.
    ASSERT_TRUE(zxtest::WriteWholeFile(MachinePath(), zxtest::ReadWholeFile(ShippedMachine(name))));
}

std::vector<std::string> SimulatedMachineTest::NewLogLines() const
{
    std::vector<std::string> lines = zxtest::ReadLines(LogPath());
    // min keeps the start inside the log if it has become shorter than the count taken at SetUp.
    return std::vector<std::string>(
        lines.begin() + static_cast<std::ptrdiff_t>(std::min(m_logLinesBefore, lines.size())), lines.end());
}

void SimulatedMachineTest::SetMachineKey(const std::string& section, const std::string& key, const std::string& value)
{
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), MachinePath().c_str());
    // The call with all-null arguments flushes the profile cache, so the file on disk holds the
    // new key before the library reads it.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, MachinePath().c_str());
}

}  // namespace kyiotest

// Loads the library as the program does and prints the result code
// (ApplyChildLibraryChoice says from where).
ZX_TEST_CHILD(load_kyio)
{
    // The result code is printed first. With ZX_KYIO_WRITE the child also tries a read and a write
    // on core 0 and prints whether each worked, plus the value read. With ZX_KYIO_ACCESS it prints
    // whether register access is reported.
    ApplyChildLibraryChoice();
    int result = LoadKyIO();
    std::printf("%d\n", result);
    if (!EnvironmentValue("ZX_KYIO_WRITE").empty()) {
        std::uint64_t value = 0;
        bool read = ReadCoreMSR(0, 0xC0010064, &value);
        bool wrote = WriteCoreMSR(0, 0xC0010064, 0x1111);
        std::printf("access %d %d 0x%llX\n", read ? 1 : 0, wrote ? 1 : 0, static_cast<unsigned long long>(value));
    }
    if (!EnvironmentValue("ZX_KYIO_ACCESS").empty())
        std::printf("registers %d\n", HasRegisterAccess() ? 1 : 0);
    return 0;
}

// Each case loads a build lacking one export, or no library at all, and expects that piece's
// result code: 1 for no library up to 6 for a missing KYIO_GetCpuID. No access may work through
// the failed binding, and the log must stay empty, so KYIO_Open is never called on these paths.
TEST_F(SimulatedMachineTest, LoadKyIOReportsTheFirstMissingPiece)
{
    UseMachine("amd-4core-noboost.ini");
    struct Case {
        const char* missingExport;  // null: the whole library
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "1\n"},        {"KYIO_Open", "2\n"},     {"KYIO_Close", "3\n"}, {"OC_GetCurrentCpuFrequency", "4\n"},
        {"KYIO_ReadMSR", "5\n"}, {"KYIO_GetCpuID", "6\n"},  // even though KYIO_Open is there: it is not called
    };
    for (const Case& c : cases) {
        // The child gets KYIO_MACHINE and KYIO_LOG in its own environment.
        zxtest::Environment environment = {{"KYIO_MACHINE", MachinePath()}, {"KYIO_LOG", LogPath()}};
        if (c.missingExport)
            environment.push_back({"ZX_KYIO_FOLDER", zxtest::JoinPath(zxtest::TestDir(),
                                                                      std::string("kyio-without-") + c.missingExport)});
        else
            environment.push_back({"ZX_KYIO_HIDDEN", "1"});
        environment.push_back({"ZX_KYIO_WRITE", "1"});
        zxtest::ProcessResult child = zxtest::RunChild("load_kyio", environment);
        // No register is reached through a binding that never succeeded.
        EXPECT_EQ(WithoutCarriageReturns(child.output), std::string(c.expected) + "access 0 0 0x0\n")
            << (c.missingExport ? c.missingExport : "no library");
    }
    EXPECT_TRUE(NewLogLines().empty()) << "KYIO_Open was called, or a register reached";
}

TEST_F(SimulatedMachineTest, WithoutAWriteEntryPointReadsWorkAndNothingIsWritten)
{
    UseMachine("amd-4core-noboost.ini");
    std::string before = zxtest::ReadWholeFile(MachinePath());
    zxtest::ProcessResult child = zxtest::RunChild(
        "load_kyio", {{"KYIO_MACHINE", MachinePath()},
                      {"ZX_KYIO_FOLDER", zxtest::JoinPath(zxtest::TestDir(), "kyio-without-KYIO_WriteMSR")},
                      {"ZX_KYIO_WRITE", "1"},
                      {"ZX_KYIO_ACCESS", "1"}});
    // Reads still work, but the model reports no register access.
    EXPECT_EQ(WithoutCarriageReturns(child.output), "0\naccess 1 0 0x8000000000003412\nregisters 0\n");
    EXPECT_EQ(zxtest::ReadWholeFile(MachinePath()), before);
}

TEST_F(SimulatedMachineTest, AnAccessThatCannotPinIsSkipped)
{
    UseMachine("amd-4core-noboost.ini");
    ASSERT_EQ(LoadKyIO(), kKyIOLoaded);
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    std::string before = zxtest::ReadWholeFile(MachinePath());
    size_t linesBefore = NewLogLines().size();
    // None of these cores can be pinned to. Each read must fail and set value from 0x55 to 0, each
    // write must fail, and neither the machine file nor the log may change.
    for (int core : {-1, 32, 40, static_cast<int>(system.dwNumberOfProcessors)}) {
        std::uint64_t value = 0x55;
        EXPECT_FALSE(ReadCoreMSR(core, 0xC0010064, &value)) << "core " << core;
        EXPECT_EQ(value, 0u) << "core " << core;
        EXPECT_FALSE(WriteCoreMSR(core, 0xC0010064, 0x1111)) << "core " << core;
    }
    EXPECT_EQ(zxtest::ReadWholeFile(MachinePath()), before);
    EXPECT_EQ(NewLogLines().size(), linesBefore) << "the library was called for a core it cannot run on";
}

// Another program (or the system) may change the process's affinity at any
// time, which resets the mask of every thread; or something else may move
// the thread. Each access pins the thread again, so it reaches its core.
TEST_F(SimulatedMachineTest, EachAccessPinsAgainAfterTheAffinityChanged)
{
    constexpr int kCore = 2;
    // Core 2's mask is bit 2. The process mask must hold both bit 0 and bit 2, because one change
    // moves the thread to processor 0.
    const DWORD_PTR coreMask = static_cast<DWORD_PTR>(1) << kCore;
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &processMask, &systemMask));
    if ((processMask & coreMask) == 0 || (processMask & 1) == 0)
        GTEST_SKIP() << "needs processors 0 and " << kCore;
    UseMachine("intel-4core-turbo.ini");
    // Core 2 gets a value of its own, so a read that ran on another core would return something
    // else.
    SetMachineKey("cpu.2", "0x00000199", "0x0000000000001A00");  // core 2's own value
    ASSERT_EQ(LoadKyIO(), kKyIOLoaded);
    const std::string pid = "pid=" + std::to_string(GetCurrentProcessId()) + " ";

    struct Change {
        const char* what;
        void (*make)(DWORD_PTR processMask);
        bool toProcessMask;  // else to processor 0
    };
    const Change changes[] = {
        {"the process's affinity set", [](DWORD_PTR mask) { SetProcessAffinityMask(GetCurrentProcess(), mask); }, true},
        {"the thread moved to processor 0", [](DWORD_PTR) { SetThreadAffinityMask(GetCurrentThread(), 1); }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        std::uint64_t value = 0;
        ASSERT_TRUE(ReadCoreMSR(kCore, 0x199, &value));  // pinned to core 2 once
        const size_t linesBefore = NewLogLines().size();

        change.make(processMask);
        // The thread's mask as the change left it (and set to the same again).
        const DWORD_PTR left = change.toProcessMask ? processMask : 1;
        // SetThreadAffinityMask returns the previous mask. Setting the same mask and getting it
        // back shows the change left the thread on that mask, no longer pinned to core 2.
        ASSERT_EQ(SetThreadAffinityMask(GetCurrentThread(), left), left) << "the change did not reach the thread";
        value = 0;
        EXPECT_TRUE(ReadCoreMSR(kCore, 0x199, &value));
        EXPECT_EQ(value, 0x1A00u);
        // The change is made once more before the write, so the write must also pin again.
        change.make(processMask);
        EXPECT_TRUE(WriteCoreMSR(kCore, 0x38F, 0x0000000700000000ull));

        const std::vector<std::string> lines = NewLogLines();
        const std::vector<std::string> accesses(lines.begin() + static_cast<std::ptrdiff_t>(linesBefore), lines.end());
        // Both accesses must be logged with cpu=2, that is, run on core 2 despite the changed
        // affinity.
        const std::vector<std::string> expected = {
            pid + "cpu=2 KYIO_ReadMSR msr=0x00000199 value=0x0000000000001A00",
            pid + "cpu=2 KYIO_WriteMSR msr=0x0000038F value=0x0000000700000000",
        };
        EXPECT_EQ(accesses, expected);
    }
    // Restores the process affinity, which also resets the thread mask that the last change left
    // at processor 0.
    SetProcessAffinityMask(GetCurrentProcess(), processMask);
}
