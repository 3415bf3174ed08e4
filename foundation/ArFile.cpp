/*
 * Paths are edited in place in one file reference: relative text is walked from the current path,
 * and the application-support folders are made on disk as the path grows.
 */
#include "foundation/ArFile.h"

#include <cstring>

#include "PMString.h"
#include "foundation/KnownFolders.h"
#include "foundation/PathComponents.h"
#include "foundation/PathWalk.h"
#include "foundation/TextEncoding.h"

FileError ArFile::AppendRelativePath(const UTF16TextChar* text, size_t length)
{
    const FileError error = WalkRelativePath(fRef.path, text, length);
    return error == kFileNotFoundError ? kNoError : error;
}

FileError ArFile::AppendRelativePathUtf8(const char* text)
{
    if (!text)
        return kParamError;
    std::u16string units;
    ReplaceWithUtf8(units, 0, 0, reinterpret_cast<const uint8*>(text), std::strlen(text));
    return AppendRelativePath(units.data(), units.size());
}

void ArFile::GetPath(PMString& out, bool16 whole) const
{
    std::u16string text;
    GetPathText(fRef.path, text, whole);
    out.SetUTF16(text.data(), text.size());
    out.SetTranslatable(kFalse);
}

// A missing folder isn't an error from the walk, so existence is tested separately. After a real
// walk error the creation is tried too, and its result is what the caller gets.
FileError ArFile::AppendFolder(const char* name)
{
    const FileError error = AppendRelativePathUtf8(name);
    if (error != kNoError || !IsExistingFolder(fRef.path))
        return CreateFolderAtPath(fRef.path);
    return kNoError;
}

FileError ArFile::MakeAppSupportFolder(const char* makerName, const char* productName)
{
    if (const FileError error = FindFolder(kFolderDomainUser, kFolderTypeAppSupport, kFalse, &fRef))
        return error;
    // Without a maker name the product name is ignored, and the support folder itself is made if
    // missing.
    if (!makerName)
        return IsExistingFolder(fRef.path) ? kNoError : CreateFolderAtPath(fRef.path);
    // The maker's folder has to exist before the product's can be created inside it.
    if (const FileError error = AppendFolder(makerName))
        return error;
    if (productName)
        return AppendFolder(productName);
    return kNoError;
}

FileError ArFile::InitWithPath(const std::u16string& path, const ArFile& base)
{
    // The base may be this object.
    const FileRef baseRef = base.fRef;
    // An empty base is passed as null rather than as an empty path.
    const UTF16TextChar* basePath = IsNonEmptyPath(baseRef.path) ? baseRef.path : nullptr;
    return ResolvePath(&fRef, path.data(), path.size(), basePath, 0);
}
