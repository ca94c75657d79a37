/*
 * Looks up translated texts for a language chosen from a language id. GetLanguage reads the index
 * file on every call, trying the id as four hex digits and then its primary language as two.
 * Translate reads the chosen language file and then falls back to the English one. The id comes
 * from a function pointer given to the constructor; Instance passes GetSystemDefaultLangID.
 */
#include "vessa/System/KyMultiLang.h"

#include "vessa/System/IniAccess.h"
#include "vessa/fileutl/Source/PathUtility.h"

namespace vessa {

namespace {

constexpr const char kLangFilesFolder[] = "LangFiles\\";
constexpr const char kIndexFile[] = "KyMultiLang.ini";
constexpr const char kLanguagesSection[] = "Languages";
constexpr const char kTranslationsSection[] = "Translations";

}  // namespace

std::string LanguageIdKey(unsigned value, int digits)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string key(static_cast<size_t>(digits), '0');
    // The lowest digit is written first and moving right to left, so bits above the digit count
    // are dropped; 0x1234 as 2 digits is "34".
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        key[static_cast<size_t>(i)] = kHex[value & 0xF];
    return key;
}

KyMultiLang& KyMultiLang::Instance()
{
    // Made on first call and never deleted, so it stays usable while other statics are destroyed.
    static KyMultiLang* instance = new KyMultiLang(GetProgramFolder(), &GetSystemDefaultLangID);
    return *instance;
}

KyMultiLang::KyMultiLang(std::string programFolder, LanguageIdSource languageId)
    : m_programFolder(std::move(programFolder)), m_languageId(languageId)
{
}

std::string KyMultiLang::LangFilesFolder() const
{
    return m_programFolder + kLangFilesFolder;
}

std::string KyMultiLang::GetEnglishFolder() const
{
    return LangFilesFolder() + kEnglishLanguage + "\\";
}

std::string KyMultiLang::GetLanguage() const
{
    const LANGID id = m_languageId();
    IniAccessor index;
    index.Open(LangFilesFolder() + kIndexFile);  // a closed accessor answers with the default
    std::string name = index.ReadString(kLanguagesSection, LanguageIdKey(id, 4).c_str(), kMissingText);
    if (name == kMissingText)
        name = index.ReadString(kLanguagesSection, LanguageIdKey(id & 0x3FF, 2).c_str(), kMissingText);
    index.Close();
    // Without either key the language is English.
    return name == kMissingText ? std::string(kEnglishLanguage) : name;
}

std::string KyMultiLang::GetLanguageFile() const
{
    const std::string name = GetLanguage();
    // For example, "German" gives the folder followed by LangFiles\German\German.ini.
    return LangFilesFolder() + name + "\\" + name + ".ini";
}

std::string KyMultiLang::GetEnglishFile() const
{
    return GetEnglishFolder() + kEnglishLanguage + ".ini";
}

std::string KyMultiLang::Translate(const char* key) const
{
    if (key == nullptr)  // a null key would read the list of all keys
        return kMissingText;
    // GetLanguageFile reads the index file again, so each Translate reads up to three files.
    std::string text = ReadTranslation(GetLanguageFile(), key);
    if (text == kMissingText)
        text = ReadTranslation(GetEnglishFile(), key);
    return text;
}

std::string KyMultiLang::TranslateWith(const char* key, const std::string& value) const
{
    std::string text = Translate(key);
    const size_t placeLength = sizeof kValuePlace - 1;
    // The search resumes after the inserted value, so a value that itself holds "%1" is not
    // replaced again: "Save %1?" with "A%1" gives "Save A%1?".
    for (size_t at = text.find(kValuePlace); at != std::string::npos; at = text.find(kValuePlace, at + value.size()))
        text.replace(at, placeLength, value);
    return text;
}

std::string KyMultiLang::ReadTranslation(const std::string& iniFile, const char* key)
{
    IniAccessor file;
    // A file that cannot be opened gives kMissingText, which sends Translate on to the English
    // file.
    if (!file.Open(iniFile))
        return kMissingText;
    std::string text = file.ReadString(kTranslationsSection, key, kMissingText);
    file.Close();
    return text;
}

}  // namespace vessa
