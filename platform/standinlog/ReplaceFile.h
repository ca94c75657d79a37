#pragma once
// The state files of the stand-ins (the board's NVRAM, the simulated
// machine) are rewritten whole. A reader in another process, or a crash in
// the middle, must find the old file or the new one, never half of one.
// They are not flushed to the disk: a simulated board needs no safety from
// a power cut, and each flush waited for the disk at every write (the
// program writes the board some twenty times while it starts).

#include <string>

namespace standin {

// Writes `text` beside `path` and renames it over `path`, waiting a moment
// for readers that have the old file open. False (last error set, `path`
// untouched, nothing left behind) when any step fails, and for a read-only
// `path`: Windows refuses to replace one, Wine would not.
bool ReplaceFileAtomically(const std::string& path, const std::string& text);

}  // namespace standin
