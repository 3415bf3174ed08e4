#pragma once
#include <string>
#include <string_view>

#include "HostTypes.h"
#include "IDFile.h"

// Google shortcut files ("gdoc", "gsheet"): small JSON objects whose "url" names the document and
// whose "email" names the account.

// Files of this size or larger are never shortcut files.
constexpr uint64 kShortcutFileSizeLimit = 1024;
// Smaller files are not read: the host's own conversion of the file is tried at once.
constexpr uint64 kSmallestReadShortcutFile = 21;

// The extension compared case-sensitively with "gdoc" and "gsheet"; no extension passes too.
bool IsShortcutFileExtension(const IDFile& file);

// Neither a folder nor a link to one, a size below the limit and a shortcut extension. A file
// whose size cannot be read (a missing file) is refused.
bool IsAcceptableShortcutFile(const IDFile& file, uint64& size);

// The whole file when it holds 21 to 1023 bytes; false otherwise or when it cannot be read.
bool ReadShortcutFileBytes(const IDFile& file, std::string& bytes);

struct ShortcutFileFields
{
    std::string url;
    std::string email;
    bool hasEmail = false;
};

// True when the bytes are a JSON object whose "url" is a string.
bool ParseShortcutFileText(std::string_view bytes, ShortcutFileFields& fields);
