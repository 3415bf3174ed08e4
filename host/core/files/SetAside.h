#pragma once
// Moving a damaged file out of the way without losing it, nor any copy set aside before: it
// goes to the first free name of "PATH.damaged", "PATH.damaged.1", "PATH.damaged.2" ...
#include <sys/types.h>

#include <string>

namespace Host
{
// Moves the regular file at path (which must still be the file of that device and inode, not a
// link) aside, never over an existing name. True with the new name; false with the reason, the
// file left where it was.
[[nodiscard]] bool SetAsideDamaged(const std::string& path, dev_t device, ino_t inode, std::string& aside,
                                   std::string& problem);
} // namespace Host
