/*
 * Turns an ID number into text for messages.
 */
#include "objects/IDText.h"

#include <cstdio>

namespace Host
{
std::string IDText(uint32 number)
{
    // The longest result, 0xFFFFFFFF, takes 11 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", number);
    return text;
}
} // namespace Host
