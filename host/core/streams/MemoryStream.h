#pragma once
#include <atomic>
#include <vector>

#include "streams/ByteStream.h"

namespace Host
{
// A stream over memory: reading a byte range (borrowed or owned), or writing into a vector.
// Values are little-endian. A stream made on the stack is not reference counted; one made
// with New... ends with its last reference.
class MemoryStream final : public ByteStream
{
public:
    // Reading the range, which must outlive the stream.
    MemoryStream(const uint8* bytes, size_t length);
    // Writing at the end of the vector, which must outlive the stream.
    explicit MemoryStream(std::vector<uint8>* target);

    // With one reference: reading a copy of the bytes; writing into the vector.
    static MemoryStream* NewReadCopy(const void* bytes, size_t length);
    static MemoryStream* NewWriter(std::vector<uint8>* target);

    IPMUnknown* QueryInterface(PMIID interfaceID) const override;
    void AddRef() const override;
    void Release() const override;

    bool16 IsReading() const override { return fReading ? kTrue : kFalse; }
    int32 XferByte(uint8* buffer, int32 count) override;
    bool16 IsWriting() const override { return fReading ? kFalse : kTrue; }
    int32 GetStreamState() const override { return fState; }
    void SetStreamState(int32 state) override { fState = state; }
    void Flush() override {}
    void SetEndOfStream() override;
    bool16 Open() override;
    int64 GetLength() const override;
    int64 Seek(int64 offset, int32 mode) override;
    int64 Tell() const override { return static_cast<int64>(fPosition); }
    void Close() override { fClosed = true; }

    // Bytes left to read.
    size_t Remaining() const;

private:
    bool fReading;
    const uint8* fReadBytes = nullptr;
    size_t fReadLength = 0;
    std::vector<uint8> fOwnedCopy;
    std::vector<uint8>* fTarget = nullptr;
    size_t fPosition = 0;
    int32 fState = kStreamStateGood;
    bool fClosed = false;
    bool fCounted = false;
    mutable std::atomic<int32> fRefCount{0};
};
} // namespace Host
