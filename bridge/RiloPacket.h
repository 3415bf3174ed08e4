#pragma once
#include <atomic>
#include <utility>

#include "HostTypes.h"

// A reference-counted byte string on the run-time heap, shared between the caller, the
// transport and a worker thread. Its bytes are either its own or lent by the holder slot
// that created it; a lent packet never crosses threads (the lender makes the copy first).
class RiloPacket
{
public:
    // A packet over bytes that stay the caller's; *lenderSlot receives it and holds the
    // first reference. Null when memory is short.
    [[nodiscard]] static RiloPacket* Lend(RiloPacket** lenderSlot, const char* bytes, uint64 size);
    // A packet that owns a copy of the bytes (one reference). Null when memory is short.
    [[nodiscard]] static RiloPacket* CopyOf(const char* bytes, uint64 size);
    // A packet that takes over a buffer from the run-time heap (one reference).
    [[nodiscard]] static RiloPacket* Adopt(char* heapBytes, uint64 size);

    void AddReference() { fReferences.fetch_add(1, std::memory_order_relaxed); }
    // Drops the reference held in the slot and clears it. When the slot is the lender and
    // others still hold the packet, they keep a copy of the bytes.
    static void Release(RiloPacket** slot);

    // Turns lent bytes into owned ones; false when memory is short (the packet stays lent).
    [[nodiscard]] bool OwnBytes();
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

// One counted reference to a packet: copying adds a reference, destruction drops it. Null
// when it refers to nothing. Never the lender (that one stays a slot given to Lend).
class RiloPacketRef
{
public:
    RiloPacketRef() = default;
    // Takes over a reference the caller already holds (from CopyOf or Adopt).
    static RiloPacketRef Take(RiloPacket* packet)
    {
        RiloPacketRef ref;
        ref.fPacket = packet;
        return ref;
    }
    // Adds a reference of its own.
    static RiloPacketRef Share(RiloPacket* packet)
    {
        if (packet)
            packet->AddReference();
        return Take(packet);
    }
    static RiloPacketRef CopyOf(const char* bytes, uint64 size)
    {
        return Take(RiloPacket::CopyOf(bytes, size));
    }

    RiloPacketRef(const RiloPacketRef& other) : fPacket(other.fPacket)
    {
        if (fPacket)
            fPacket->AddReference();
    }
    RiloPacketRef(RiloPacketRef&& other) noexcept : fPacket(std::exchange(other.fPacket, nullptr)) {}
    RiloPacketRef& operator=(RiloPacketRef other) noexcept
    {
        std::swap(fPacket, other.fPacket);
        return *this;
    }
    ~RiloPacketRef() { RiloPacket::Release(&fPacket); }

    void Reset() { RiloPacket::Release(&fPacket); }
    RiloPacket* Get() const { return fPacket; }
    RiloPacket* operator->() const { return fPacket; }
    explicit operator bool() const { return fPacket != nullptr; }

private:
    RiloPacket* fPacket = nullptr;
};

// The lender of bytes that stay the caller's, for the scope of this object: whoever still
// holds the packet when it ends keeps a copy. Get() is null when memory was short.
class RiloPacketLender
{
public:
    RiloPacketLender(const char* bytes, uint64 size)
    {
        if (!RiloPacket::Lend(&fSlot, bytes, size))
            fSlot = nullptr;
    }
    ~RiloPacketLender() { RiloPacket::Release(&fSlot); }
    // The slot's address is the lender's identity: it never moves.
    RiloPacketLender(const RiloPacketLender&) = delete;
    RiloPacketLender& operator=(const RiloPacketLender&) = delete;

    RiloPacket* Get() const { return fSlot; }

private:
    RiloPacket* fSlot = nullptr;
};
