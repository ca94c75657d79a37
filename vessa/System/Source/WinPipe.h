#pragma once
// The in-house named-pipe class: one pipe handle, and the one-shot
// transaction (connect, write the request, read the reply, close) that the
// system-control client uses.

#include <windows.h>

#include <cstdint>
#include <string>

namespace vessa {

// How a transaction with a time limit ended.
enum class PipeCallResult {
    kAnswered,  // the reply (or its first outputSize bytes) was read
    kFailed,    // no pipe, a refused connection or a broken transfer
    kTimedOut,  // the limit passed first; the transfer was cancelled
};

namespace detail {
// The character-width specific Win32 calls behind BasicNamedPipe.
BOOL CallNamedPipeFor(const char* path, void* input, DWORD inputSize, void* output, DWORD outputSize, DWORD* bytesRead,
                      DWORD timeout);
BOOL CallNamedPipeFor(const wchar_t* path, void* input, DWORD inputSize, void* output, DWORD outputSize,
                      DWORD* bytesRead, DWORD timeout);
HANDLE OpenPipeFor(const char* path, DWORD flags);
HANDLE OpenPipeFor(const wchar_t* path, DWORD flags);
BOOL WaitPipeFor(const char* path, DWORD timeout);
BOOL WaitPipeFor(const wchar_t* path, DWORD timeout);
// Write the request and read the reply on `pipe` (opened for overlapped
// transfers), both within what is left of `limitMs` from `start`.
PipeCallResult TransactWithin(HANDLE pipe, const void* input, DWORD inputSize, void* output, DWORD outputSize,
                              DWORD* bytesRead, DWORD start, DWORD limitMs);
void TraceCallFailure(DWORD error);
void TraceCloseFailure(DWORD error);

template <typename char_t>
std::basic_string<char_t> Widen(const char* text)
{
    return std::basic_string<char_t>(text, text + std::char_traits<char>::length(text));
}
}  // namespace detail

template <typename char_t>
class BasicNamedPipe {
public:
    using String = std::basic_string<char_t>;

    BasicNamedPipe() = default;
    ~BasicNamedPipe() { Close(); }
    BasicNamedPipe(const BasicNamedPipe&) = delete;
    BasicNamedPipe& operator=(const BasicNamedPipe&) = delete;

    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }

    // One transaction with the pipe `name` on `server` ("." for this
    // machine): \\server\PIPE\name. `timeout` is how long to wait for a free
    // pipe instance (NMPWAIT_WAIT_FOREVER, NMPWAIT_USE_DEFAULT_WAIT or ms).
    static bool Call(const char_t* server, const char_t* name, const void* input, uint32_t inputSize, void* output,
                     uint32_t outputSize, uint32_t* bytesRead, DWORD timeout)
    {
        String path = PipePath(server, name);
        DWORD read = 0;
        // The Win32 prototype takes a non-const input; it only reads it.
        BOOL ok = detail::CallNamedPipeFor(path.c_str(), const_cast<void*>(input), inputSize, output, outputSize, &read,
                                           timeout);
        if (!ok)
            detail::TraceCallFailure(GetLastError());
        if (bytesRead)
            *bytesRead = read;
        return ok != FALSE;
    }

    // The same transaction, given up after `limitMs` in all: waiting for a
    // free pipe instance, writing the request and waiting for the reply
    // (a server that takes the request and never answers cannot hold the
    // caller). Failures are traced as Call traces them; a time-out is left
    // to the caller.
    static PipeCallResult CallWithin(const char_t* server, const char_t* name, const void* input, uint32_t inputSize,
                                     void* output, uint32_t outputSize, uint32_t* bytesRead, DWORD limitMs)
    {
        String path = PipePath(server, name);
        const DWORD start = GetTickCount();
        DWORD read = 0;
        PipeCallResult result = PipeCallResult::kFailed;
        HANDLE pipe = INVALID_HANDLE_VALUE;
        for (;;) {
            pipe = detail::OpenPipeFor(path.c_str(), FILE_FLAG_OVERLAPPED);
            if (pipe != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PIPE_BUSY)
                break;
            // Every instance is busy: wait for one, within the limit.
            const DWORD spent = GetTickCount() - start;
            const bool timedOut = spent >= limitMs || (!detail::WaitPipeFor(path.c_str(), limitMs - spent) &&
                                                       GetLastError() == ERROR_SEM_TIMEOUT);
            if (timedOut) {
                result = PipeCallResult::kTimedOut;
                break;
            }
        }
        if (pipe != INVALID_HANDLE_VALUE) {
            result = detail::TransactWithin(pipe, input, inputSize, output, outputSize, &read, start, limitMs);
            const DWORD error = GetLastError();
            CloseHandle(pipe);
            SetLastError(error);
        }
        if (result == PipeCallResult::kFailed)
            detail::TraceCallFailure(GetLastError());
        if (bytesRead)
            *bytesRead = read;
        return result;
    }

    // True when nothing was open or the handle closed cleanly.
    bool Close()
    {
        if (!IsOpen())
            return true;
        BOOL ok = CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        if (!ok)
            detail::TraceCloseFailure(GetLastError());
        return ok != FALSE;
    }

private:
    // \\server\PIPE\name
    static String PipePath(const char_t* server, const char_t* name)
    {
        return detail::Widen<char_t>("\\\\") + server + detail::Widen<char_t>("\\PIPE\\") + name;
    }

    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

using NamedPipeA = BasicNamedPipe<char>;
using NamedPipeW = BasicNamedPipe<wchar_t>;

}  // namespace vessa
