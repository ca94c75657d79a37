#include "tuning/TuningGroupReport.h"

#include <windows.h>

namespace {

constexpr char kGroupUnreadableText[] = "Can not get any information from group 3";
constexpr char kGroupUnreadableCaption[] = "AcOcItemSetBase";

// True for the first caller in this process. Each module that builds the
// tuning core has its own statics, so the mark is a named object of this
// process (kept open until it ends); a module falls back to its own flag
// when the object cannot be made.
bool FirstReportInProcess()
{
    static bool reported = false;
    if (reported)
        return false;
    reported = true;
    char name[64];
    wsprintfA(name, "Local\\ZxTuningGroupUnreadable.%lu", static_cast<unsigned long>(GetCurrentProcessId()));
    HANDLE mark = CreateEventA(nullptr, TRUE, FALSE, name);
    return mark == nullptr || GetLastError() != ERROR_ALREADY_EXISTS;
}

}  // namespace

void ReportTuningGroupUnreadable()
{
    if (FirstReportInProcess())
        MessageBoxA(nullptr, kGroupUnreadableText, kGroupUnreadableCaption, MB_OK);
}
