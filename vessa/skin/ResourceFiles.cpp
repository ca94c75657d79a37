/*
 * Builds paths under the program's resource folder, loads PNG pictures from there, and blackens
 * shadow pictures: each pixel with a nonzero alpha loses its colour but keeps its alpha.
 * LoadShadowPicture blackens only after a successful load.
 */
#include "vessa/skin/ResourceFiles.h"

#include <windows.h>

#include "vessa/fileutl/Source/PathUtility.h"

std::string GetResourceFolder()
{
    return vessa::GetProgramFolder() + kResourceFolderName;
}

std::string FormPictureFile(const std::string& formClass, const std::string& component)
{
    // Example: form class "TMain" and component "Logo" give the form picture folder plus
    // "TMain.Logo.png".
    return GetResourceFolder() + kFormPictureFolder + formClass + "." + component + ".png";
}

bool LoadShadowPicture(const std::string& name, TBitmap* bitmap, UnreadableFile policy)
{
    if (!LoadPngFile(GetResourceFolder() + name, bitmap, policy))
        return false;
    BlackenShadow(bitmap);
    return true;
}

void BlackenShadow(TBitmap* bitmap)
{
    // Only 32-bit bitmaps carry alpha; any other bitmap is left unchanged.
    if (bitmap->PixelFormat() != pf32bit)
        return;
    const TBitmapRows rows = bitmap->Rows();
    const int width = bitmap->Width();
    for (int y = 0; y < bitmap->Height(); ++y) {
        BYTE* pixel = rows[y];
        for (int x = 0; x < width; ++x, pixel += 4) {
            if (pixel[3] != 0)
                pixel[0] = pixel[1] = pixel[2] = 0;
        }
    }
}
