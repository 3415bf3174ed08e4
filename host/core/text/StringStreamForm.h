#pragma once
#include <string>

class IPMStream;

namespace Host
{
// The host stream form of a string: a 32-bit count of UTF-16 units, then the units, all
// little-endian. Reading grows the string only as the stream delivers units, so a damaged
// count never allocates more than the stream holds; a negative count or a short stream fails
// the stream and empties the string.
void ReadWriteUTF16Units(std::u16string& units, IPMStream* stream);
} // namespace Host
