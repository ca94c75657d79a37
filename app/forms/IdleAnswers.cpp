#include "app/forms/IdleAnswers.h"

#include <algorithm>

#include "app/protocol/ZendrixMessages.h"

bool IdleAnswers::Ask(HWND window, HWND asker)
{
    if (!IsWindow(asker))
        return false;
    if (std::find(m_askers.begin(), m_askers.end(), asker) == m_askers.end())
        m_askers.push_back(asker);
    // A timer's message is taken only when no message is posted, no input
    // waits and nothing is left to paint.
    SetTimer(window, kTimerId, USER_TIMER_MINIMUM, nullptr);
    return true;
}

bool IdleAnswers::OnTimer(HWND window, WPARAM timerId)
{
    if (timerId != kTimerId)
        return false;
    // Something may have come after the timer's message was taken.
    if (HIWORD(GetQueueStatus(QS_ALLINPUT & ~QS_TIMER)) != 0)
        return true;  // the timer runs on
    KillTimer(window, kTimerId);
    for (HWND asker : m_askers)
        PostMessageA(asker, kMsgAnswerWhenIdle, kMessageSignature, 0);
    m_askers.clear();
    return true;
}
