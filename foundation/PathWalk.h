#pragma once
#include <cstddef>

#include "HostTypes.h"
#include "foundation/FileRef.h"

// Walks a relative text from an existing folder (in place, a FileRef-sized buffer). The
// text comes from documents written anywhere, so it splits at '/' and '\' alike; empty
// components and "." are skipped, ".." goes up, other names are appended and normalised
// (a missing name whose ".lnk" exists becomes that shortcut), and every component but
// the last follows its shortcut. A missing last component gives kFileNotFoundError with
// the path naming it; a missing one before it kDirectoryNotFoundError.
FileError WalkRelativePath(UTF16TextChar* folderPath, const UTF16TextChar* text, size_t length);

// Resolves a path text into the reference: //server/share/... (or with '\'), a leading
// separator (the root), "~/" (the user's profile folder), or else relative to the base
// path (a file's folder when the base is a file; kNoSuchVolumeError without a base). No
// flags are defined yet; pass 0.
FileError ResolvePath(FileRef* out, const UTF16TextChar* text, size_t length, const UTF16TextChar* base,
                      uint32 flags);
