#pragma once
#include <cstddef>
#include <string_view>

#include "HostTypes.h"

// Tells relative paths, absolute paths and URIs apart in texts from documents, which may
// have been written on Windows, on a Mac or on a POSIX system.

constexpr size_t kNoPosition = static_cast<size_t>(-1);

// The first '/', and a drive colon at index 1 (when the length is over 2) or else the
// first '\'; kNoPosition for what is not there. True when any was found. Outputs may be
// null.
bool FindPathSeparators(const UTF16TextChar* text, size_t length, size_t* slash, size_t* colonOrBackslash);

// The length of the text's URI scheme (the text before its ':'), 0 when it has none.
// The second character is not examined, so a drive letter is never a scheme.
size_t GetUriScheme(const UTF16TextChar* text, size_t length);
bool HasUriScheme(const UTF16TextChar* text, size_t length);

bool IsPosixStylePath(const UTF16TextChar* text, size_t length);
bool IsRelativePath(const UTF16TextChar* text, size_t length);
bool IsRelativePathView(std::u16string_view text);
