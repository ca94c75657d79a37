/*
 * Runs each CPU test suite in a child process of its own. The parent copies a machine file and a
 * board file into a temporary folder and applies the board edits. It then starts the child with
 * environment variables that name those files, the suite, two log files and an optional library
 * folder. In the child, MachineSuite::SetUp skips every test outside the named suite, and the
 * other helpers read the file paths back from the environment. They read and change the machine
 * and board files through the profile functions, dropping the system's cached copy before each
 * read and after each write.
 */
#include "CpuTestSupport.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "TestFiles.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "platform/kyio/SimulatedMachine.h"
#include "platform/standinlog/ReplaceFile.h"

namespace cputest {

namespace {

const char kSuiteVariable[] = "ZX_CPU_SUITE";
const char kKyIOFolderVariable[] = "ZX_CPU_KYIO_FOLDER";

// Returns an empty string both when the variable is unset and when its value does not fit the
// 4096-byte buffer. In the second case GetEnvironmentVariableA returns the size it needs, which is
// not below sizeof value.
std::string Variable(const char* name)
{
    char value[4096];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

std::string BoardSource(const std::string& board)
{
    return zxtest::JoinPath(zxtest::SourceDir(), "tests\\cpu\\boards\\" + board);
}

}  // namespace

void RunSuite(const std::string& suite, const std::string& machine, const std::string& board,
              const std::vector<BoardEdit>& boardEdits, const std::string& kyioFolder);

// Runs the suite named in ZX_CPU_SUITE with GoogleTest inside the child.
ZX_TEST_CHILD(cpu_suite)
{
    // The suite name reaches the child only through ZX_CPU_SUITE, which RunSuite sets;
    // MachineSuite::SetUp compares it with each test's suite name.
    return zxtest::RunSuiteInChild(Variable(kSuiteVariable));
}

void RunSuite(const std::string& suite, const std::string& machine, const std::string& board,
              const std::vector<BoardEdit>& boardEdits, const std::string& kyioFolder)
{
    zxtest::TempFolder folder;
    std::string machineFile = folder.File("KyIOMachine.ini");
    std::string boardFile = folder.File("KyAcpiBoard.ini");
    ASSERT_TRUE(zxtest::WriteWholeFile(machineFile, zxtest::ReadWholeFile(zxtest::JoinPath(
                                                        zxtest::SourceDir(), "platform\\kyio\\machines\\" + machine))));
    std::string boardText = zxtest::ReadWholeFile(BoardSource(board));
    // An empty read stands for a missing or unreadable board file; the board name is printed so
    // the failing file shows.
    ASSERT_FALSE(boardText.empty()) << board;
    ASSERT_TRUE(zxtest::WriteWholeFile(boardFile, boardText));
    for (const BoardEdit& edit : boardEdits) {
        WritePrivateProfileStringA(edit.section.c_str(), edit.key.c_str(), edit.value.c_str(), boardFile.c_str());
        // Flushing after each edit puts it on disk before the next edit or the child reads the
        // file.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, boardFile.c_str());
    }
    // An empty kyioFolder is passed on as it is, and SetUp takes an empty value to mean the usual
    // library.
    zxtest::ProcessResult result = zxtest::RunChild("cpu_suite",
                                                    {{kSuiteVariable, suite},
                                                     {"KYIO_MACHINE", machineFile},
                                                     {"KYACPI_BOARD", boardFile},
                                                     {"KYIO_LOG", folder.File("kyio.log")},
                                                     {"KYACPI_LOG", folder.File("kyacpi.log")},
                                                     {kKyIOFolderVariable, kyioFolder}},
                                                    90000);
    ASSERT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    // A zero exit code alone does not pass. The output must also carry GoogleTest's "[  PASSED  ]"
    // line, so a child that exits cleanly without running the suite still fails.
    EXPECT_NE(result.output.find("[  PASSED  ]"), std::string::npos) << result.output;
}

void RunSuiteOnMachine(const std::string& suite, const std::string& machine, const std::string& board,
                       const std::vector<BoardEdit>& boardEdits)
{
    RunSuite(suite, machine, board, boardEdits, "");
}

void RunSuiteWithKyIOWithout(const std::string& missingExport, const std::string& suite, const std::string& machine,
                             const std::string& board)
{
    // The other library build lies in the test folder under "kyio-without-" plus the export's
    // name, e.g. "kyio-without-KYIO_Open".
    RunSuite(suite, machine, board, {}, zxtest::JoinPath(zxtest::TestDir(), "kyio-without-" + missingExport));
}

void MachineSuite::SetUp()
{
    const char* suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    // The parent's own run of these tests skips here, as do children started for other suites.
    // Only the child whose ZX_CPU_SUITE equals this suite's name runs them.
    if (Variable(kSuiteVariable) != suite)
        GTEST_SKIP() << "runs in the child for its machine";
    // The program folder leaves the search path, and the other build takes
    // its place, before anything loads the library.
    std::string kyioFolder = Variable(kKyIOFolderVariable);
    if (!kyioFolder.empty()) {
        SetEnvironmentVariableA("PATH", "C:\\windows\\system32;C:\\windows");
        SetDllDirectoryA(kyioFolder.c_str());
    }
}

std::string MachineFile()
{
    return Variable("KYIO_MACHINE");
}
std::string BoardFile()
{
    return Variable("KYACPI_BOARD");
}
std::string KyIOLog()
{
    return Variable("KYIO_LOG");
}
std::string BoardLog()
{
    return Variable("KYACPI_LOG");
}

bool EditMachineFile(const std::function<void(const std::string& copy)>& edit)
{
    // The lock is held across the whole copy, edit and replace, so none of the library's
    // read-and-write-back cycles can land between reading the machine file and replacing it.
    kyio::MachineLock lock;
    const std::string machine = MachineFile();
    const std::string copy = machine + ".edit";
    // If the copy cannot be written, the function returns false before `edit` is ever called.
    if (!zxtest::WriteWholeFile(copy, zxtest::ReadWholeFile(machine)))
        return false;
    // The system's cached copy of an earlier edit's file goes first.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());
    edit(copy);
    // Flushes the edit's writes to disk before the copy is read back.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, copy.c_str());
    const std::string edited = zxtest::ReadWholeFile(copy);
    DeleteFileA(copy.c_str());
    // An empty copy is refused rather than replacing the machine file with nothing.
    if (edited.empty() || !standin::ReplaceFileAtomically(machine, edited))
        return false;
    InterlockedIncrement(&kyio::Counters()->fileRewrites);
    return true;
}

std::uint64_t MachineRegister(int processor, unsigned msr)
{
    char key[16];
    // The key is "0x" plus eight uppercase hex digits in section "cpu.N". For example, processor 0
    // and msr 0xC0010064 give key "0xC0010064" in "cpu.0".
    std::snprintf(key, sizeof key, "0x%08X", msr);
    std::string section = "cpu." + std::to_string(processor);
    char value[64] = "";
    // Drop the system's cached copy first: the file is replaced under it.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, MachineFile().c_str());
    GetPrivateProfileStringA(section.c_str(), key, "", value, sizeof value, MachineFile().c_str());
    // Base 0 reads the "0x" prefix as hex. A missing key comes back as "" and gives 0, as does any
    // text that strtoull cannot parse.
    return std::strtoull(value, nullptr, 0);
}

std::string BoardValue(const std::string& section, const std::string& key)
{
    char value[512] = "";
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, BoardFile().c_str());
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, BoardFile().c_str());
    // Values longer than 511 characters come back cut short.
    return value;
}

void SetBoardValue(const std::string& section, const std::string& key, const std::string& value)
{
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), BoardFile().c_str());
    // Flushes so the value is on disk before the library or a later read looks at the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, BoardFile().c_str());
}

std::vector<std::string> LogLines(const std::string& path)
{
    return zxtest::ReadLines(path);
}

std::vector<std::string> LogLinesWith(const std::string& path, const std::string& needle)
{
    return zxtest::LinesContaining(path, needle);
}

}  // namespace cputest
