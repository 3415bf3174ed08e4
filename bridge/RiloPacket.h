#pragma once
#include <atomic>

#include "HostTypes.h"

// A reference-counted byte string on the run-time heap, shared between the caller, the
// transport and a worker thread. Its bytes are either its own or lent by the holder slot
// that created it; a lent packet never crosses threads (the lender makes the copy first).
class RiloPacket
{
public:
    // A packet over bytes that stay the caller's; *lenderSlot receives it and holds the
    // first reference. Null when memory is short.
    static RiloPacket* Lend(RiloPacket** lenderSlot, const char* bytes, uint64 size);
    // A packet that owns a copy of the bytes (one reference). Null when memory is short.
    static RiloPacket* CopyOf(const char* bytes, uint64 size);
    // A packet that takes over a buffer from the run-time heap (one reference).
    static RiloPacket* Adopt(char* heapBytes, uint64 size);

    void AddReference() { fReferences.fetch_add(1, std::memory_order_relaxed); }
    // Drops the reference held in the slot and clears it. When the slot is the lender and
    // others still hold the packet, they keep a copy of the bytes.
    static void Release(RiloPacket** slot);

    // Turns lent bytes into owned ones; false when memory is short (the packet stays lent).
    bool OwnBytes();
    bool IsLent() const { return fLender != nullptr; }

    // Never null.
    const char* Data() const { return fData ? fData : ""; }
    uint64 Size() const { return fSize; }

    // Bytes copied by packets in this process: the transport's copies, for tests and benches.
    static uint64 CopiedBytes();
    static uint64 Copies();

private:
    RiloPacket() = default;
    ~RiloPacket();
    static char* CopyBytes(const char* bytes, uint64 size);

    char* fData = nullptr;
    RiloPacket** fLender = nullptr;
    uint64 fSize = 0;
    std::atomic<int32> fReferences{1};
};
