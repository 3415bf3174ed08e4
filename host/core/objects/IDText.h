#pragma once
#include <string>

#include "HostTypes.h"

namespace Host
{
// An ID as the host's messages show it: "0x" and upper-case hexadecimal digits.
std::string IDText(uint32 number);
} // namespace Host
