#pragma once
#include <memory>

#include "CPMUnknown.h"
#include "IURIData.h"
#include "IXferBytes.h"
#include "IXferBytesHolder.h"
#include "streams/ByteStream.h"

namespace Host
{
// kXferBytesHolderImpl: owns the transfer bytes of a stream boss.
class XferBytesHolderImpl final : public CPMUnknown<IXferBytesHolder>
{
public:
    explicit XferBytesHolderImpl(IPMUnknown* boss) : CPMUnknown<IXferBytesHolder>(boss) {}
    void SetXferBytes(IXferBytes* bytes) override { fBytes.reset(bytes); }
    IXferBytes* GetXferBytes() const override { return fBytes.get(); }

private:
    std::unique_ptr<IXferBytes> fBytes;
};

// kURIDataImpl: a URI carried by an object.
class URIDataImpl final : public CPMUnknown<IURIData>
{
public:
    explicit URIDataImpl(IPMUnknown* boss) : CPMUnknown<IURIData>(boss) {}
    void Set(const URI& uri) override { fURI = uri; }
    URI GetURI() const override { return fURI; }

private:
    URI fURI;
};

// kXferBytesStreamImpl: a read stream over the transfer bytes of its boss's holder (343). It
// reads nothing of its own, so lazy transfer bytes decide when their data arrives; the state
// is the worse of the stream's and the bytes'. Open fails without a holder or bytes.
class XferBytesStreamImpl final : public CPMUnknown<ByteStream>
{
public:
    explicit XferBytesStreamImpl(IPMUnknown* boss) : CPMUnknown<ByteStream>(boss) {}

    bool16 IsReading() const override { return kTrue; }
    bool16 IsWriting() const override { return kFalse; }
    // Short reads fill the rest with zeros and report end of data.
    int32 XferByte(uint8* buffer, int32 count) override;
    int32 GetStreamState() const override;
    void SetStreamState(int32 state) override { fState = state; }
    void Flush() override {}
    void SetEndOfStream() override {}
    bool16 Open() override;
    // Unknown without reading everything: -1.
    int64 GetLength() const override { return -1; }
    // From the end, the offset counts back as a negative number does here; the bytes' answer.
    int64 Seek(int64 offset, int32 mode) override;
    int64 Tell() const override { return fPosition; }
    void Close() override {}

private:
    IXferBytes* Bytes() const;

    int32 fState = kStreamStateGood;
    int64 fPosition = 0;
};
} // namespace Host
