#pragma once
// The texts of the questions asked before a write, and the check that the
// language files hold them: without them the user could not tell what is
// asked, nor Yes from No (Dovrel reads its button texts from the same files).

#include <string>

#include "vessa/System/KyMultiLang.h"

// Keys of the language files.
constexpr char kTextApplyWarn[] = "ApplyWarn";
constexpr char kTextOxlenWarn[] = "OxlenWarn";
constexpr char kTextDangerWarn[] = "DangerWarn";
constexpr char kTextAskContinue[] = "AskContinue";
constexpr char kTextYes[] = "Yes";
constexpr char kTextNo[] = "No";

// Empty when `texts` gives every question text and answer; else one
// sentence that names the language file (and its English fallback) and
// what is wrong with it: missing, or without the text of a key.
std::string FindUnreadableQuestionText(const vessa::KyMultiLang& texts);
