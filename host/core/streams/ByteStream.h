#pragma once
#include "IPMStream.h"

namespace Host
{
// The typed exchanges of a byte stream, little-endian, over the stream's own XferByte: what
// every stand-in stream shares.
class ByteStream : public IPMStream
{
public:
    void XferBool(bool16& value) override;
    void XferInt16(int16& value) override;
    void XferInt32(int32& value) override;
    void XferInt64(int64& value) override;
    void XferUInt32(uint32& value) override;
    void XferID(ClassID& value) override;
    void XferImplementationID(ImplementationID& value) override;
    void XferReference(UID& value) override;
    void XferReal(double& value) override;

private:
    // Exchanges an unsigned value of n bytes.
    uint64 XferUnsigned(uint64 value, int bytes);
};
} // namespace Host
