// The C interface library's build of the tuning core (see TuningBuild.h):
// no graphics steps, per-core ratios by the status items alone, and
// system-control requests on the caller's thread with no busy flag, given
// up after kSysCtrlWaitMs as the program's are.

#include "tuning/SysCtrlPipeClient.h"
#include "tuning/TuningBuild.h"
#include "vessa/System/Source/DebugTrace.h"
#include "vessa/System/Source/WinPipe.h"

namespace tuningbuild {

bool HasGraphicsSteps()
{
    return false;
}
bool UsesPerCoreTurboItem()
{
    return false;
}
bool IsPelorusDriverRegistered()
{
    return false;
}

}  // namespace tuningbuild

// The caller's thread waits for the service at most kSysCtrlWaitMs: a
// service that takes the request and stalls must not hold the caller. The
// pipe class traces a failed call.
bool SysCtrlPipeClient::TakeTurn()
{
    return true;
}

bool SysCtrlPipeClient::RequestRunning()
{
    return false;
}

bool SysCtrlPipeClient::Transact(const void* request, uint32_t size)
{
    uint32_t bytesRead = 0;
    const vessa::PipeCallResult result = vessa::NamedPipeA::CallWithin(".", SysCtrlPipeName(), request, size, m_reply,
                                                                       kSysCtrlReplySize, &bytesRead, kSysCtrlWaitMs);
    if (result == vessa::PipeCallResult::kTimedOut) {
        DebugTrace("%s", kSysCtrlTimeoutTrace);
        return false;
    }
    m_result = result == vessa::PipeCallResult::kAnswered ? 1 : 0;
    m_bytesRead = static_cast<LONG>(bytesRead);
    return true;
}
