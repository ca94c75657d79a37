/*
 * Makes ZxOcLib.dll calls in child processes of this test program and gathers what they print.
 * RunCalls passes the calls, joined with '|', through the child's environment, along with the
 * by-ordinal flag and the name of a private desktop. The zxoclib_caller child reads these back,
 * moves onto the desktop, loads the library, makes each call and prints one line for it, then the
 * broadcasts it received. RunCallsAtOnce runs one RunCalls per list on its own thread, using a
 * named semaphore and event so that no child calls before every child is ready. CallerRun looks
 * lines up by prefix.
 */
#include "LibraryCaller.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "BroadcastListener.h"
#include "PrivateDesktop.h"
#include "ZxOcLibModule.h"
#include "tuning/CoreSelectorLock.h"

namespace ocapitest {

namespace {

const char kCallsVariable[] = "ZXOC_TEST_CALLS";
const char kByOrdinalVariable[] = "ZXOC_TEST_BY_ORDINAL";
const char kDesktopVariable[] = "ZXOC_TEST_DESKTOP";
// A semaphore each child of a group releases once ready, and an event that
// lets them all start.
const char kReadyVariable[] = "ZXOC_TEST_READY";
const char kStartVariable[] = "ZXOC_TEST_START";
// Both how long a child waits for the start event and how long the parent waits for each child's
// ready signal.
constexpr DWORD kStartWaitMs = 60000;
// Preset before a get call, so the printed value shows whether the library wrote it.
constexpr int kUntouched = -7;

std::string Variable(const char* name)
{
    char value[8192];
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    // A variable that is absent, empty or too long for the buffer reads as "":
    // GetEnvironmentVariableA returns 0 or the size it would need.
    return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator)) {
        // CR is dropped so output with CRLF line ends matches; empty parts are skipped, so the '|'
        // that ends a joined call list adds no empty call.
        if (!part.empty() && part.back() == '\r')
            part.pop_back();
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

FARPROC Find(const ZxOcLibModule& library, const std::string& name, bool byOrdinal)
{
    if (!byOrdinal)
        return library.ByName(name.c_str());
    // By ordinal, the name is looked up in ExpectedExports; a name not listed there gives null,
    // which Call reports as "missing".
    for (const auto& entry : ExpectedExports()) {
        if (name == entry.name)
            return library.ByOrdinal(entry.ordinal);
    }
    return nullptr;
}

// "TakeSelectorName" and "FreeSelectorName": the core selector lock's name
// taken by an event of this process, and given up again.
bool SelectorNameCall(const std::string& name)
{
    // Static so the event made by one call is still held for the later "FreeSelectorName" in the
    // same child.
    static HANDLE squatter = nullptr;
    if (name == "TakeSelectorName") {
        // Fails, printing result=0, when the name already belongs to an object of another type;
        // while it succeeds, the event holds the name.
        squatter = CreateEventA(nullptr, TRUE, FALSE, kCoreSelectorMutexName);
        std::printf("%s result=%d\n", name.c_str(), squatter ? 1 : 0);
    } else if (name == "FreeSelectorName") {
        std::printf("%s result=%d\n", name.c_str(), squatter && CloseHandle(squatter) ? 1 : 0);
        squatter = nullptr;
    } else {
        return false;
    }
    std::fflush(stdout);
    return true;
}

void Call(const ZxOcLibModule& library, const std::string& call, bool byOrdinal)
{
    // Only the first space splits, so the argument may itself contain spaces, as paths do.
    size_t space = call.find(' ');
    std::string name = call.substr(0, space);
    if (SelectorNameCall(name))
        return;
    std::string argument = space == std::string::npos ? "" : call.substr(space + 1);
    bool null = argument == "null";
    FARPROC function = Find(library, name, byOrdinal);
    if (!function) {
        std::printf("%s missing\n", name.c_str());
        return;
    }
    // The name is matched by substring in this order, Query before Get before Set; every name
    // matching none of these, other than the mode call, is treated as a profile call taking a
    // path.
    if (name.find("Query") != std::string::npos) {
        ItemInfo info;
        std::memset(&info, 0x5A, sizeof info);  // shows what the library left untouched
        int result = As<ZxOcQueryInfoFunction>(function)(null ? nullptr : &info);
        // Bounded by the array, so a name without a terminating zero still prints only the array's
        // bytes.
        size_t nameLength = strnlen(info.name, sizeof info.name);
        std::printf("%s result=%d name=%.*s nameLength=%u min=%d/%d step=%d/%d count=%d\n", name.c_str(), result,
                    static_cast<int>(nameLength), info.name, static_cast<unsigned>(nameLength), info.minimumNumerator,
                    info.minimumDenominator, info.stepNumerator, info.stepDenominator, info.valueCount);
    } else if (name.find("Get") != std::string::npos) {
        int value = kUntouched;
        int result = As<ZxOcGetValueFunction>(function)(null ? nullptr : &value);
        std::printf("%s result=%d value=%d\n", name.c_str(), result, value);
    } else if (name.find("Set") != std::string::npos) {
        // std::atoi gives 0 for an argument that is not a number.
        int result = As<ZxOcSetValueFunction>(function)(std::atoi(argument.c_str()));
        std::printf("%s result=%d\n", name.c_str(), result);
    } else if (name == "ZxOcIsOxlenMode") {
        std::printf("%s result=%d\n", name.c_str(), As<ZxOcModeFunction>(function)());
    } else {
        int result = As<ZxOcProfileFunction>(function)(null ? nullptr : argument.c_str());
        std::printf("%s result=%d\n", name.c_str(), result);
    }
    std::fflush(stdout);
}

// A desktop kept for this process's life. A desktop ends when nobody is on
// it, so one thread of ours stays there with a window.
std::string CallerDesktop()
{
    // A function-local static, so the desktop is made once, on the first call, and threads of
    // RunCallsAtOnce calling at once wait for that one initialisation.
    static const std::string name = [] {
        auto* desktop = new zxtest::PrivateDesktop();  // kept for the process
        // The caller waits on this event until the keeper thread has tried to attach and create
        // its window, so the desktop is in use before any child is sent to it.
        HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        std::thread([desktop, ready] {
            if (desktop->AttachCurrentThread())
                CreateWindowExA(0, "STATIC", "ZxTestDesktopKeeper", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
            SetEvent(ready);
            MSG message;
            // The detached thread stays in this loop for the process's life, which keeps its
            // window, and so the desktop, alive.
            while (GetMessageA(&message, nullptr, 0, 0) > 0)
                DispatchMessageA(&message);
        }).detach();
        WaitForSingleObject(ready, INFINITE);
        CloseHandle(ready);
        return desktop->Name();
    }();
    return name;
}

}  // namespace

ZX_TEST_CHILD(zxoclib_caller)
{
    zxtest::PrivateDesktop desktop(Variable(kDesktopVariable));
    if (!desktop.AttachCurrentThread()) {
        std::printf("no private desktop\n");
        // Each failed step ends with its own exit code, so the parent's check for 0 shows which
        // step failed.
        return 90;
    }
    // The listener is ready before the library is loaded, so a broadcast from the first call is
    // not missed.
    zxtest::BroadcastListener receiver;
    if (!receiver.IsReady())
        return 91;
    ZxOcLibModule library;
    if (!library.IsLoaded()) {
        std::printf("ZxOcLib.dll did not load\n");
        return 92;
    }
    const std::string ready = Variable(kReadyVariable);
    // Set only for children of a group; a child run on its own starts calling at once.
    if (!ready.empty()) {
        HANDLE readyCount = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, ready.c_str());
        HANDLE start = OpenEventA(SYNCHRONIZE, FALSE, Variable(kStartVariable).c_str());
        // Short-circuit order: the semaphore is released only when both handles opened, then the
        // child waits for the parent's start event.
        if (!readyCount || !start || !ReleaseSemaphore(readyCount, 1, nullptr) ||
            WaitForSingleObject(start, kStartWaitMs) != WAIT_OBJECT_0) {
            std::printf("the group did not start\n");
            return 93;
        }
        CloseHandle(readyCount);
        CloseHandle(start);
    }
    // Any non-empty value means by ordinal; RunCalls writes "" for by name.
    bool byOrdinal = !Variable(kByOrdinalVariable).empty();
    for (const std::string& call : Split(Variable(kCallsVariable), '|'))
        Call(library, call, byOrdinal);

    // Posted messages arrive at once on this desktop; the pause only makes
    // sure a late or doubled one would be seen.
    receiver.Pump(300);
    std::printf("broadcasts=%u\n", static_cast<unsigned>(receiver.Received().size()));
    for (const auto& broadcast : receiver.Received())
        std::printf("broadcast wParam=0x%x lParam=0x%x\n", static_cast<unsigned>(broadcast.wParam),
                    static_cast<unsigned>(broadcast.lParam));
    std::fflush(stdout);
    return 0;
}

std::string CallerRun::Line(const std::string& prefix, size_t n) const
{
    for (const std::string& line : lines) {
        // n is decremented after the test, so n = 0 returns the first match; with n = 1 the first
        // match takes n to 0 and the second match is returned.
        if (line.compare(0, prefix.size(), prefix) == 0 && n-- == 0)
            return line;
    }
    return "";
}

int CallerRun::Broadcasts() const
{
    std::string line = Line("broadcasts=");
    // 11 is the length of "broadcasts=".
    return line.empty() ? -1 : std::atoi(line.c_str() + 11);
}

CallerRun RunCalls(const std::vector<std::string>& calls, const zxtest::Environment& environment, bool byOrdinal)
{
    std::string joined;
    for (const std::string& call : calls)
        joined += call + "|";
    zxtest::Environment childEnvironment = environment;
    childEnvironment.push_back({kCallsVariable, joined});
    childEnvironment.push_back({kByOrdinalVariable, byOrdinal ? "1" : ""});
    // One desktop of this test program's own for all its callers: the cases
    // run one after another, so each caller sees only its own broadcasts.
    childEnvironment.push_back({kDesktopVariable, CallerDesktop()});

    CallerRun run;
    // The child is given 60 seconds before it counts as timed out.
    run.process = zxtest::RunChild("zxoclib_caller", childEnvironment, 60000);
    run.lines = Split(run.process.output, '\n');
    EXPECT_TRUE(run.process.started);
    EXPECT_FALSE(run.process.timedOut) << run.process.output;
    EXPECT_EQ(run.process.exitCode, 0u) << run.process.output;
    return run;
}

std::vector<CallerRun> RunCallsAtOnce(const std::vector<std::vector<std::string>>& callLists,
                                      const zxtest::Environment& environment)
{
    static LONG groups = 0;
    // Process id plus a counter makes each group's object names unique, even across test programs
    // running side by side; InterlockedIncrement keeps the counter right across threads.
    const std::string name =
        "ZxOcTestGroup." + std::to_string(GetCurrentProcessId()) + "." + std::to_string(InterlockedIncrement(&groups));
    const LONG count = static_cast<LONG>(callLists.size());
    // Its maximum is the number of children, as each child releases it once.
    HANDLE ready = CreateSemaphoreA(nullptr, 0, count, (name + ".ready").c_str());
    // Manual reset, so one SetEvent releases every waiting child.
    HANDLE start = CreateEventA(nullptr, TRUE, FALSE, (name + ".start").c_str());
    zxtest::Environment groupEnvironment = environment;
    groupEnvironment.push_back({kReadyVariable, name + ".ready"});
    groupEnvironment.push_back({kStartVariable, name + ".start"});

    std::vector<CallerRun> runs(callLists.size());
    std::vector<std::thread> children;
    for (size_t i = 0; i < callLists.size(); ++i)
        children.emplace_back([&, i] { runs[i] = RunCalls(callLists[i], groupEnvironment); });
    LONG readyCount = 0;
    // Each successful wait takes one child's release; the first wait that times out stops the
    // count.
    while (readyCount < count && WaitForSingleObject(ready, kStartWaitMs) == WAIT_OBJECT_0)
        ++readyCount;
    EXPECT_EQ(readyCount, count) << "children ready to start";
    SetEvent(start);  // those that are ready start; the others gave up
    for (std::thread& child : children)
        child.join();
    CloseHandle(ready);
    CloseHandle(start);
    return runs;
}

}  // namespace ocapitest
