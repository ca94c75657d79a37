#pragma once
// Whole-file reads and writes for fixtures and for checking what a program wrote.

#include <string>
#include <vector>

namespace zxtest {

bool ReadWholeFile(const std::string& path, std::string& contents);
std::string ReadWholeFile(const std::string& path);  // "" when unreadable
bool WriteWholeFile(const std::string& path, const std::string& contents);
// The same at a literal or wide path (see LiteralPath).
bool WriteWholeFile(const std::wstring& path, const std::string& contents);
bool FileExists(const std::wstring& path);
// Lengthens a file to `size` bytes of zeros past its contents without
// writing them: the file system keeps them sparse, so a file of gigabytes
// costs no disk.
bool ExtendSparse(const std::string& path, unsigned long long size);
// Sets a file's last write time `seconds` from now (negative: earlier).
bool SetLastWriteFromNow(const std::wstring& path, int seconds);
std::vector<std::string> ReadLines(const std::string& path);  // without line ends

// Lines of a log file that contain `needle`.
std::vector<std::string> LinesContaining(const std::string& path, const std::string& needle);

}  // namespace zxtest
