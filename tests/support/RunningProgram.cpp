/*
 * Drives the program under test as a separate process on a board fixture. It starts the program
 * with the board's environment plus extra variables and finds its windows by pid, class and
 * caption. Start-up is judged finished by the windows, the tray icon and a WM_NULL round trip.
 * Idleness is tested by posting kMsgAnswerWhenIdle and waiting for the answer at a message-only
 * window of this thread. WaitFor pumps this thread's messages while polling, so that answer can
 * arrive. FrozenProcess suspends a process's threads for its lifetime.
 */
#include "RunningProgram.h"

#include <shellapi.h>
#include <tlhelp32.h>

#include "TestPaths.h"
#include "app/protocol/ZendrixMessages.h"

namespace apptest {

namespace {

constexpr DWORD kPollMs = 50;

struct WindowQuery {
    DWORD pid;
    const char* className;
    const char* caption;
    HWND found;
};

// Stops at the first top-level window with the pid and the exact, case-sensitive class name, and
// with the caption too when one is given.
BOOL CALLBACK MatchWindow(HWND window, LPARAM data)
{
    auto* query = reinterpret_cast<WindowQuery*>(data);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid != query->pid)
        return TRUE;
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, query->className) != 0)
        return TRUE;
    if (query->caption != nullptr) {
        char text[256] = {};
        GetWindowTextA(window, text, sizeof text);
        if (lstrcmpA(text, query->caption) != 0)
            return TRUE;
    }
    query->found = window;
    return FALSE;
}

// A message-only window of this thread that notes the program's answer to
// kMsgAnswerWhenIdle.
class IdleAnswerWindow {
public:
    IdleAnswerWindow()
    {
        // The class is registered once per process. If registration fails, kind is 0 and window
        // creation fails, so WaitUntilIdle returns false.
        static const ATOM kind = [] {
            WNDCLASSA windowClass{};
            windowClass.lpfnWndProc = &IdleAnswerWindow::Proc;
            windowClass.hInstance = GetModuleHandleA(nullptr);
            windowClass.lpszClassName = "ZxTestIdleAnswer";
            return RegisterClassA(&windowClass);
        }();
        m_window = CreateWindowExA(0, MAKEINTATOM(kind), "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
        // The window stores a pointer to m_answered; the destructor destroys the window, so the
        // window ends no later than the object.
        SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_answered));
    }
    ~IdleAnswerWindow() { DestroyWindow(m_window); }
    IdleAnswerWindow(const IdleAnswerWindow&) = delete;
    IdleAnswerWindow& operator=(const IdleAnswerWindow&) = delete;

    HWND Handle() const { return m_window; }
    bool Answered() const { return m_answered; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Counts the message only when HasSignature accepts its wParam.
        if (message == kMsgAnswerWhenIdle && HasSignature(wParam))
            if (auto* answered = reinterpret_cast<bool*>(GetWindowLongPtrA(window, GWLP_USERDATA)))
                *answered = true;
        return DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
    bool m_answered = false;
};

}  // namespace

bool WaitFor(const std::function<bool()>& done, DWORD limitMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction gives the elapsed time even across a tick-count wrap.
        if (GetTickCount() - start > limitMs)
            return false;
        MSG message;
        // Dispatches this thread's messages, so answers posted to its windows are handled between
        // polls.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        // Polls every 50 ms, so the wait can run past the limit by up to one poll.
        Sleep(kPollMs);
    }
    return true;
}

HWND FindProcessWindow(DWORD pid, const char* className, const char* caption)
{
    WindowQuery query{pid, className, caption, nullptr};
    EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

// Sends the shell a record that names icon (window, id) and changes nothing else.
bool NotifyShell(DWORD message, HWND window, UINT id)
{
    // Only the window and id are set, with no flags, so NIM_MODIFY alters nothing and succeeds
    // only when that icon exists.
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = id;
    return Shell_NotifyIconA(message, &data) != FALSE;
}

bool TrayHasIcon(HWND window, UINT id)
{
    return NotifyShell(NIM_MODIFY, window, id);
}

bool RemoveTrayIcon(HWND window, UINT id)
{
    return NotifyShell(NIM_DELETE, window, id);
}

FrozenProcess::FrozenProcess(DWORD pid)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    // The snapshot covers all threads; only those of the pid are taken, and threads started after
    // the snapshot keep running.
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != pid)
            continue;
        HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
        // A thread that cannot be opened or suspended is left running and is not resumed later.
        if (thread != nullptr && SuspendThread(thread) != static_cast<DWORD>(-1))
            m_threads.push_back(thread);
        else if (thread != nullptr)
            CloseHandle(thread);
    }
    CloseHandle(snapshot);
}

FrozenProcess::~FrozenProcess()
{
    for (HANDLE thread : m_threads) {
        // Each thread is resumed once, matching its single suspend.
        ResumeThread(thread);
        CloseHandle(thread);
    }
}

RunningProgram::RunningProgram(const std::string& board) : m_board(board) {}

RunningProgram::~RunningProgram()
{
    // Asks the program to quit first and kills it only when it does not end in time.
    if (m_process.IsRunning() && !Quit())
        m_process.Kill();
}

std::string RunningProgram::CommandLine(const std::string& arguments) const
{
    std::string line = zxtest::Quote(zxtest::JoinPath(m_folder, "Zendrix.exe"));
    return arguments.empty() ? line : line + " " + arguments;
}

void RunningProgram::SetEnvironment(const std::string& name, const std::string& value)
{
    // Extra variables are kept and appended after the board's on every start.
    m_extra.emplace_back(name, value);
}

zxtest::Environment RunningProgram::Environment()
{
    zxtest::Environment environment = m_board.Environment();
    environment.insert(environment.end(), m_extra.begin(), m_extra.end());
    return environment;
}

bool RunningProgram::Start(const std::string& arguments)
{
    return m_process.Start(CommandLine(arguments), Environment());
}

bool RunningProgram::StartAndWaitForWindow()
{
    return Start() && WaitForWindow();
}

bool RunningProgram::WaitForWindow()
{
    // The tray icon comes with the controller's part of start-up.
    auto started = [this] {
        HWND main = MainWindow();
        // Start-up counts as done when the main, message and shadow windows exist and icon 1 of
        // the main window is in the tray.
        return main != nullptr && MessageWindow() != nullptr && ShadowWindow() != nullptr && TrayHasIcon(main, 1);
    };
    // The second started() check turns "the process ended" into false.
    if (!WaitFor([&] { return started() || !m_process.IsRunning(); }, kProgramLimitMs) || !started())
        return false;
    // A message from another thread is taken only in the message loop: once
    // it is answered, start-up has run to its end.
    DWORD_PTR answer = 0;
    // SendMessageTimeout returns 0 on timeout or failure.
    return SendMessageTimeoutA(MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, kProgramLimitMs, &answer) != 0;
}

zxtest::ProcessResult RunningProgram::RunAgain(const std::string& arguments)
{
    // Runs one more instance with the same environment and returns its result.
    return zxtest::RunProcess(CommandLine(arguments), Environment());
}

HWND RunningProgram::MainWindow() const
{
    return FindProcessWindow(m_process.Id(), "TMainForm", "Zendrix");
}

HWND RunningProgram::ShadowWindow() const
{
    return FindProcessWindow(m_process.Id(), "TShadowForm", "ShadowForm");
}

HWND RunningProgram::AppWindow() const
{
    return FindProcessWindow(m_process.Id(), "TApplication", "Zendrix");
}

HWND RunningProgram::MessageWindow() const
{
    return FindProcessWindow(m_process.Id(), "TMessageForm", "ZendrixHelp");
}

bool RunningProgram::WaitUntilIdle()
{
    HWND main = MainWindow();
    IdleAnswerWindow answer;
    if (main == nullptr || answer.Handle() == nullptr ||
        !PostMessageA(main, kMsgAnswerWhenIdle, kMessageSignature, reinterpret_cast<LPARAM>(answer.Handle())))
        return false;
    // A timeout, or a process that ends before answering, gives false.
    return WaitFor([&] { return answer.Answered() || !m_process.IsRunning(); }, kProgramLimitMs) && answer.Answered();
}

bool RunningProgram::Quit()
{
    DWORD code = 0;
    HWND main = MainWindow();
    // Without its main window nothing tells the program to end.
    if (main == nullptr)
        return m_process.Wait(0, &code);
    // Posts the quit request, then waits up to kProgramLimitMs for the process to end.
    PostMessageA(main, WM_USER, 0x55, 0);
    return m_process.Wait(kProgramLimitMs, &code);
}

std::string RunningProgram::Describe()
{
    DWORD code = 0;
    // A zero-time wait that fails means the process has not ended.
    if (!m_process.Wait(0, &code))
        return "the program is running";
    char text[64];
    wsprintfA(text, "the program ended with exit code 0x%08lX", code);
    return text;
}

}  // namespace apptest
