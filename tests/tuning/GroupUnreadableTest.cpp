// A BIOS that gives nothing of the tuning group: the item set, the ratio
// view and ZxOcLib's own build of both find it out in one process, and the
// user is told once.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "BoardFixture.h"
#include "MessageBoxCatcher.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "tuning/KyOcPrimaryItemSet.h"
#include "tuning/KyOcRatio.h"

namespace {

using GetValueFunction = int(WINAPI*)(int*);

ZX_TEST_CHILD(group_unreadable)
{
    zxtest::MessageBoxCatcher boxes;
    KyOcPrimaryItemSet::GetInstance();
    KyOcRatio::GetInstance();
    HMODULE library = LoadLibraryA(zxtest::JoinPath(zxtest::DistDir(), "ZxOcLib.dll").c_str());
    auto getFsb =
        reinterpret_cast<GetValueFunction>(reinterpret_cast<void*>(GetProcAddress(library, "ZxOcGetFsbFrquency")));
    int fsb = -1;
    const int read = getFsb != nullptr ? getFsb(&fsb) : -1;
    std::printf("read=%d\n", read);
    for (const zxtest::CaughtBox& box : boxes.Boxes())
        std::printf("box=%s: %s\n", box.caption.c_str(), box.text.c_str());
    std::fflush(stdout);
    return 0;
}

TEST(TuningGroupUnreadable, IsToldOncePerProcess)
{
    zxtest::BoardFixture board("fault-group3");
    zxtest::ProcessResult run = zxtest::RunChild("group_unreadable", board.Environment());
    EXPECT_EQ(0u, run.exitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("read=0")) << run.output;  // ZxOcLib found it out too
    const std::string box = "box=AcOcItemSetBase: Can not get any information from group 3";
    const size_t first = run.output.find(box);
    EXPECT_NE(std::string::npos, first) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find(box, first + 1)) << run.output;
}

}  // namespace
