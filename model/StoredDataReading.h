#pragma once
#include "HostTypes.h"
#include "IPMStream.h"

// Reading stored data that may be damaged: a reader checks the stream after every field, and a
// count read from the data never decides alone how much is allocated.

inline bool IsStreamGood(IPMStream* stream)
{
    return stream->GetStreamState() == IPMStream::kStreamStateGood;
}

inline void FailStream(IPMStream* stream)
{
    stream->SetStreamState(IPMStream::kStreamStateFailure);
}

// Reads count bytes into the byte container (std::string or std::vector<uint8>) in pieces as
// the stream delivers them, so a count larger than the data costs no more than the data holds.
// False, with the container emptied and the stream failed, when the stream runs short.
template <class Bytes> bool ReadDeliveredBytes(IPMStream* stream, int32 count, Bytes& bytes)
{
    constexpr int32 kPieceBytes = 65536;
    bytes.clear();
    while (count > 0)
    {
        const int32 take = count < kPieceBytes ? count : kPieceBytes;
        const size_t at = bytes.size();
        bytes.resize(at + static_cast<size_t>(take));
        if (stream->XferByte(reinterpret_cast<uint8*>(&bytes[at]), take) != take)
        {
            bytes.clear();
            FailStream(stream);
            return false;
        }
        count -= take;
    }
    return true;
}
