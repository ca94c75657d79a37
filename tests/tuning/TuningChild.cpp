/*
 * Child processes for the tuning tests, and the parent-side helpers that start them. RunOnBoard
 * starts a named child with the board's environment plus one text argument in ZXT_ARGUMENT, waits
 * for it, and then collects the board's write log. Each child reads that argument, parses it as
 * "id:value" records and calls the item set, ratio or profile code. It prints its results to
 * standard output in fixed line shapes, which the parent's tests search and count. TuningWrite and
 * SelectorWrite build log lines in the exact form the board records, so tests can count those too.
 */
#include "TuningChild.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tuning/CoreSelectorLock.h"
#include "tuning/KyOcPrimaryItemSet.h"
#include "tuning/KyOcRatio.h"
#include "tuning/ZxOcItemProfile.h"

namespace tuningtest {

// The writes are read only after RunChild returns, so they include everything the child did. The
// list is the board's whole log, not just this run, which is why a test that wants "no new writes"
// compares the size with one taken before the run.
ChildRun RunOnBoard(zxtest::BoardFixture& board, const char* child, const std::string& argument)
{
    zxtest::Environment environment = board.Environment();
    // The argument reaches the child only through this variable; Argument() reads it back on the
    // other side.
    environment.push_back({"ZXT_ARGUMENT", argument});
    ChildRun run;
    run.process = zxtest::RunChild(child, environment);
    run.writes = board.Writes();
    return run;
}

// Must match the board's log line character for character, or Count finds nothing;
// TuningWrite(0x03060013, 2) gives "id=0x03060013 index=2 mode=2 result=1".
std::string TuningWrite(unsigned id, int index)
{
    char text[80];
    std::snprintf(text, sizeof text, "id=0x%08X index=%d mode=2 result=1", id, index);
    return text;
}

// The id is fixed and only the index varies; SelectorWrite(1) gives "id=0x030600F0 index=1 mode=1
// result=1", and the round test expects exactly one such line per core.
std::string SelectorWrite(int core)
{
    char text[80];
    std::snprintf(text, sizeof text, "id=0x030600F0 index=%d mode=1 result=1", core);
    return text;
}

}  // namespace tuningtest

namespace {

std::string Argument()
{
    // The buffer is zero-filled, so if the variable is unset the result is an empty string, which
    // ParseRecords turns into no records.
    char value[4096] = {};
    GetEnvironmentVariableA("ZXT_ARGUMENT", value, sizeof value);
    return value;
}

// "id:value,id:value" (ids in hex)
ZxOcItemValueList ParseRecords(const std::string& text)
{
    // strtoul in base 16 stops at the colon, so the id is the hex text before it, and atoi reads
    // the decimal text after it. "0:30,0:32" becomes {0,30},{0,32}; an item with no colon is
    // skipped; an empty text gives an empty list.
    ZxOcItemValueList records;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        size_t colon = item.find(':');
        if (colon != std::string::npos)
            records.push_back(
                {static_cast<uint32_t>(std::strtoul(item.c_str(), nullptr, 16)), std::atoi(item.c_str() + colon + 1)});
    }
    return records;
}

void PrintRecords(const ZxOcItemValueList& records)
{
    // Ids are zero-padded to eight hex digits and values are signed, so an unread core prints as
    // "03060013:-1", the form the lock test counts.
    for (const auto& record : records)
        std::printf("%08X:%d\n", static_cast<unsigned>(record.id), static_cast<int>(record.value));
}

}  // namespace

namespace {

// "id" for an item, "id/core" for one core's ratio, each followed by ",".
void PrintUnwritten(const std::vector<KyOcPrimaryItemSet::Unwritten>& values)
{
    // One entry prints as "03060013," for a whole item or "03060013/2," for core 2's ratio; the
    // trailing comma is kept on the last entry too.
    for (const auto& value : values) {
        std::printf("%08X", static_cast<unsigned>(value.id));
        if (value.core != KyOcPrimaryItemSet::kWholeItem)
            std::printf("/%d", value.core);
        std::printf(",");
    }
}

void PrintResult(const KyOcPrimaryItemSet::ApplyResult& result)
{
    std::printf("failed=");
    PrintUnwritten(result.failed);
    std::printf(" heldBack=");
    PrintUnwritten(result.heldBack);
    std::printf(" busy=%d\n", result.busy ? 1 : 0);
}

}  // namespace

// Prints what was not written: "failed=<values> heldBack=<values> busy=0|1".
ZX_TEST_CHILD(apply_records)
{
    // The parent reads a single line shaped like "failed=... heldBack=... busy=0".
    PrintResult(KyOcPrimaryItemSet::GetInstance().ApplyValues(ParseRecords(Argument())));
    return 0;
}

// As apply_records, after a first apply made while the core selector lock's
// name was taken by an event of this process (printed "first: ...").
ZX_TEST_CHILD(apply_records_after_refused)
{
    const ZxOcItemValueList records = ParseRecords(Argument());
    // While an event holds the lock's name, the lock cannot be made, so this first apply is
    // refused.
    HANDLE squatter = CreateEventA(nullptr, TRUE, FALSE, kCoreSelectorMutexName);
    // Exit code 2 tells the parent the setup failed, as distinct from the 0 of a completed run.
    if (!squatter)
        return 2;
    const auto refused = KyOcPrimaryItemSet::GetInstance().ApplyValues(records);
    // Closing the event frees the name before the second apply, so the second result shows how the
    // item set behaves after a refusal.
    CloseHandle(squatter);
    std::printf("first: busy=%d\n", refused.busy ? 1 : 0);
    PrintResult(KyOcPrimaryItemSet::GetInstance().ApplyValues(records));
    return 0;
}

ZX_TEST_CHILD(apply_ratios)
{
    std::vector<int> values;
    // Only the values are used and the ids are ignored: "0:30,0:32" gives ratios {30,32}.
    for (const auto& record : ParseRecords(Argument()))
        values.push_back(record.value);
    // The ratio set's own parts, lowered cores then raised ones, with no
    // other item between them.
    KyOcRatio& ratio = KyOcRatio::GetInstance();
    const KyOcRatio::RatioPlan plan = ratio.PlanRatios(values);
    const bool lowered = ratio.WriteRatios(plan.lowering).empty();
    const bool raised = ratio.WriteRatios(plan.raising).empty();
    // WriteRatios counts as succeeding when it returns an empty list. "applied=1" needs both
    // writes to succeed and nothing left unplanned, so any part held back prints 0.
    std::printf("applied=%d\n", lowered && raised && plan.unplanned.empty() ? 1 : 0);
    return 0;
}

ZX_TEST_CHILD(read_ratios)
{
    KyOcRatio& ratio = KyOcRatio::GetInstance();
    std::vector<int> ratios;
    ratio.ReadRatios(ratios);
    const unsigned last = ratio.GetCoreCount() - 1;
    // The last core's ratio is asked for twice and both answers are printed on one line.
    std::printf("cores=%u last=%d,%d\n", ratio.GetCoreCount(), ratio.GetCoreRatio(last), ratio.GetCoreRatio(last));
    return 0;
}

ZX_TEST_CHILD(read_stored_profile)
{
    std::printf("names=%d\n", ZxOcItemProfile::GetBiosProfileCount());
    for (int i = 0; i < ZxOcItemProfile::GetBiosProfileCount(); ++i)
        std::printf("name=%s\n", ZxOcItemProfile::GetBiosProfileName(i).c_str());
    ZxOcItemProfile profile;
    // This record stays only if ReadFromBios leaves the values alone, so the printout shows
    // whether the read touched them.
    profile.GetValues().push_back({0x12345678, 9});  // kept when the read is refused
    std::printf("result=%d\n",
                profile.ReadFromBios(std::atoi(Argument().c_str()), ZxOcItemProfile::GetBiosProfileCount()) ? 1 : 0);
    std::printf("left_out=%d\n", profile.HasLeftOutValues() ? 1 : 0);
    PrintRecords(profile.GetValues());
    return 0;
}

ZX_TEST_CHILD(apply_stored_profile)
{
    ZxOcItemProfile profile;
    // Exit code 1 lets the parent tell a refused read from an apply.
    if (!profile.ReadFromBios(std::atoi(Argument().c_str()), ZxOcItemProfile::GetBiosProfileCount()))
        return 1;
    // The apply's result is not printed; the parent judges the run by the board's log and
    // contents.
    KyOcPrimaryItemSet::GetInstance().ApplyValues(profile.GetValues());
    return 0;
}

ZX_TEST_CHILD(current_values)
{
    ZxOcItemValueList values;
    ReadCurrentItemValues(values);
    PrintRecords(values);
    return 0;
}

// Every core's ratio asked twice in one round, as a reread of the bars asks
// it (the bar's read, then its comparison with the BIOS): "core:index" each.
ZX_TEST_CHILD(ratio_round)
{
    KyOcRatio& ratio = KyOcRatio::GetInstance();
    // The round lives across both passes. With it, the lock test expects each core to be selected
    // once in all, and each "core:ratio" line to appear twice.
    const KyOcRatio::ReadRound round;
    for (int pass = 0; pass < 2; ++pass)
        for (unsigned core = 0; core < ratio.GetCoreCount(); ++core)
            std::printf("%u:%d\n", core, ratio.GetCoreRatio(core));
    return 0;
}

ZX_TEST_CHILD(warning_levels)
{
    // "index:value" pairs; one line "index:value=0|1" each.
    for (const auto& pair : ParseRecords(Argument()))
        std::printf("%X:%d=%d\n", static_cast<unsigned>(pair.id), static_cast<int>(pair.value),
                    IsAboveWarningLevel(static_cast<int>(pair.id), pair.value) ? 1 : 0);
    return 0;
}
