// main() of every test program: either a registered child run (see
// ZX_TEST_CHILD) or the GoogleTest run.

#include <gtest/gtest.h>

#include <cstdlib>

#include "TestProcess.h"
#include "ThreadStarts.h"

int main(int argc, char** argv)
{
    // However the program ends through exit(): a return from here or an
    // exit() of a child run.
    std::atexit([] { zxtest::AwaitThreadStarts(); });
    int childResult = zxtest::RunRegisteredChild(argc, argv);
    if (childResult >= 0)
        return childResult;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
