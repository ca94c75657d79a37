/*
 * Keeps a bar's range, position and input state, and maps positions to dot offsets along the track
 * and back. Input state combines the page's choice with the read flag and reaches the children
 * only when it changes. Position setters clamp, move the dot through the derived SetDotOffset, and
 * then notify.
 */
#include "app/bars/AdvBar.h"

#include <algorithm>

AdvBar::~AdvBar() = default;

int AdvBar::GetLeft() const
{
    // The first child stands for the bar's place on the page.
    return m_children.empty() ? 0 : m_children.front()->Left();
}

int AdvBar::GetTop() const
{
    return m_children.empty() ? 0 : m_children.front()->Top();
}

bool AdvBar::IsVisible() const
{
    return m_children.empty() ? false : m_children.front()->Visible();
}

void AdvBar::SetVisible(bool visible)
{
    for (TControl* child : m_children)
        child->SetVisible(visible);
}

void AdvBar::SetEnabled(bool enabled)
{
    m_enabledByPage = enabled;
    UpdateEnabledState();
}

void AdvBar::MarkRead(bool read)
{
    m_read = read;
    UpdateEnabledState();
}

void AdvBar::UpdateEnabledState()
{
    // For example, a page that enables an unread bar leaves it disabled until MarkRead(true)
    // arrives.
    const bool enabled = m_enabledByPage && m_read;
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    ShowEnabled(enabled);
}

void AdvBar::ShowEnabled(bool enabled)
{
    for (TControl* child : m_children)
        child->SetEnabled(enabled);
}

void AdvBar::SetPosition(int position)
{
    // With range 0..100, a request of 130 becomes 100 and a request of -5 becomes 0.
    position = std::max(std::min(position, m_max), m_min);
    m_position = position;
    SetDotOffset(PositionToOffset(position));
    NotifyChange();
}

void AdvBar::SetPositionIfChanged(int position)
{
    if (position != m_position)
        SetPosition(position);
}

void AdvBar::StepUp()
{
    if (m_position < m_max)
        SetPositionIfChanged(m_position + 1);
}

void AdvBar::StepDown()
{
    if (m_position > m_min)
        SetPositionIfChanged(m_position - 1);
}

void AdvBar::SetMax(int max)
{
    // A maximum below the minimum is raised to it: with min 10, SetMax(5) gives max 10.
    max = std::max(max, m_min);
    if (max == m_max)
        return;
    m_max = max;
    // This re-clamps the position to the new range and always notifies.
    SetPosition(m_position);
}

void AdvBar::NotifyChange()
{
    UpdateValueText();
    m_onChange(nullptr);
}

int AdvBar::PositionToOffset(int position) const
{
    const int length = GetTrackLength();
    if (length <= 0 || m_max <= m_min)
        return 0;
    // Adding 0.5 before truncation rounds to the nearest pixel. With range 0..10 and a 200-pixel
    // track, position 3 gives 60.5, which becomes 60.
    const double offset = static_cast<double>(position - m_min) / (m_max - m_min) * length + 0.5;
    // Clamped before the conversion, which is only defined within int.
    return static_cast<int>(std::max(0.0, std::min(offset, static_cast<double>(length))));
}

int AdvBar::OffsetToPosition(int offset) const
{
    const int length = GetTrackLength();
    if (length <= 0 || m_max <= m_min)
        return m_min;
    // This is the inverse of PositionToOffset. Offset 61 on the same track gives 3.55, which
    // becomes position 3.
    const double position = static_cast<double>(offset) / length * (m_max - m_min) + m_min + 0.5;
    const double clamped = std::max(static_cast<double>(m_min), std::min(position, static_cast<double>(m_max)));
    return static_cast<int>(clamped);
}
