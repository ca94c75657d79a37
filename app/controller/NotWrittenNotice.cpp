#include "app/controller/NotWrittenNotice.h"

#include <vector>

#include "vessa/System/KyMultiLang.h"

namespace {

using Unwritten = KyOcPrimaryItemSet::Unwritten;

std::string Text(const char* key)
{
    return vessa::KyMultiLang::Instance().Translate(key);
}

// A core as the ratio pages number it: from 1.
std::string CoreNumbers(const std::vector<int>& cores)
{
    std::string numbers;
    for (int core : cores)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(core + 1);
    return numbers;
}

// " name, name (core 2, 3)." for the values: each item once, with the cores
// of a ratio that were meant.
std::string ValueNames(const std::vector<Unwritten>& values)
{
    const KyOcPrimaryItemSet& set = KyOcPrimaryItemSet::GetInstance();
    std::vector<DWORD> named;
    std::string names;
    for (const Unwritten& value : values) {
        bool seen = false;
        for (DWORD id : named)
            seen = seen || id == value.id;
        if (seen)
            continue;
        named.push_back(value.id);
        std::vector<int> cores;
        for (const Unwritten& other : values)
            if (other.id == value.id && other.core != KyOcPrimaryItemSet::kWholeItem)
                cores.push_back(other.core);
        std::string name = set.GetItemName(value.id);
        if (!cores.empty())
            name += vessa::KyMultiLang::Instance().TranslateWith(cores.size() == 1 ? "OfCore" : "OfCores",
                                                                 CoreNumbers(cores));
        names += (names.empty() ? " " : ", ") + name;
    }
    return names + ".";
}

}  // namespace

std::string NotWrittenNotice(const KyOcPrimaryItemSet::ApplyResult& result)
{
    if (result.busy)
        return Text("SettingsBusy");
    std::string text;
    if (!result.failed.empty())
        text = Text("WriteFailed") + ValueNames(result.failed);
    if (!result.heldBack.empty())
        text += Text("WriteHeldBack") + ValueNames(result.heldBack);
    return text;
}
