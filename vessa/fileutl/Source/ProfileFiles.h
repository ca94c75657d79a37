#pragma once
// The profile files of a folder as the profile lists show them, and the
// leftovers of a save that did not finish.

#include <string>
#include <vector>

namespace vessa {

constexpr char kProfileExtension[] = ".oc";
// A save writes "<name>.oc.tmp" first and then puts it in place.
constexpr char kProfileTemporarySuffix[] = ".tmp";
// A temporary left this long without a write is no save's any more: saves
// write theirs within milliseconds.
constexpr unsigned kStaleTemporarySeconds = 10;

// The names (without ".oc", any case) of the profile files of `folder`
// (with its "\"), in the order of the folder walk: only files that their
// listed name opens - none named after a device, none whose name the ANSI
// code page cannot hold - and none whose name is dots alone (".oc" and
// "..oc" are no profile's). In the program's own profile folder
// (GetProfileFolder) stale temporaries are cleared on the way; in any other
// folder nothing is deleted.
std::vector<std::string> ListProfileNames(const std::string& folder);

// Deletes the "*.oc.tmp" files of `folder` that no save is writing: held
// open by none and last written kStaleTemporarySeconds ago or earlier. Only
// for the program's own profile folder: elsewhere such a file may be
// another program's.
void ClearStaleProfileTemporaries(const std::string& folder);

}  // namespace vessa
