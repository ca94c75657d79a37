#pragma once
// Wine ends a process with a segmentation fault when the process exits
// while one of its threads is still starting (the thread gets the end
// signal before its registers are set up). A test program starts threads
// up to its last moment: GoogleTest starts a watcher thread the first time
// a thread uses a trace or reports a failure, and tests start workers. So
// the test program's exit waits until every thread it has started is up.

#include <windows.h>

namespace zxtest {

// Waits until every other thread of this process has started (the system
// has told the program of it) or has ended, at most `limitMs`. Tells on
// standard error when the limit ran out.
void AwaitThreadStarts(DWORD limitMs = 10000);

}  // namespace zxtest
