/*
 * Finds the first key of kWritePathTextKeys that translates to vessa::kMissingText and returns one
 * sentence about it, or an empty string when every key translates.
 */
#include "app/controller/QuestionTexts.h"

#include <windows.h>

namespace {

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace

std::string FindUnreadableWritePathText(const vessa::KyMultiLang& texts)
{
    for (const char* key : kWritePathTextKeys) {
        if (texts.Translate(key) != vessa::kMissingText)
            continue;
        const std::string file = texts.GetLanguageFile();
        const std::string english = texts.GetEnglishFile();
        std::string named = "Cannot read the language file " + Quoted(file);
        if (english != file)
            named += " nor its English fallback " + Quoted(english);
        // Missing only when the language file is absent and so is the English file, where that
        // differs; otherwise the key itself lacks a text.
        const bool missing = !FileExists(file) && (english == file || !FileExists(english));
        return named + (missing ? ": the file is missing." : ": it has no text for " + Quoted(key) + ".");
    }
    return "";
}
