#pragma once
#include "foundation/CountedBlock.h"
#include "host/sdk/IXferBytes.h"

// Transfer bytes over one counted block that the object owns: the bytes behind the plug-ins'
// memory streams (downloaded documents, ICML written by the host). Never throws: failures show
// only in the state and the counts.
class ArMemoryXferBytes : public IXferBytes
{
public:
    ArMemoryXferBytes() = default;
    ArMemoryXferBytes(const ArMemoryXferBytes&) = delete;
    ArMemoryXferBytes& operator=(const ArMemoryXferBytes&) = delete;
    ~ArMemoryXferBytes() override;

    // 0 for a nil buffer or a count of 0; a short read (or no block) sets the state to end of data.
    uint32 Read(void* buffer, uint32 count) override;
    // 0 for a nil buffer, after a failure (until a seek clears it) or when read-only (failed);
    // grows the block, and when it cannot, fails and writes only what fits.
    uint32 Write(const void* buffer, uint32 count) override;
    // Relative: stops at 0 and at the length. From the end: a positive offset counts back
    // (0 when it passes the start), 0 or less is the end. Otherwise absolute, capped at the
    // length. Clears the state.
    uint64 Seek(int64 offset, int32 mode) override;
    void Flush() override {}
    int16 GetStreamState() const override { return fState; }
    // The length becomes the position (shorter or longer); clears the state.
    void SetEndOfStream() override;
    // Frees the own block; a given block is taken over read-only. Position 0, state good.
    virtual void AdoptBlock(CountedBlock* block); // 7
    // Hands the block over; the object is then empty, writable, at 0.
    [[nodiscard]] virtual CountedBlock* ReleaseBlock(); // 8

    // The block as it stands, still owned here (nil when empty).
    const CountedBlock* GetBlock() const { return fBlock; }
    uint64 GetPosition() const { return fPosition; }

protected:
    void SetState(int16 state) { fState = state; }
    // For a derived stream that edits the bytes in place; it keeps the position within them.
    CountedBlock** BlockSlot() { return &fBlock; }
    void SetPosition(uint64 position) { fPosition = position; }

private:
    // Nothing when read-only; the granularity is the block layer's 4096 bytes.
    void Resize(uint64 length);
    uint64 Length() const { return fBlock ? fBlock->length : 0; }

    CountedBlock* fBlock = nullptr;
    uint64 fPosition = 0;
    int16 fState = kGood;
    int16 fReadOnly = 0;
};
