/*
 * Both calls first go through MakeDataFolder, which creates the data folder and follows a
 * shortcut, and they write a path only once that has worked. GetPresetsFolder then looks for its
 * own folder inside and creates it if needed.
 */
#include "bridge/DataFolders.h"

#include "foundation/ArFile.h"
#include "foundation/PathNormalize.h"

namespace
{
constexpr const char* kMakerFolder = "Ar Software";
constexpr const char* kProductFolder = "Veltro";
constexpr const char16_t* kPresetsFolder = u"Import Options";

FileError MakeDataFolder(ArFile& folder)
{
    if (const FileError error = folder.MakeAppSupportFolder(kMakerFolder, kProductFolder))
        return error;
    bool16 isFolder = kFalse;
    bool16 wasShortcut = kFalse;
    ResolveAliasFile(&folder.GetFileRef(), &isFolder, &wasShortcut);
    return kNoError;
}
} // namespace

FileError GetDataFolder(PMString& out)
{
    out.Clear();
    ArFile folder;
    if (const FileError error = MakeDataFolder(folder))
        return error;
    folder.GetPath(out, kTrue);
    return kNoError;
}

bool GetPresetsFolder(PMString& out)
{
    out.Clear();
    ArFile folder;
    if (MakeDataFolder(folder) != kNoError)
        return false;
    ArFile presets;
    FileError error = presets.InitWithPath(kPresetsFolder, folder);
    bool16 isFolder = kFalse;
    if (error == kNoError)
    {
        bool16 wasShortcut = kFalse;
        error = ResolveAliasFile(&presets.GetFileRef(), &isFolder, &wasShortcut);
    }
    // Creation replaces the earlier error, so its outcome decides the return value, while the path
    // is written in either case.
    if (error != kNoError || !isFolder)
        error = CreateFolderAtPath(presets.GetFileRef().path);
    presets.GetPath(out, kTrue);
    return error == kNoError;
}
