/*
 * Writes and reads a UTF-16 string as a count and little-endian bytes. Bytes are split and joined
 * by hand, so the form does not depend on the machine's byte order.
 */
#include "text/StringStreamForm.h"

#include <climits>
#include <vector>

#include "IPMStream.h"

namespace Host
{
void ReadWriteUTF16Units(std::u16string& units, IPMStream* stream)
{
    if (!stream)
        return;
    if (stream->IsWriting())
    {
        // The byte count is twice the unit count and must itself fit in an int32.
        if (units.size() > static_cast<size_t>(INT32_MAX / 2))
        {
            stream->SetStreamState(IPMStream::kStreamStateFailure);
            return;
        }
        int32 count = static_cast<int32>(units.size());
        stream->XferInt32(count);
        std::vector<uint8> bytes(units.size() * 2);
        for (size_t i = 0; i < units.size(); ++i)
        {
            // The low byte goes first: 0x20AC is stored as AC 20.
            bytes[2 * i] = static_cast<uint8>(units[i] & 0xFF);
            bytes[2 * i + 1] = static_cast<uint8>(units[i] >> 8);
        }
        if (!bytes.empty())
            stream->XferByte(bytes.data(), static_cast<int32>(bytes.size()));
        return;
    }
    int32 count = 0;
    stream->XferInt32(count);
    units.clear();
    if (stream->GetStreamState() != IPMStream::kStreamStateGood || count < 0)
    {
        stream->SetStreamState(IPMStream::kStreamStateFailure);
        return;
    }
    // Space is made for at most 16384 units at a time, so a count of 40000 is read as 16384, 16384
    // and 7232.
    constexpr int32 kChunkUnits = 16384;
    std::vector<uint8> chunk;
    int32 left = count;
    while (left > 0)
    {
        const int32 take = left < kChunkUnits ? left : kChunkUnits;
        chunk.resize(static_cast<size_t>(take) * 2);
        const int32 got = stream->XferByte(chunk.data(), take * 2);
        // Units from earlier chunks are dropped as well, so a caller never gets part of a string.
        if (got != take * 2)
        {
            units.clear();
            stream->SetStreamState(IPMStream::kStreamStateFailure);
            return;
        }
        for (int32 i = 0; i < take; ++i)
            units.push_back(static_cast<char16_t>(chunk[2 * i] | (chunk[2 * i + 1] << 8)));
        left -= take;
    }
}
} // namespace Host
