/*
 * Runs a GoogleTest suite in a child process that uses a given board. RunSuiteOnBoard adds
 * ZX_BOARD_SUITE, naming the suite, to the board's environment and starts the child, which runs
 * that suite. BoardSuite::SetUp skips a test in any process whose variable names another suite, so
 * the tests run only in the child.
 */
#include "BoardSuite.h"

#include <windows.h>

#include "TestProcess.h"

namespace zxtest {

namespace {

constexpr char kSuiteVariable[] = "ZX_BOARD_SUITE";

std::string SuiteOfThisProcess()
{
    char value[256];
    DWORD length = GetEnvironmentVariableA(kSuiteVariable, value, sizeof value);
    // Zero means the variable is unset. A length at or above the buffer size means the value did
    // not fit. Both cases give "", which matches no suite.
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

}  // namespace

// Runs the suite named in the environment with GoogleTest.
ZX_TEST_CHILD(board_suite)
{
    return RunSuiteInChild(SuiteOfThisProcess());
}

void RunSuiteOnBoard(const std::string& suite, BoardFixture& board, DWORD timeoutMs)
{
    Environment environment = board.Environment();
    environment.emplace_back(kSuiteVariable, suite);
    ProcessResult result = RunChild("board_suite", environment, timeoutMs);
    ASSERT_TRUE(result.started);
    EXPECT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(0u, result.exitCode) << result.output;
    EXPECT_NE(std::string::npos, result.output.find("[  PASSED  ]")) << result.output;
    // A skip in the child means the variable reached a process that did not run the suite, so it
    // counts as a failure here.
    EXPECT_EQ(std::string::npos, result.output.find("[  SKIPPED ]")) << result.output;
}

void BoardSuite::SetUp()
{
    const char* suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    if (SuiteOfThisProcess() != suite)
        GTEST_SKIP() << "runs in the child for its board";
}

}  // namespace zxtest
