/*
 * Packets keep a byte string alive by counting references, and the lender slot stored in a packet
 * tells whether its bytes are borrowed or its own. Copying lent bytes is put off until OwnBytes is
 * called or the lending slot is released while others hold the packet. Two process-wide counters
 * tally the copies.
 */
#include "bridge/RiloPacket.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
std::atomic<uint64> gCopiedBytes{0};
std::atomic<uint64> gCopies{0};
} // namespace

// The buffer comes from malloc, so the destructor can free it. The byte counter leaves out the
// terminator: a 5-byte text allocates 6 bytes and adds 5.
char* RiloPacket::CopyBytes(const char* bytes, uint64 size)
{
    // One spare byte so that an empty packet still has storage and text stays terminated.
    char* copy = static_cast<char*>(std::malloc(size + 1));
    if (!copy)
        return nullptr;
    if (size)
        std::memcpy(copy, bytes, size);
    copy[size] = '\0';
    gCopiedBytes.fetch_add(size, std::memory_order_relaxed);
    gCopies.fetch_add(1, std::memory_order_relaxed);
    return copy;
}

RiloPacket* RiloPacket::Lend(RiloPacket** lenderSlot, const char* bytes, uint64 size)
{
    RiloPacket* packet = new (std::nothrow) RiloPacket;
    if (!packet)
        return nullptr;
    packet->fData = const_cast<char*>(bytes);
    packet->fSize = size;
    packet->fLender = lenderSlot;
    *lenderSlot = packet;
    return packet;
}

RiloPacket* RiloPacket::CopyOf(const char* bytes, uint64 size)
{
    char* copy = CopyBytes(bytes, size);
    if (!copy)
        return nullptr;
    RiloPacket* packet = Adopt(copy, size);
    if (!packet)
        std::free(copy);
    return packet;
}

// On null the buffer still belongs to the caller, which is why CopyOf frees its copy.
RiloPacket* RiloPacket::Adopt(char* heapBytes, uint64 size)
{
    RiloPacket* packet = new (std::nothrow) RiloPacket;
    if (!packet)
        return nullptr;
    packet->fData = heapBytes;
    packet->fSize = size;
    return packet;
}

RiloPacket::~RiloPacket()
{
    if (!fLender)
        std::free(fData);
}

bool RiloPacket::OwnBytes()
{
    if (!fLender)
        return true;
    char* copy = CopyBytes(fData, fSize);
    if (!copy)
        return false;
    // The borrowed buffer isn't freed here, since it belongs to the lender.
    fData = copy;
    fLender = nullptr;
    return true;
}

void RiloPacket::Release(RiloPacket** slot)
{
    RiloPacket* packet = slot ? *slot : nullptr;
    if (!packet)
        return;
    *slot = nullptr;
    // Only the slot the packet was lent from matches, and a count of 1 means nobody else needs the
    // bytes, so no copy is made.
    if (packet->fLender == slot && packet->fReferences.load(std::memory_order_acquire) > 1)
    {
        // The lender's bytes go away with it; the other holders keep a copy. Should the
        // copy fail, they keep an empty packet rather than dangling bytes.
        if (!packet->OwnBytes())
        {
            packet->fData = nullptr;
            packet->fSize = 0;
            packet->fLender = nullptr;
        }
    }
    if (packet->fReferences.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete packet;
}

uint64 RiloPacket::CopiedBytes()
{
    return gCopiedBytes.load(std::memory_order_relaxed);
}

uint64 RiloPacket::Copies()
{
    return gCopies.load(std::memory_order_relaxed);
}
