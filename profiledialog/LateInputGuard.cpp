#include "profiledialog/LateInputGuard.h"

namespace {

constexpr WPARAM kAnyMouseButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

bool IsKeyInput(const TMessage& message)
{
    return message.Msg == WM_KEYDOWN || message.Msg == WM_SYSKEYDOWN || message.Msg == WM_CHAR ||
           message.Msg == WM_SYSCHAR;
}

// Mouse presses, releases and wheel turns, moves with a button held, and
// the keys that act (a released key does nothing of its own).
bool IsActingInput(const TMessage& message)
{
    if (message.Msg == WM_MOUSEMOVE)
        return (message.WParam & kAnyMouseButton) != 0;
    if (message.Msg >= WM_LBUTTONDOWN && message.Msg <= WM_XBUTTONDBLCLK)
        return true;
    return IsKeyInput(message);
}

// A key message the system repeats while the key stays down (bit 30: the
// key was down before this message).
bool IsKeyRepeat(const TMessage& message)
{
    return IsKeyInput(message) && (message.LParam & (LPARAM{1} << 30)) != 0;
}

}  // namespace

LateInputGuard::~LateInputGuard()
{
    for (auto it = m_hooks.rbegin(); it != m_hooks.rend(); ++it)
        (*it)->control->WindowProc = (*it)->previous;
}

void LateInputGuard::Attach(TControl* control)
{
    m_hooks.push_back(std::make_unique<Hook>(Hook{this, control, control->WindowProc}));
    control->WindowProc = TWndMethod(m_hooks.back().get(), &Hook::Message);
}

void LateInputGuard::Arm()
{
    m_armed = true;
    m_quietSince = GetTickCount();
    m_span = ReadingTimeMs();
}

bool LateInputGuard::Drops(const TMessage& message)
{
    if (!m_armed || !IsActingInput(message))
        return false;
    if (IsKeyRepeat(message))
        return true;
    const auto made = static_cast<DWORD>(GetMessageTime());
    // Signed: input made before the showing counts as early as well.
    const auto sinceQuiet = static_cast<LONG>(made - m_quietSince);
    if (sinceQuiet >= static_cast<LONG>(m_span))
        return false;
    if (sinceQuiet > 0)
        m_quietSince = made;
    return true;
}

void LateInputGuard::Hook::Message(TMessage& message)
{
    if (!guard->Drops(message))
        previous(message);
}
