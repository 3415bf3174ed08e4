#pragma once
#include <cstddef>

#include "HostTypes.h"
#include "foundation/FileError.h"

// A full path, UTF-16 and NUL-terminated, in a fixed buffer of the Windows path limit.
// Every operation that writes a path fails with kBadNameError rather than exceed it.
constexpr size_t kFileRefCapacity = 260;

struct FileRef
{
    UTF16TextChar path[kFileRefCapacity] = {};
};

// Bounded copy: kParamError for null, kBadNameError when the text and its NUL do not fit.
FileError CopyPathChecked(const UTF16TextChar* source, UTF16TextChar* destination, size_t capacity);
FileError CopyFileRef(const UTF16TextChar* source, FileRef* destination);

bool IsNonEmptyPath(const UTF16TextChar* path);
bool IsExistingFolder(const UTF16TextChar* path);
FileError CreateFolderAtPath(const UTF16TextChar* path);

// A copy of a path that exists: kParamError for null arguments, kFileNotFoundError when
// the path does not exist, kBadNameError when it does not fit.
FileError MakePathRef(const UTF16TextChar* path, FileRef* out, bool16* isFolder = nullptr);
FileError CopyExistingPath(const UTF16TextChar* path, FileRef* out);

// Units before the NUL, or the capacity when there is none within it.
size_t BoundedPathLength(const UTF16TextChar* path, size_t capacity);
