/*
 * Copies and checks paths held in fixed buffers, and asks the platform layer whether they exist.
 * Every copy goes through one bounded routine that measures before it writes, so a path that does
 * not fit leaves the destination as it was.
 */
#include "foundation/FileRef.h"

#include <string>

#include "platform/FileSystem.h"

size_t BoundedPathLength(const UTF16TextChar* path, size_t capacity)
{
    size_t length = 0;
    while (length < capacity && path[length])
        ++length;
    return length;
}

FileError CopyPathChecked(const UTF16TextChar* source, UTF16TextChar* destination, size_t capacity)
{
    if (!source || !destination)
        return kParamError;
    const size_t length = BoundedPathLength(source, capacity);
    // A length equal to the capacity means no NUL was found in range. A FileRef therefore takes at
    // most 259 units plus the NUL.
    if (length >= capacity)
        return kBadNameError;
    std::char_traits<UTF16TextChar>::copy(destination, source, length);
    destination[length] = 0;
    return kNoError;
}

FileError CopyFileRef(const UTF16TextChar* source, FileRef* destination)
{
    if (!destination)
        return kParamError;
    return CopyPathChecked(source, destination->path, kFileRefCapacity);
}

bool IsNonEmptyPath(const UTF16TextChar* path)
{
    return path && path[0] != 0;
}

// Any failure to read the attributes counts as false, so false does not prove that the path is
// absent.
bool IsExistingFolder(const UTF16TextChar* path)
{
    uint32 attributes = 0;
    return IsNonEmptyPath(path) && Platform::GetFileAttributes(path, &attributes) == 0 &&
           (attributes & Platform::kFileAttributeDirectory) != 0;
}

FileError CreateFolderAtPath(const UTF16TextChar* path)
{
    if (!path)
        return kParamError;
    return FileErrorFromWin32(Platform::CreateDirectory(path));
}

FileError MakePathRef(const UTF16TextChar* path, FileRef* out, bool16* isFolder)
{
    if (!path || !out)
        return kParamError;
    uint32 attributes = 0;
    // Existence is tested before the copy, so a missing path that is also too long reports
    // kFileNotFoundError. Both outputs are written only after their checks pass.
    if (Platform::GetFileAttributes(path, &attributes) != 0)
        return kFileNotFoundError;
    if (const FileError error = CopyFileRef(path, out))
        return error;
    if (isFolder)
        *isFolder = (attributes & Platform::kFileAttributeDirectory) != 0 ? kTrue : kFalse;
    return kNoError;
}

FileError CopyExistingPath(const UTF16TextChar* path, FileRef* out)
{
    return MakePathRef(path, out, nullptr);
}
