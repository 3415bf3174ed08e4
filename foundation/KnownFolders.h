#pragma once
#include "HostTypes.h"
#include "foundation/FileRef.h"

// Folders looked up by a domain and a four-character type.
typedef uint32 FolderDomain;
typedef uint32 FolderType;

constexpr FolderDomain kFolderDomainUser = 0x8005;
constexpr FolderDomain kFolderDomainLocal = 0x8003;
constexpr FolderDomain kFolderDomainRoaming = 0x8004;

constexpr FolderType MakeFolderType(char a, char b, char c, char d)
{
    return (static_cast<uint32>(static_cast<uint8>(a)) << 24) |
           (static_cast<uint32>(static_cast<uint8>(b)) << 16) |
           (static_cast<uint32>(static_cast<uint8>(c)) << 8) | static_cast<uint32>(static_cast<uint8>(d));
}

constexpr FolderType kFolderTypeAppSupport = MakeFolderType('a', 's', 'u', 'p');
constexpr FolderType kFolderTypePreferences = MakeFolderType('p', 'r', 'e', 'f');
constexpr FolderType kFolderTypeDesktop = MakeFolderType('d', 'e', 's', 'k');
constexpr FolderType kFolderTypeDocuments = MakeFolderType('d', 'o', 'c', 's');
constexpr FolderType kFolderTypeDownloads = MakeFolderType('d', 'o', 'w', 'n');
constexpr FolderType kFolderTypeUserHome = MakeFolderType('c', 'u', 's', 'r');
constexpr FolderType kFolderTypeTemporary = MakeFolderType('t', 'e', 'm', 'p');

// The folder's normalised path. kNoSuchVolumeError for a domain the type does not have,
// kDirectoryNotFoundError for an unknown type; with the create flag a missing folder is
// created.
FileError LookUpKnownFolder(FolderDomain domain, FolderType type, bool16 create, FileRef* out);
// The same, leaving the output untouched unless it succeeds.
FileError FindFolder(FolderDomain domain, FolderType type, bool16 create, FileRef* out);
