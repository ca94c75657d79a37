#include "vessa/fileutl/Source/FileNameRules.h"

#include <windows.h>

namespace vessa {

namespace {

std::wstring Widen(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    return wide;
}

// Upper case of the ASCII letters only: the device names are ASCII, and
// no other letter may stand for one of theirs.
std::wstring AsciiUpper(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

bool IsPortDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3';
}

}  // namespace

bool IsReservedDeviceName(const std::string& fileName)
{
    // The device part ends at the first "." or ":"; spaces before either
    // are ignored by the system.
    std::wstring stem = Widen(fileName);
    stem = AsciiUpper(stem.substr(0, stem.find_first_of(L".:")));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    for (const wchar_t* device : {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"})
        if (stem == device)
            return true;
    return stem.size() == 4 && (stem.compare(0, 3, L"COM") == 0 || stem.compare(0, 3, L"LPT") == 0) &&
           IsPortDigit(stem[3]);
}

bool IsDotsAndSpaces(const std::string& name)
{
    return name.find_first_not_of(". ") == std::string::npos;
}

bool IsReservedDevicePath(const std::string& path)
{
    const size_t folderEnd = path.find_last_of("\\/");
    const size_t partEnd = path.find_last_of("\\/:");
    const std::string name = folderEnd == std::string::npos ? path : path.substr(folderEnd + 1);
    const std::string part = partEnd == std::string::npos ? path : path.substr(partEnd + 1);
    return IsReservedDeviceName(name) || IsReservedDeviceName(part);
}

}  // namespace vessa
