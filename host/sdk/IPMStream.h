#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"

// A byte stream that either reads or writes; every Xfer call exchanges one value in the
// stream's direction (reading fills the argument, writing takes it). Values are little-endian;
// a bool16 is two bytes. Reading past the end yields zeros and sets the state to end of data;
// a damaged value sets it to failed. Streams of persistent data are bounded to one
// implementation's segment, so a reader that reads too much or too little never shifts the
// next implementation's data.
class IPMStream : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPMSTREAM;

    enum StreamState : int32
    {
        kStreamStateGood = 0,
        kStreamStateEOF = 1,
        kStreamStateFailure = 2,
    };
    enum SeekMode : int32
    {
        kSeekFromStart = 1,
        kSeekFromCurrent = 2,
        kSeekFromEnd = 4,
    };

    virtual bool16 IsReading() const = 0; // 3
    // Raw bytes in the stream's direction; the count done (short at the end of data).
    virtual int32 XferByte(uint8* buffer, int32 count) = 0; // 4
    virtual bool16 IsWriting() const = 0;                   // 5
    virtual void XferBool(bool16& value) = 0;               // 6
    virtual void XferInt16(int16& value) = 0;               // 7
    virtual void XferInt32(int32& value) = 0;               // 8
    virtual void XferInt64(int64& value) = 0;               // 9
    virtual void XferUInt32(uint32& value) = 0;             // 10
    // The class-ID exchange.
    virtual void XferID(ClassID& value) = 0;                        // 11
    virtual void XferImplementationID(ImplementationID& value) = 0; // 12
    virtual void XferReference(UID& value) = 0;                     // 13
    virtual void XferReal(double& value) = 0;                       // 14
    virtual int32 GetStreamState() const = 0;                       // 15
    virtual void SetStreamState(int32 state) = 0;                   // 16
    virtual void Flush() = 0;                                       // 17
    virtual void SetEndOfStream() = 0;                              // 18
    virtual bool16 Open() = 0;                                      // 19
    // Bytes in the stream (a writer: written so far).
    virtual int64 GetLength() const = 0; // 20
    HOST_RESERVED_SLOTS(21, 18);
    // The new position from the start, or -1.
    virtual int64 Seek(int64 offset, int32 mode) = 0; // 39
    virtual int64 Tell() const = 0;                   // 40
    HOST_RESERVED_SLOTS(41, 8);
    virtual void Close() = 0; // 49
};
