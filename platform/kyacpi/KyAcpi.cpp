// The exported functions of the simulated board library: each opens a
// session on the board for the call (a writing one for the only call that
// changes it), does its work on the board and logs one line.

#include "platform/kyacpi/KyAcpi.h"

#include <string>

#include "platform/kyacpi/BoardOperations.h"
#include "platform/kyacpi/BoardStore.h"
#include "platform/kyacpi/CallLog.h"
#include "platform/kyacpi/Package.h"

using namespace kyacpi;

namespace {

// No exception leaves the library: a failure inside a call (out of memory)
// is the call's failure.
template <typename Call>
int Guarded(Call call)
{
    // Any exception thrown by the call, including one from the session's constructor, ends here;
    // unwinding first runs the session's destructor, so its locks are released before 0 is
    // returned.
    try {
        return call();
    } catch (...) {
        // 0 is the failure result of every guarded export, so a thrown exception reads to the
        // caller as an ordinary failed call.
        return 0;
    }
}

}  // namespace

// Records the folder the DLL was loaded from, which BoardPath uses when KYACPI_BOARD is not set.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        char path[MAX_PATH];
        DWORD length = GetModuleFileNameA(instance, path, sizeof path);
        // A failed or truncated GetModuleFileNameA gives an empty folder, which has no slash and
        // so becomes "."; "C:\bin\KyAcpi.dll" gives "C:\bin", and the board file is then
        // "C:\bin\KyAcpiBoard.ini".
        std::string folder(path, length < sizeof path ? length : 0);
        size_t slash = folder.find_last_of("\\/");
        SetLibraryFolder(slash == std::string::npos ? std::string(".") : folder.substr(0, slash));
        // No export needs per-thread attach or detach notices.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" {

int WINAPI AcpiOpen(void)
{
    return Guarded([&] {
        BoardSession session(BoardAccess::Read);
        // Opening only loads the board: 1 when the file was read and parsed, else 0 with the
        // reason already logged.
        int result = session.Ready() ? 1 : 0;
        LogLine("AcpiOpen result=%d", result);
        return result;
    });
}

int WINAPI AcpiSetItemValue(DWORD itemId, int valueIndex, int mode)
{
    return Guarded([&] {
        // The only writing session: it takes the board file's named mutex before loading, so that
        // this call's read-change-write cannot interleave with another process's.
        BoardSession session(BoardAccess::Write);
        int result = SetItemValue(session, itemId, valueIndex, mode);
        LogLine("AcpiSetItemValue id=0x%08lX index=%d mode=%d result=%d", itemId, valueIndex, mode, result);
        return result;
    });
}

int WINAPI AcpiGetItemValue(DWORD itemId, int* valueIndex)
{
    return Guarded([&] {
        BoardSession session(BoardAccess::Read);
        int result = GetItemValue(session, itemId, valueIndex);
        // valueIndex may be null; the log then shows index 0.
        LogLine("AcpiGetItemValue id=0x%08lX result=%d index=%d", itemId, result, valueIndex ? *valueIndex : 0);
        return result;
    });
}

int WINAPI AcpiReadInfoList(void* buffer, int* size)
{
    return Guarded([&] {
        BoardSession session(BoardAccess::Read);
        int count = 0;
        int result = ReadInfoList(session, buffer, size, &count);
        LogLine("AcpiReadInfoList result=%d count=%d", result, count);
        return result;
    });
}

int WINAPI AcpiReadGroupList(int group, void* buffer, int* size)
{
    return Guarded([&] {
        BoardSession session(BoardAccess::Read);
        int count = 0;
        int result = ReadGroupList(session, group, buffer, size, &count);
        LogLine("AcpiReadGroupList group=%d result=%d count=%d", group, result, count);
        return result;
    });
}

// The walk works on the caller's buffers alone: no lock, no log.
KYACPI_ELEMENT WINAPI AcpiFirstElement(void* package)
{
    // These four take no session: they only walk a package already in the caller's buffer.
    return FirstElement(package);
}
int WINAPI AcpiElementCount(void* package)
{
    return ElementCount(package);
}
void* WINAPI AcpiElementData(KYACPI_ELEMENT element)
{
    return ElementData(element);
}
KYACPI_ELEMENT WINAPI AcpiNextElement(KYACPI_ELEMENT element)
{
    return NextElement(element);
}

int WINAPI AcpiReadItemDescriptor(void* elementData, void* buffer, int* size)
{
    return Guarded([&] {
        BoardSession session(BoardAccess::Read);
        DWORD id = 0;
        int result = ReadItemDescriptor(session, elementData, buffer, size, &id);
        // The byte count is logged only when the call succeeded.
        LogLine("AcpiReadItemDescriptor id=0x%08lX result=%d bytes=%d", id, result, result ? *size : 0);
        return result;
    });
}

int WINAPI AcpiGetItemValueAt(DWORD itemId, int position, int* value)
{
    return Guarded([&] {
        BoardSession session(BoardAccess::Read);
        int result = GetItemValueAt(session, itemId, position, value);
        // The value is logged as its unsigned bit pattern; a null pointer shows as 0.
        LogLine("AcpiGetItemValueAt id=0x%08lX pos=%d result=%d value=0x%08X", itemId, position, result,
                value ? static_cast<unsigned>(*value) : 0u);
        return result;
    });
}

int WINAPI AcpiReadItemData(DWORD itemId, int number, void* buffer, int* size)
{
    return Guarded([&] {
        BoardSession session(BoardAccess::Read);
        // Captured before the call, so the log shows the size the caller offered beside the bytes
        // reported afterwards.
        int sizeIn = size ? *size : 0;
        int result = ReadItemData(session, itemId, number, buffer, size);
        LogLine("AcpiReadItemData id=0x%08lX number=%d size=%d result=%d bytes=%d", itemId, number, sizeIn, result,
                result ? *size : 0);
        return result;
    });
}

}  // extern "C"
