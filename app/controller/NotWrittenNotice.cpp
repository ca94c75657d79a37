/*
 * Builds the notices for values an apply or the core-unlock switch did not write. NotWrittenNotice
 * gives the busy text alone when nothing was written. Otherwise it joins a failed section and a
 * held-back section, each followed by the list from ValueNames. ValueNames names each item once
 * and adds the CoreWords of its per-core records, and CoreWords turns zero-based cores into
 * one-based numbers.
 */
#include "app/controller/NotWrittenNotice.h"

#include <vector>

#include "tuning/TuningItems.h"
#include "vessa/System/KyMultiLang.h"
#include "vessa/System/WritePathTexts.h"

namespace {

using Unwritten = KyOcPrimaryItemSet::Unwritten;

std::string Text(const char* key)
{
    return vessa::KyMultiLang::Instance().Translate(key);
}

// " name, name (cores 2, 3)." for the values: each item once, with the cores
// of a ratio that were meant.
std::string ValueNames(const std::vector<Unwritten>& values)
{
    const KyOcPrimaryItemSet& set = KyOcPrimaryItemSet::GetInstance();
    std::vector<DWORD> named;
    std::string names;
    // An id already in `named` is skipped, because the inner scan over all records already
    // gathered every core of that id. For example, records {A core 1, B whole, A core 2} name A
    // once with cores 2 and 3, and then B.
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
            name += " (" + CoreWords(cores) + ")";
        // The first name is preceded by a space and later ones by ", ". The closing "." is
        // appended even when `values` is empty.
        names += (names.empty() ? " " : ", ") + name;
    }
    return names + ".";
}

}  // namespace

std::string CoreWords(const std::vector<int>& cores)
{
    std::string numbers;
    bool allCores = false;
    for (int core : cores) {
        if (core == kCoreSelectorAllCores)
            allCores = true;
        else
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(core + 1);
    }
    std::string words;
    // The singular key is chosen when the numbers hold no comma, which means exactly one numbered
    // core.
    if (!numbers.empty())
        words = vessa::KyMultiLang::Instance().TranslateWith(
            numbers.find(',') == std::string::npos ? kTextCore : kTextCores, numbers);
    // The all-cores slot is named last, after any numbered cores.
    if (allCores)
        words += (words.empty() ? "" : ", ") + Text(kTextAllCores);
    return words;
}

std::string CoreUnlockNotice(const char* key, const std::vector<int>& cores)
{
    return vessa::KyMultiLang::Instance().TranslateWith(key, CoreWords(cores));
}

std::string NotWrittenNotice(const KyOcPrimaryItemSet::ApplyResult& result)
{
    // When busy, nothing was written, so the failed and held-back lists are not spelled out.
    if (result.busy)
        return Text(kTextSettingsBusy);
    std::string text;
    if (!result.failed.empty())
        text = Text(kTextWriteFailed) + ValueNames(result.failed);
    if (!result.heldBack.empty())
        text += Text(kTextWriteHeldBack) + ValueNames(result.heldBack);
    // The result is empty when both lists are empty.
    return text;
}
