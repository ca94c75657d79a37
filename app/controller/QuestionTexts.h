#pragma once
// The check that the language files hold every text shown on the way to a
// write or to a profile (vessa/System/WritePathTexts.h): without them the
// user could not tell what is asked or told, nor Yes from No (Dovrel reads
// its texts from the same files).

#include <string>

#include "vessa/System/KyMultiLang.h"
#include "vessa/System/WritePathTexts.h"

// Empty when `texts` gives every text of kWritePathTextKeys; else one
// sentence that names the language file (and its English fallback) and
// what is wrong with it: missing, or without the text of a key.
std::string FindUnreadableWritePathText(const vessa::KyMultiLang& texts);
