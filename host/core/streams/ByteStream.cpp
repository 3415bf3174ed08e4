/*
 * Turns typed values into fixed-width little-endian bytes and back, with one routine for both
 * directions. Each typed method passes its value through XferUnsigned and stores the result: a
 * read replaces the value, a write puts the same one back.
 */
#include "streams/ByteStream.h"

#include <cstring>

namespace Host
{
// Shifts fix the byte order whatever the machine: 0x1234 in 2 bytes is sent as 34, 12. The width
// may be at most 8, the size of the buffer.
uint64 ByteStream::XferUnsigned(uint64 value, int bytes)
{
    uint8 buffer[8];
    if (!IsReading())
        for (int i = 0; i < bytes; ++i)
            buffer[i] = static_cast<uint8>(value >> (8 * i));
    XferByte(buffer, bytes);
    if (!IsReading())
        return value;
    uint64 read = 0;
    for (int i = 0; i < bytes; ++i)
        read |= static_cast<uint64>(buffer[i]) << (8 * i);
    return read;
}

void ByteStream::XferBool(bool16& value)
{
    value = static_cast<bool16>(XferUnsigned(static_cast<uint16>(value), 2));
}

void ByteStream::XferInt16(int16& value)
{
    value = static_cast<int16>(XferUnsigned(static_cast<uint16>(value), 2));
}

void ByteStream::XferInt32(int32& value)
{
    value = static_cast<int32>(XferUnsigned(static_cast<uint32>(value), 4));
}

void ByteStream::XferInt64(int64& value)
{
    value = static_cast<int64>(XferUnsigned(static_cast<uint64>(value), 8));
}

void ByteStream::XferUInt32(uint32& value)
{
    value = static_cast<uint32>(XferUnsigned(value, 4));
}

void ByteStream::XferID(ClassID& value)
{
    value = ClassID(static_cast<uint32>(XferUnsigned(value.Get(), 4)));
}

void ByteStream::XferImplementationID(ImplementationID& value)
{
    value = ImplementationID(static_cast<uint32>(XferUnsigned(value.Get(), 4)));
}

void ByteStream::XferReference(UID& value)
{
    value = UID(static_cast<uint32>(XferUnsigned(value.Get(), 4)));
}

// Copies the bit pattern instead of converting the number, so 1.0 travels as 0x3FF0000000000000
// and fractions survive.
void ByteStream::XferReal(double& value)
{
    uint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    bits = XferUnsigned(bits, 8);
    std::memcpy(&value, &bits, sizeof bits);
}

} // namespace Host
