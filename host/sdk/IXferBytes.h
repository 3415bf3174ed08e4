#pragma once
#include "HostTypes.h"

// The bytes behind a memory stream, supplied by whoever makes the stream. Not an IPMUnknown:
// slot 0 is the destructor. The host's memory streams call Read, Write and Seek in pieces and
// stop when a call answers 0 or the state turns failed.
class IXferBytes
{
public:
    enum StreamState : int16
    {
        kGood = 0,
        kEndOfData = 1,
        kFailed = 2,
    };
    enum SeekMode : int32
    {
        kSeekFromStart = 1,
        kSeekRelative = 2,
        kSeekFromEnd = 4,
    };

    virtual ~IXferBytes() = default;                              // 0
    virtual uint32 Read(void* buffer, uint32 count) = 0;          // 1
    virtual uint32 Write(const void* buffer, uint32 count) = 0;   // 2
    virtual uint64 Seek(int64 offset, int32 mode) = 0;            // 3, the new position
    virtual void Flush() = 0;                                     // 4
    virtual int16 GetStreamState() const = 0;                     // 5
    virtual void SetEndOfStream() = 0;                            // 6
};
