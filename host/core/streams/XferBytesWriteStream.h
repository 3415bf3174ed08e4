#pragma once
#include <atomic>

#include "streams/ByteStream.h"

class IXferBytes;

namespace Host
{
// A write stream over a plug-in's transfer bytes, which must outlive it: every write goes to
// them in one call, and the stream's state is theirs. Ends with its last reference; closing
// flushes the transfer bytes once.
class XferBytesWriteStream final : public ByteStream
{
public:
    explicit XferBytesWriteStream(IXferBytes* bytes) : fBytes(bytes) {}

    IPMUnknown* QueryInterface(PMIID interfaceID) const override;
    void AddRef() const override { fRefCount.fetch_add(1); }
    void Release() const override;

    bool16 IsReading() const override { return kFalse; }
    bool16 IsWriting() const override { return kTrue; }
    int32 XferByte(uint8* buffer, int32 count) override;
    int32 GetStreamState() const override;
    void SetStreamState(int32) override {}
    void Flush() override;
    void SetEndOfStream() override;
    bool16 Open() override { return kTrue; }
    int64 GetLength() const override { return -1; }
    int64 Seek(int64 offset, int32 mode) override;
    int64 Tell() const override { return fWritten; }
    void Close() override;

private:
    IXferBytes* fBytes;
    int64 fWritten = 0;
    bool fClosed = false;
    mutable std::atomic<int32> fRefCount{1};
};
} // namespace Host
