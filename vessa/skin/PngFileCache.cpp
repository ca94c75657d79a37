/*
 * Caches decoded 32-bit pictures for the whole process, keyed by file name, while at least one
 * PngFileCache object lives. Fill copies a kept picture into a bitmap only when the file's size
 * and last write time still match those kept with it; it sets the version it read even on a miss
 * past the live-cache check. Keep stores the pixels of a small 32-bit bitmap with whatever version
 * it is given. When the last cache object is destroyed, every kept picture is dropped.
 */
#include "vessa/skin/PngFileCache.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

struct KeptPicture {
    PngFileCache::Version version;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;  // 32-bit rows, top row first
};

// 256 × 256 pixels at 4 bytes is exactly 262144 bytes and is kept; 257 × 256 is not.
constexpr size_t kLargestKeptBytes = 256 * 1024;

// Counts the live PngFileCache objects; while it is 0, Fill and Keep do nothing.
int g_openCaches = 0;

std::map<std::string, KeptPicture>& Kept()
{
    // The map is never destroyed, so it stays usable for a cache destroyed during static
    // destruction.
    static std::map<std::string, KeptPicture>* kept = new std::map<std::string, KeptPicture>();  // kept for the process
    return *kept;
}

PngFileCache::Version VersionOf(const std::string& fileName)
{
    PngFileCache::Version version;
    WIN32_FILE_ATTRIBUTE_DATA data;
    // If the attributes cannot be read, the version stays unknown: Fill then misses and Keep
    // stores nothing.
    if (!GetFileAttributesExA(fileName.c_str(), GetFileExInfoStandard, &data))
        return version;
    version.known = true;
    // The two 32-bit halves make one 64-bit size and one 64-bit FILETIME value.
    version.size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    version.written = (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    return version;
}

size_t RowBytes(int width)
{
    // Four bytes per pixel with no row padding: width 10 gives 40.
    return static_cast<size_t>(width) * 4;
}

}  // namespace

PngFileCache::PngFileCache()
{
    ++g_openCaches;
}

PngFileCache::~PngFileCache()
{
    // Only the last cache to go clears the map.
    if (--g_openCaches == 0)
        Kept().clear();
}

bool PngFileCache::Fill(const std::string& fileName, TBitmap* bitmap, Version* version)
{
    // With no cache alive, `version` is left untouched.
    if (g_openCaches == 0)
        return false;
    *version = VersionOf(fileName);
    auto found = Kept().find(fileName);
    if (found == Kept().end())
        return false;
    const KeptPicture& kept = found->second;
    // A changed or unreadable file erases its entry, so a later Keep stores the new picture.
    if (!version->known || version->size != kept.version.size || version->written != kept.version.written) {
        Kept().erase(found);
        return false;
    }
    // As the decoder's reader fills a 32-bit bitmap: the size, then every row.
    bitmap->SetSizeToOverwrite(kept.width, kept.height);
    // Rows are copied one at a time through the bitmap's row pointers; row y starts at y ×
    // RowBytes in the kept pixels.
    const TBitmapRows rows = bitmap->Rows();
    for (int y = 0; y < kept.height; ++y)
        std::memcpy(rows[y], kept.pixels.data() + y * RowBytes(kept.width), RowBytes(kept.width));
    return true;
}

void PngFileCache::Keep(const std::string& fileName, const Version& version, TBitmap* bitmap)
{
    // What repeats are the small skins of controls; a window's face is read
    // once, and keeping a copy of it would only cost memory.
    if (g_openCaches == 0 || !version.known || bitmap->PixelFormat() != pf32bit ||
        RowBytes(bitmap->Width()) * bitmap->Height() > kLargestKeptBytes)
        return;
    // operator[] makes the entry or replaces an existing one for the same name.
    KeptPicture& kept = Kept()[fileName];
    kept.version = version;
    kept.width = bitmap->Width();
    kept.height = bitmap->Height();
    // clear and reserve reuse the entry's buffer for exactly width × 4 × height bytes.
    kept.pixels.clear();
    kept.pixels.reserve(RowBytes(kept.width) * kept.height);
    const TBitmapRows rows = bitmap->Rows();
    for (int y = 0; y < kept.height; ++y) {
        // Each row adds RowBytes bytes, so the pixels stay top row first with no gaps between
        // rows.
        const unsigned char* row = rows[y];
        kept.pixels.insert(kept.pixels.end(), row, row + RowBytes(kept.width));
    }
}
