#pragma once
#include <cstdint>
#include <string>

// Shortcuts: a symbolic link stands for a Windows shortcut file.
namespace Platform
{
// When the path itself is a symbolic link: its target, a relative target taken against the
// link's folder, and 0. Otherwise a Windows error number (ERROR_BAD_FORMAT for an item
// that is not a link). Only this one link is read; a chain is followed one step at a time.
uint32_t LoadShortcutTarget(const char16_t* path, std::u16string& target);
} // namespace Platform
