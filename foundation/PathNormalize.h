#pragma once
#include <cstddef>

#include "HostTypes.h"
#include "foundation/FileRef.h"

// Flags of NormalizePath.
constexpr uint32 kNormalizeNoShortcutFallback = 1; // do not try the path followed by ".lnk"
constexpr uint32 kNormalizeParentOfFile = 2;       // give a file's parent folder

// Makes the path (in place) a full path without trailing separators, '*' or '?', never
// cutting its root. A missing item whose ".lnk" exists becomes that shortcut (unless
// flag 1). A missing item gives kFileNotFoundError with the full path in the argument,
// or with flag 2 success and its parent folder; a missing or non-folder parent gives the
// parent's error.
FileError NormalizePath(UTF16TextChar* path, size_t capacity, uint32 flags);

// Replaces the path by the target of the shortcut it is, or of the shortcut beside it
// with ".lnk" appended, then normalises it without the ".lnk" fallback. The outputs may
// be null.
FileError ResolveShortcut(UTF16TextChar* path, size_t capacity, bool16* isFolder, bool16* wasShortcut);
FileError ResolveShortcutPath(UTF16TextChar* path, bool16* isFolder = nullptr, bool16* wasShortcut = nullptr);

FileError CopyAndResolvePath(const UTF16TextChar* path, FileRef* out, bool16* isFolder = nullptr,
                             bool16* wasShortcut = nullptr);
// The existing path of the reference, shortcuts resolved, copied back on success.
FileError ResolveAliasFile(FileRef* ref, bool16* isFolder, bool16* wasShortcut);
