/*
 * Routes BasicNamedPipe's calls to the ANSI or wide Win32 pipe functions, chosen by overload on
 * the path's character type, and runs the time-limited write-then-read transaction on a pipe
 * opened for overlapped transfers. TransactWithin sets message read mode and creates one
 * manual-reset event. It hands each transfer to FinishTransfer, which waits on that event for
 * whatever is left of one limit counted from the caller's start tick. The read starts only after
 * the write was answered, and the transfer's last error survives the closing of the event.
 */
#include "vessa/System/Source/WinPipe.h"

#include "vessa/System/Source/DebugTrace.h"

namespace vessa {
namespace detail {

// The char overload takes the A function and the wchar_t overload the W one, so
// BasicNamedPipe<char_t> compiles for both widths without a branch.
BOOL CallNamedPipeFor(const char* path, void* input, DWORD inputSize, void* output, DWORD outputSize, DWORD* bytesRead,
                      DWORD timeout)
{
    return CallNamedPipeA(path, input, inputSize, output, outputSize, bytesRead, timeout);
}

BOOL CallNamedPipeFor(const wchar_t* path, void* input, DWORD inputSize, void* output, DWORD outputSize,
                      DWORD* bytesRead, DWORD timeout)
{
    return CallNamedPipeW(path, input, inputSize, output, outputSize, bytesRead, timeout);
}

HANDLE OpenPipeFor(const char* path, DWORD flags)
{
    // Share mode 0 and OPEN_EXISTING: this connects to an existing server instance only.
    // CallWithin passes FILE_FLAG_OVERLAPPED in `flags`.
    return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, flags, nullptr);
}

HANDLE OpenPipeFor(const wchar_t* path, DWORD flags)
{
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, flags, nullptr);
}

BOOL WaitPipeFor(const char* path, DWORD timeout)
{
    return WaitNamedPipeA(path, timeout);
}

BOOL WaitPipeFor(const wchar_t* path, DWORD timeout)
{
    return WaitNamedPipeW(path, timeout);
}

namespace {

// Waits for one overlapped transfer until `limitMs` after `start` have
// passed. A transfer still running then is cancelled, and has ended before
// its buffer goes back to the caller.
PipeCallResult FinishTransfer(HANDLE pipe, BOOL started, OVERLAPPED& overlapped, DWORD* transferred, DWORD start,
                              DWORD limitMs)
{
    // An overlapped WriteFile or ReadFile returns FALSE with ERROR_IO_PENDING while it runs; any
    // other FALSE is a failure. A transfer that finished at once goes through the same wait.
    if (!started && GetLastError() != ERROR_IO_PENDING)
        return PipeCallResult::kFailed;
    // Unsigned subtraction stays right across the tick counter's wrap. Example: start 100, now
    // 350, limit 1000 gives spent 250 and left 750. If spent is 1200, left is 0 and the wait only
    // polls.
    const DWORD spent = GetTickCount() - start;
    const DWORD left = spent < limitMs ? limitMs - spent : 0;
    if (WaitForSingleObject(overlapped.hEvent, left) != WAIT_OBJECT_0) {
        // After CancelIo, the blocking GetOverlappedResult waits for the cancelled transfer to
        // end, so the system no longer writes into the buffer or into `overlapped` on the caller's
        // stack.
        CancelIo(pipe);
        GetOverlappedResult(pipe, &overlapped, transferred, TRUE);
        *transferred = 0;
        return PipeCallResult::kTimedOut;
    }
    // A signalled event with a FALSE result is a broken transfer, reported as kFailed.
    return GetOverlappedResult(pipe, &overlapped, transferred, FALSE) ? PipeCallResult::kAnswered
                                                                      : PipeCallResult::kFailed;
}

}  // namespace

PipeCallResult TransactWithin(HANDLE pipe, const void* input, DWORD inputSize, void* output, DWORD outputSize,
                              DWORD* bytesRead, DWORD start, DWORD limitMs)
{
    *bytesRead = 0;
    // Message read mode lets one ReadFile take one reply message.
    DWORD mode = PIPE_READMODE_MESSAGE;
    if (!SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr))
        return PipeCallResult::kFailed;
    OVERLAPPED overlapped{};
    // Manual-reset and not signalled; the write and the read share this one event.
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (overlapped.hEvent == nullptr)
        return PipeCallResult::kFailed;
    DWORD written = 0;
    PipeCallResult result = FinishTransfer(pipe, WriteFile(pipe, input, inputSize, nullptr, &overlapped), overlapped,
                                           &written, start, limitMs);
    if (result == PipeCallResult::kAnswered) {
        // A manual-reset event stays signalled after the write, so without this reset the read's
        // wait would return at once.
        ResetEvent(overlapped.hEvent);
        result = FinishTransfer(pipe, ReadFile(pipe, output, outputSize, nullptr, &overlapped), overlapped, bytesRead,
                                start, limitMs);
    }
    // CloseHandle may overwrite the last error. It is saved and restored so that CallWithin traces
    // the transfer's own error.
    const DWORD error = GetLastError();
    CloseHandle(overlapped.hEvent);
    SetLastError(error);
    return result;
}

void TraceCallFailure(DWORD error)
{
    // Call and CallWithin both trace through this function, so their failures read alike.
    DebugTrace("[BasicNamedPipe<char_t>::Call] failed, GetLastError returned %d", static_cast<int>(error));
}

void TraceCloseFailure(DWORD error)
{
    DebugTrace("[BasicNamedPipe::Close] failed! GetLastError returned %d", static_cast<int>(error));
}

}  // namespace detail
}  // namespace vessa
