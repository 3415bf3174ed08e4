#pragma once
#include <cstdint>
#include <string>

// File attributes, folder creation and full paths, in the form of the Windows calls that
// the file layer makes: UTF-16 paths in, a Windows error number out (0 for success).
// Paths use '/' as their separator; '\' is an ordinary character of a name here.
namespace Platform
{
constexpr char16_t kPathSeparator = u'/';

constexpr uint32_t kFileAttributeDirectory = 0x10;
constexpr uint32_t kFileAttributeNormal = 0x80;

// Follows symbolic links, as every other program here does: a link to a folder is a folder.
uint32_t GetFileAttributes(const char16_t* path, uint32_t* attributes);
// One folder; its parent must exist (ERROR_PATH_NOT_FOUND otherwise).
uint32_t CreateDirectory(const char16_t* path);
// The absolute form of the path against the current folder, with "." and ".." resolved
// and repeated separators folded, by text alone (the items need not exist). A trailing
// separator of the path is kept.
uint32_t GetFullPathName(const char16_t* path, std::u16string& fullPath);
} // namespace Platform
