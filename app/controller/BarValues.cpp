#include "app/controller/BarValues.h"

#include "app/bars/AdvBar.h"
#include "tuning/KyOcRatio.h"
#include "tuning/ZxOcItemProfile.h"

ZxOcItemValueList BuildApplyList(const AdvBarList& bars)
{
    ZxOcItemValueList values;
    for (const AdvBar* bar : bars) {
        if (bar == nullptr)
            continue;
        // A value the BIOS never reported is never written; an unread core
        // still holds its place, or every core after it would take its
        // neighbour's ratio.
        if (bar->IsRead())
            values.push_back({bar->GetItemId(), bar->GetPosition()});
        else if (bar->KeepsPlaceWhenUnread())
            values.push_back({bar->GetItemId(), KyOcRatio::kUnreadRatio});
    }
    return values;
}

bool HasDangerousBar(const AdvBarList& bars)
{
    for (const AdvBar* bar : bars)
        if (bar != nullptr && bar->IsRead() && IsAboveWarningLevel(bar->GetItemId() & 0xFFFF, bar->GetPosition()))
            return true;
    return false;
}

bool HasPendingBar(const AdvBarList& bars)
{
    for (const AdvBar* bar : bars)
        if (bar != nullptr && bar->DiffersFromBios())
            return true;
    return false;
}

void RefreshBars(const AdvBarList& bars)
{
    for (AdvBar* bar : bars)
        if (bar != nullptr)
            bar->Refresh();
}

void SetOnChangeOfBars(const AdvBarList& bars, const TNotifyEvent& onChange)
{
    for (AdvBar* bar : bars)
        if (bar != nullptr)
            bar->SetOnChange(onChange);
}
