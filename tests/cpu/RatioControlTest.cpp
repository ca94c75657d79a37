// The ratio controller in each variant, seen in the KyIO and board logs and
// in the machine and board files: what Start writes, that Stop puts the
// saved ratios back exactly, and that nothing is written after Stop returns.

#include <gtest/gtest.h>

#include <windows.h>

#include "CpuTestSupport.h"
#include "MessageBoxCatcher.h"
#include "TestFiles.h"
#include "WaitUntil.h"
#include "tuning/CpuModel.h"
#include "tuning/DynamicRatioControl.h"
#include "tuning/KyIOBinding.h"

using namespace cputest;

namespace {

class ThreadedControl : public MachineSuite {};
class BoostControl : public MachineSuite {};
class IntelControl : public MachineSuite {};
class IntelControlUnreadSave : public MachineSuite {};
class HalfStepControl : public MachineSuite {};
class AmdWithUnusableKyIO : public MachineSuite {};
class IntelControlRefusedSelector : public MachineSuite {};
class IntelControlCoreOutsideTheList : public MachineSuite {};
class ThreadedControlUnreachableProcessor : public MachineSuite {};
class BoostControlUnreachableProcessor : public MachineSuite {};

// The registers the AMD controls read and write.
constexpr unsigned kControlledMsrs[] = {0xC0010064u, 0xC0010065u, 0xC0010066u, 0xC0010067u, 0xC0010070u, 0xC0010071u};

// The [cpu.n] registers of the first `processors` processors, as text.
std::string Registers(int processors)
{
    std::string text;
    for (int cpu = 0; cpu < processors; ++cpu) {
        for (unsigned msr : kControlledMsrs) {
            char line[64];
            std::snprintf(line, sizeof line, "%d:%08X=%016llX ", cpu, msr,
                          static_cast<unsigned long long>(MachineRegister(cpu, msr)));
            text += line;
        }
    }
    return text;
}

size_t Writes()
{
    return LogLinesWith(KyIOLog(), "KYIO_WriteMSR").size();
}

// One processor's registers out of the machine file: the register library
// reaches it no more (each read and write of it fails) until the object
// goes and puts them back as they were.
class UnreachableProcessor {
public:
    explicit UnreachableProcessor(int cpu) : m_section("cpu." + std::to_string(cpu))
    {
        for (unsigned msr : kControlledMsrs)
            m_registers.push_back(MachineRegister(cpu, msr));
        EXPECT_TRUE(EditMachineFile([&](const std::string& machine) {
            WritePrivateProfileStringA(m_section.c_str(), nullptr, nullptr, machine.c_str());
        }));
    }
    ~UnreachableProcessor()
    {
        EXPECT_TRUE(EditMachineFile([&](const std::string& machine) {
            for (size_t i = 0; i < m_registers.size(); ++i) {
                char key[16];
                char value[24];
                std::snprintf(key, sizeof key, "0x%08X", kControlledMsrs[i]);
                std::snprintf(value, sizeof value, "0x%016llX", static_cast<unsigned long long>(m_registers[i]));
                WritePrivateProfileStringA(m_section.c_str(), key, value, machine.c_str());
            }
        }));
    }
    UnreachableProcessor(const UnreachableProcessor&) = delete;
    UnreachableProcessor& operator=(const UnreachableProcessor&) = delete;

private:
    std::string m_section;
    std::vector<std::uint64_t> m_registers;
};

}  // namespace

TEST(RatioControl, AmdWithoutCoreBoostRunsThreads)
{
    RunSuiteOnMachine("ThreadedControl", "amd-4core-noboost.ini", "amd.ini");
}
TEST(RatioControl, AmdWithCoreBoostWritesOnce)
{
    RunSuiteOnMachine("BoostControl", "amd-6core-boost.ini", "amd.ini");
}
TEST(RatioControl, AmdWithoutCoreBoostNamesTheProcessorsItCouldNotPutBack)
{
    RunSuiteOnMachine("ThreadedControlUnreachableProcessor", "amd-4core-noboost.ini", "amd.ini");
}
TEST(RatioControl, AmdWithCoreBoostNamesTheProcessorsItCouldNotWrite)
{
    RunSuiteOnMachine("BoostControlUnreachableProcessor", "amd-6core-boost.ini", "amd.ini");
}
TEST(RatioControl, IntelWritesTheBiosItems)
{
    RunSuiteOnMachine("IntelControl", "intel-4core-turbo.ini", "intel.ini");
}
TEST(RatioControl, IntelSkipsCoresItCouldNotSave)
{
    RunSuiteOnMachine("IntelControlUnreadSave", "intel-4core-turbo.ini", "intel.ini", {{"0x03060013", "fail", "read"}});
}
TEST(RatioControl, IntelTouchesNoCoreWhoseSelectionIsRefused)
{
    RunSuiteOnMachine("IntelControlRefusedSelector", "intel-4core-turbo.ini", "intel.ini");
}
TEST(RatioControl, IntelLeavesACoreOutsideTheListAlone)
{
    RunSuiteOnMachine("IntelControlCoreOutsideTheList", "intel-4core-turbo.ini", "intel.ini",
                      {{"0x03060013", "cores", "36,34,99,28"}});
}

TEST(RatioControl, AmdKeepsHalfStepsOnRestore)
{
    RunSuiteOnMachine("HalfStepControl", "amd-6core-boost.ini", "amd.ini");
}
TEST(RatioControl, AmdWithARegisterLibraryThatCannotBeBound)
{
    RunSuiteWithKyIOWithout("KYIO_Open", "AmdWithUnusableKyIO", "amd-4core-noboost.ini", "amd.ini");
}

TEST_F(AmdWithUnusableKyIO, NoTurboIsOfferedAndNoRegisterIsTouched)
{
    EXPECT_NE(LoadKyIO(), kKyIOLoaded);
    EXPECT_FALSE(HasRegisterAccess());
    ASSERT_TRUE(IsAmdCpu()) << "the simulated machine answers CPUID";
    EXPECT_FALSE(IsTurboBoostSupported()) << "the AMD feature needs the registers";
    AMDPSTATUS* model = GetPStatus();
    EXPECT_EQ(model->ReadPStateRatio(0, 0), 0);
    EXPECT_FALSE(model->WritePStateFid(0, 34, 0));
    std::string before = zxtest::ReadWholeFile(MachineFile());
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    control->Create();
    control->Start();
    Sleep(300);
    control->Stop();
    EXPECT_EQ(zxtest::ReadWholeFile(MachineFile()), before);
    EXPECT_TRUE(LogLines(KyIOLog()).empty());
}

TEST_F(ThreadedControl, StartDrivesTheCoresAndStopRestoresExactly)
{
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    ASSERT_EQ(dynamic_cast<DynamicRatioControl6Cores*>(control), nullptr);
    ASSERT_EQ(dynamic_cast<DynamicRatioControlIntel*>(control), nullptr);
    std::string original = Registers(4);
    control->Create();
    int processors = GetLogicalProcessorCount();
    ASSERT_EQ(control->GetRatioTable().size(), static_cast<size_t>(processors) + 1);
    EXPECT_EQ(control->GetRatioTable()[0][0], 28);
    EXPECT_EQ(control->GetRatioTable()[1][0], 38);
    EXPECT_EQ(control->GetRatioTable()[processors][0], 28);

    for (int round = 0; round < 2; ++round) {
        size_t before = Writes();
        control->Start();
        EXPECT_EQ(control->GetThreads().size(), static_cast<size_t>(processors) + 1);
        EXPECT_TRUE(zxtest::WaitUntil([&] { return Writes() > before; })) << "the decision thread wrote nothing";
        // Every write is a P-state-0 FID of a table ratio or the default.
        for (const std::string& line : LogLinesWith(KyIOLog(), "cpu=0 KYIO_WriteMSR msr=0xC0010064")) {
            bool known = line.find("value=0x800000000000340C") != std::string::npos ||  // 28
                         line.find("value=0x8000000000003412") != std::string::npos ||  // 34
                         line.find("value=0x8000000000003416") != std::string::npos;    // 38
            EXPECT_TRUE(known) << line;
        }
        control->Stop();
        EXPECT_EQ(Registers(4), original) << "round " << round;
        size_t afterStop = Writes();
        Sleep(600);
        EXPECT_EQ(Writes(), afterStop) << "written after Stop returned";
    }

    zxtest::MessageBoxCatcher catcher;
    control->Create();
    ASSERT_EQ(catcher.Boxes().size(), 1u);
    EXPECT_EQ(catcher.Boxes()[0].caption, "DynamicRatioControl");
    EXPECT_EQ(catcher.Boxes()[0].text, "Call Create twice");
}

TEST_F(BoostControl, StartRaisesPState1AndBoostAndStopPutsThemBack)
{
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    ASSERT_NE(dynamic_cast<DynamicRatioControl6Cores*>(control), nullptr);
    std::string original = Registers(6);
    control->Create();
    control->Start();
    EXPECT_TRUE(control->GetThreads().empty());
    for (int cpu = 0; cpu < 6; ++cpu) {
        EXPECT_EQ(MachineRegister(cpu, 0xC0010065), 0x800000000000300Cull) << "P-state 1 at the kind-0 ratio 28";
        EXPECT_EQ(MachineRegister(cpu, 0xC0010070), 0x000000000000300Cull) << "P-state 1 runs: the FID taken";
        EXPECT_EQ(MachineRegister(cpu, 0xC0010064), 0x8000000000002C16ull) << "P-state 0 at boost-on 38";
    }
    size_t afterStart = Writes();
    Sleep(300);
    EXPECT_EQ(Writes(), afterStart) << "written once per start";
    control->Stop();
    EXPECT_EQ(Registers(6), original) << "saved P-state 1, and boost-off 36 for P-state 0";
}

// A processor the register library cannot reach at the stop keeps what the
// decision thread gave it: the stop names it and keeps the saved ratios, so
// that the next stop puts every one back.
TEST_F(ThreadedControlUnreachableProcessor, AStopThatCannotPutAProcessorBackNamesIt)
{
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    const std::string original = Registers(4);
    control->Create();
    const size_t before = Writes();
    EXPECT_TRUE(control->Start().empty());
    ASSERT_TRUE(zxtest::WaitUntil([&] { return Writes() > before; })) << "the decision thread wrote nothing";
    {
        UnreachableProcessor gone(1);
        EXPECT_EQ(control->Stop(), (std::vector<int>{1}));
    }
    EXPECT_TRUE(control->Stop().empty());
    EXPECT_EQ(Registers(4), original);
}

// A processor whose P-state 1 cannot be read at the start is left alone by
// the start (which names it) and by the stop; one the stop cannot reach is
// named, and the next stop puts it back.
TEST_F(BoostControlUnreachableProcessor, StartAndStopNameTheProcessorsTheyCouldNotWrite)
{
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    const std::string original = Registers(6);
    control->Create();
    {
        UnreachableProcessor gone(3);
        EXPECT_EQ(control->Start(), (std::vector<int>{3}));
    }
    EXPECT_TRUE(LogLinesWith(KyIOLog(), "cpu=3 KYIO_WriteMSR").empty()) << "a processor not saved was written";
    EXPECT_EQ(MachineRegister(0, 0xC0010065), 0x800000000000300Cull) << "the others started";
    {
        UnreachableProcessor gone(2);
        EXPECT_EQ(control->Stop(), (std::vector<int>{2}));
    }
    EXPECT_TRUE(LogLinesWith(KyIOLog(), "cpu=3 KYIO_WriteMSR").empty()) << "a processor not saved was written";
    EXPECT_TRUE(control->Stop().empty());
    EXPECT_EQ(Registers(6), original);
}

TEST_F(IntelControl, StartWritesTheTurboItemsAndStopRestoresTheSavedIndexes)
{
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    ASSERT_NE(dynamic_cast<DynamicRatioControlIntel*>(control), nullptr);
    control->Create();
    control->Start();
    EXPECT_EQ(BoardValue("0x03060013", "cores"), "36,36,30,30");
    size_t before = LogLines(BoardLog()).size();
    control->Stop();
    EXPECT_EQ(BoardValue("0x03060013", "cores"), "36,34,30,28");
    std::vector<std::string> lines = LogLines(BoardLog());
    ASSERT_GE(lines.size(), before + 2);
    EXPECT_NE(lines[lines.size() - 2].find("AcpiSetItemValue id=0x030600F0 index=255 mode=1 result=1"),
              std::string::npos);
    EXPECT_NE(lines.back().find("AcpiSetItemValue id=0x03060013 index=28 mode=2 result=1"), std::string::npos);
    EXPECT_EQ(LogLinesWith(KyIOLog(), "KYIO_WriteMSR").size(), 0u) << "the Intel control writes no register";
}

// A core whose ratio could not be saved is left alone by the start (which
// says so) and by the stop: nothing could put it back.
TEST_F(IntelControlUnreadSave, CoresWhoseSaveFailedAreLeftAlone)
{
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    control->Create();
    EXPECT_EQ(control->Start(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(BoardValue("0x03060013", "cores"), "36,34,30,28");
    EXPECT_TRUE(control->Stop().empty());
    EXPECT_TRUE(LogLinesWith(BoardLog(), "AcpiSetItemValue id=0x03060013").empty())
        << "a core whose ratio was not saved was written";
}

// P-state 1 saved with divisor 1 and an odd FID: 32.5, a half step. Stop
// must put back that ratio, not the whole step below it.
TEST_F(HalfStepControl, StopPutsBackTheSavedHalfStep)
{
    ASSERT_TRUE(EditMachineFile([](const std::string& machine) {
        for (int cpu = 0; cpu < 6; ++cpu) {
            const std::string section = "cpu." + std::to_string(cpu);
            WritePrivateProfileStringA(section.c_str(), "0xC0010065", "0x8000000000003071", machine.c_str());
            WritePrivateProfileStringA(section.c_str(), "0xC0010070", "0x0000000000003071", machine.c_str());
            WritePrivateProfileStringA(section.c_str(), "0xC0010071", "0x0000000000013071", machine.c_str());
        }
    }));
    ASSERT_FLOAT_EQ(GetPStatus()->ReadPStateRatio(1, 0), 32.5f);

    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    std::string original = Registers(6);
    control->Create();
    control->Start();
    EXPECT_EQ(MachineRegister(0, 0xC0010065), 0x8000000000003068ull) << "the kind-0 ratio 28 at divisor 1";
    control->Stop();
    EXPECT_EQ(Registers(6), original);
}

namespace {

// The board's core selector refuses every write (or takes them again).
void SelectorRefusesWrites(bool refuses)
{
    WritePrivateProfileStringA("0x030600F0", "fail", refuses ? "write" : nullptr, BoardFile().c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, BoardFile().c_str());
}

size_t RatioWrites()
{
    return LogLinesWith(BoardLog(), "AcpiSetItemValue id=0x03060013").size();
}

}  // namespace

// A refused selection means no read and no write for that core: the ratio
// item would address whichever core the selector named before.
TEST_F(IntelControlRefusedSelector, NoCoreIsReadOrWrittenThroughARefusedSelection)
{
    const std::vector<int> everyCore = {0, 1, 2, 3};
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    control->Create();

    // Refused during Start: nothing is saved, so the start leaves every
    // core alone and says so; the stop has nothing to put back.
    SelectorRefusesWrites(true);
    EXPECT_EQ(control->Start(), everyCore);
    SelectorRefusesWrites(false);
    EXPECT_EQ(RatioWrites(), 0u);
    EXPECT_TRUE(control->Stop().empty());
    EXPECT_EQ(RatioWrites(), 0u) << "a ratio saved from another core was put back";
    EXPECT_EQ(BoardValue("0x03060013", "cores"), "36,34,30,28");

    // Refused during Stop: the cores keep the feature's ratios and the stop
    // names each, and the "all cores" slot is not written either; a later
    // stop puts the saved ratios back.
    EXPECT_TRUE(control->Start().empty());
    EXPECT_EQ(BoardValue("0x03060013", "cores"), "36,36,30,30");
    const size_t afterStart = RatioWrites();
    SelectorRefusesWrites(true);
    EXPECT_EQ(control->Stop(), everyCore);
    EXPECT_EQ(RatioWrites(), afterStart);
    EXPECT_EQ(BoardValue("0x03060013", "cores"), "36,36,30,30");
    SelectorRefusesWrites(false);
    EXPECT_TRUE(control->Stop().empty());
    EXPECT_EQ(BoardValue("0x03060013", "cores"), "36,34,30,28");
}

// Core 2 reads 99, outside the ratio item's 47 values: no save, so the start
// leaves it alone (and says so), and the stop writes nothing to it.
TEST_F(IntelControlCoreOutsideTheList, TheCoreIsLeftAloneThroughStartAndStop)
{
    DynamicRatioControl* control = DynamicRatioControl::GetInstance();
    control->Create();
    EXPECT_EQ(control->Start(), std::vector<int>{2});
    EXPECT_EQ(BoardValue("0x03060013", "cores"), "36,36,99,30");
    EXPECT_TRUE(control->Stop().empty());
    EXPECT_EQ(BoardValue("0x03060013", "cores"), "36,34,99,28");
    EXPECT_TRUE(LogLinesWith(BoardLog(), "id=0x03060013 index=99").empty()) << "99 was written back";
    for (const std::string& line : LogLinesWith(BoardLog(), "AcpiSetItemValue id=0x030600F0 index=2 mode=2"))
        ADD_FAILURE() << "core 2 was selected for a write: " << line;
}
