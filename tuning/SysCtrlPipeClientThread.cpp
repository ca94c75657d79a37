/*
 * Runs one system-control pipe request on its own thread. Start copies the job into a heap worker
 * and starts a thread whose procedure runs Execute and then deletes the worker, so the worker
 * lives exactly as long as the thread. Execute makes the pipe call within the job's limit and
 * reports through the job's shared LONG pointers, setting the idle flag last.
 */
#include "tuning/SysCtrlPipeClientThread.h"

#include <new>

#include "tuning/SysCtrlPipeClient.h"
#include "vessa/System/Source/WinPipe.h"

HANDLE SysCtrlPipeClientThread::Start(const SysCtrlRequestJob& job)
{
    auto* worker = new (std::nothrow) SysCtrlPipeClientThread(job);
    if (!worker)
        return nullptr;
    // Created suspended so that the handle exists before the work starts.
    HANDLE thread = CreateThread(nullptr, 0, &SysCtrlPipeClientThread::ThreadProc, worker, CREATE_SUSPENDED, nullptr);
    if (!thread) {
        // No thread was made, so nothing else would ever free the worker.
        delete worker;
        return nullptr;
    }
    ResumeThread(thread);
    return thread;
}

DWORD WINAPI SysCtrlPipeClientThread::ThreadProc(void* parameter)
{
    auto* worker = static_cast<SysCtrlPipeClientThread*>(parameter);
    worker->Execute();
    delete worker;
    return 0;
}

void SysCtrlPipeClientThread::Execute()
{
    uint32_t bytesRead = 0;
    const vessa::PipeCallResult result = vessa::NamedPipeA::CallWithin(
        ".", SysCtrlPipeName(), m_job.request.data(), static_cast<uint32_t>(m_job.request.size()), m_job.reply,
        m_job.replySize, &bytesRead, m_job.limitMs);
    InterlockedExchange(m_job.bytesRead, static_cast<LONG>(bytesRead));
    InterlockedExchange(m_job.result, result == vessa::PipeCallResult::kAnswered ? 1 : 0);
    InterlockedExchange(m_job.timedOut, result == vessa::PipeCallResult::kTimedOut ? 1 : 0);
    // This is set after the other three, and each Interlocked exchange is a full barrier, so a
    // reader that sees the flag at 1 also sees the byte count, result and timeout.
    InterlockedExchange(m_job.idleFlag, 1);
}
