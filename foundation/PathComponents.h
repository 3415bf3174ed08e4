#pragma once
#include <cstddef>
#include <string>

#include "HostTypes.h"
#include "foundation/FileError.h"

// The text of platform paths. Here the separator is '/' alone: '\' and ':' are ordinary
// characters of names, and there are no drive letters. The one volume prefix is the
// network form //server/share, which nothing above it can be cut into; a path that starts
// at the root never loses its root.

// Appends a separator (unless the path is empty or ends in one) and the component, or
// leaves the path as it was: kParamError for a null path, kBadNameError when the result
// would not fit or the component holds a NUL.
FileError AppendPathComponent(UTF16TextChar* path, size_t capacity, const UTF16TextChar* component,
                              size_t length);

// The position after the last separator (the start when there is none).
const UTF16TextChar* FindLastPathComponent(const UTF16TextChar* path);

// The position after //server/share (at the separator that follows, or the end); else
// the start.
const UTF16TextChar* SkipVolumePrefix(const UTF16TextChar* path);

// Cuts the path at the separator before its last component (trailing separators do not
// count as a component); never into the volume prefix, never below the root and never to
// nothing.
void RemoveLastPathComponent(UTF16TextChar* path);

// The whole path, or only its parent folder: the text before the last separator, the root
// or volume prefix when that is all there is, empty when the path has no separator.
void GetPathText(const UTF16TextChar* path, std::u16string& out, bool16 whole);
