#pragma once
// What a file name may not be: the names the system takes for a device
// wherever they stand, so that opening "<folder>\COM1.oc" opens a serial
// port and not the file of that name.

#include <string>

namespace vessa {

// True when `fileName` (no folder) names a device: CON, PRN, AUX, NUL,
// COM0-COM9, LPT0-LPT9 (and COM/LPT with a superscript 1-3), CONIN$ or
// CONOUT$, in any case, alone or followed by spaces, an extension or a
// stream (":..."). ANSI text of the system code page.
bool IsReservedDeviceName(const std::string& fileName);

// True when `name` is empty or dots and spaces alone: the system drops a
// name's trailing dots and spaces, so no file bears such a name of its own.
bool IsDotsAndSpaces(const std::string& name);

// The same for the last part of a path ("\", "/" or ":" separated).
bool IsReservedDevicePath(const std::string& path);

}  // namespace vessa
