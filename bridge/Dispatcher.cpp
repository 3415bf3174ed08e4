/*
 * Carries events from worker threads to receivers on the polling thread. A worker's post stores
 * its value in the record under sMutex, MarkPending links the record into a list, and the doorbell
 * rings once the lock is left. Poll and Flush walk that list through DeliverAll, calling the
 * receivers with sMutex held, and free destroyed records after it is released. Several posts
 * between two polls merge into one delivery with the latest values. Destroy leaves a record whose
 * unfinished worker still runs to a later Poll or Flush.
 */
#include "bridge/Dispatcher.h"

#include <cstdlib>
#include <cstring>

#include "bridge/RLRemoteServiceStatus.h"
#include "bridge/RpcWorker.h"
#include "bridge/TransportMessages.h"

namespace RiloInternal
{
namespace
{
// A receiver's callback that polls again finds the dispatcher busy, as any other thread
// would, instead of locking the mutex it already holds.
thread_local bool tDelivering = false;

// The reply as one packet: the only chunk itself, or the chunks joined in order.
RiloPacketRef JoinChunks(std::vector<RiloPacketRef>& chunks)
{
    if (chunks.size() == 1)
    {
        RiloPacketRef only = std::move(chunks.front());
        chunks.clear();
        return only;
    }
    uint64 total = 0;
    for (const RiloPacketRef& chunk : chunks)
        total += chunk->Size();
    // One byte more than the reply, for a closing zero that the size leaves out: chunks of 2 and 3
    // bytes give total 5, offsets 0 and 2, and the zero at bytes[5].
    char* bytes = static_cast<char*>(std::malloc(total + 1));
    RiloPacketRef joined;
    if (bytes)
    {
        uint64 offset = 0;
        for (const RiloPacketRef& chunk : chunks)
        {
            if (chunk->Size())
                std::memcpy(bytes + offset, chunk->Data(), chunk->Size());
            offset += chunk->Size();
        }
        bytes[total] = '\0';
        joined = RiloPacketRef::Take(RiloPacket::Adopt(bytes, total));
        // A failed Adopt has not taken the buffer, so it is still to be freed here; the function
        // then returns an empty reference.
        if (!joined)
            std::free(bytes);
    }
    chunks.clear();
    return joined;
}
} // namespace

Veltro::Mutex Dispatcher::sMutex;

Dispatcher::DispatchRPC::DispatchRPC(Dispatcher& dispatcher, Callback* receiver,
                                     std::unique_ptr<RiloInternal::RPC> worker)
    : fDispatcher(dispatcher), fWorker(std::move(worker)), fReceiver(receiver)
{
}

Dispatcher::DispatchRPC::~DispatchRPC() = default;

void Dispatcher::DispatchRPC::ReleaseChunks()
{
    fChunks.clear();
    fReceived = 0;
}

void Dispatcher::DispatchRPC::OnSent(uint64 bytes)
{
    // Read under the lock: once it is left, the record is the caller's again.
    EventDoorbell& doorbell = fDispatcher.fDoorbell;
    {
        Veltro::MutexLock lock(sMutex);
        if (fDestroyPending)
            return;
        fDispatcher.MarkPending(this, kPendingSent);
        fSent = bytes;
    }
    // Rung outside the lock, because a poll woken by it uses try_lock and would leave empty-handed
    // while this thread still held the mutex.
    doorbell.Ring();
}

void Dispatcher::DispatchRPC::OnExpectedSize(uint64 bytes)
{
    // Read under the lock: once it is left, the record is the caller's again.
    EventDoorbell& doorbell = fDispatcher.fDoorbell;
    {
        Veltro::MutexLock lock(sMutex);
        if (fDestroyPending)
            return;
        fDispatcher.MarkPending(this, kPendingExpectedSize);
        fExpected = bytes;
    }
    doorbell.Ring();
}

void Dispatcher::DispatchRPC::OnReplyChunk(RiloPacket* packet)
{
    if (!packet)
        return;
    // Read under the lock: once it is left, the record is the caller's again.
    EventDoorbell& doorbell = fDispatcher.fDoorbell;
    {
        Veltro::MutexLock lock(sMutex);
        if (fDestroyPending)
            return;
        fChunks.push_back(RiloPacketRef::Share(packet));
        fReceived += packet->Size();
        fDispatcher.MarkPending(this, kPendingReplyChunks);
    }
    doorbell.Ring();
}

void Dispatcher::DispatchRPC::OnState(int32 state)
{
    // Read under the lock: once it is left, the record is the caller's again.
    EventDoorbell& doorbell = fDispatcher.fDoorbell;
    {
        Veltro::MutexLock lock(sMutex);
        if (fDestroyPending)
            return;
        fDispatcher.MarkPending(this, kPendingState);
        fState = state;
    }
    doorbell.Ring();
}

int32 Dispatcher::DispatchRPC::OnError(int32 code, const char* message)
{
    // Read under the lock: once it is left, the record is the caller's again.
    EventDoorbell& doorbell = fDispatcher.fDoorbell;
    {
        Veltro::MutexLock lock(sMutex);
        // The receiver is gone once its destroy is pending; until then it outlives this lock.
        if (fDestroyPending)
            return code;
        // The receiver builds the error reply, with sMutex held; it joins the chunks and is
        // delivered as the reply once the state is done. Without a reply nothing is recorded and 0
        // is returned.
        RiloPacketRef reply = fReceiver->MakeErrorReply(code, message);
        if (!reply)
            return 0;
        fReceived += reply->Size();
        fChunks.push_back(std::move(reply));
        fDispatcher.MarkPending(this, kPendingReplyChunks);
    }
    doorbell.Ring();
    return code;
}

void Dispatcher::MarkPending(DispatchRPC* record, uint32 flag)
{
    // Zero flags mean the record is not in the list, so it is appended then and keeps its place on
    // later posts. The caller holds sMutex.
    if (record->fPendingFlags == 0)
    {
        record->fPrevious = fLast;
        record->fNext = nullptr;
        if (fLast)
            fLast->fNext = record;
        else
            fFirst = record;
        fLast = record;
    }
    record->fPendingFlags |= flag;
}

void Dispatcher::Unlink(DispatchRPC* record)
{
    if (record->fPendingFlags == 0)
        return;
    if (record->fPrevious)
        record->fPrevious->fNext = record->fNext;
    else
        fFirst = record->fNext;
    if (record->fNext)
        record->fNext->fPrevious = record->fPrevious;
    else
        fLast = record->fPrevious;
    record->fPrevious = record->fNext = nullptr;
    record->fPendingFlags = 0;
}

DispatchRPC* Dispatcher::Start(std::unique_ptr<RiloInternal::RPC> worker, Callback* receiver)
{
    RPC& rpc = *worker;
    DispatchRPC* record = new DispatchRPC(*this, receiver, std::move(worker));
    {
        Veltro::MutexLock lock(rpc.mutex);
        rpc.dispatch = record;
    }

    // The worker never reads the caller's buffer.
    if (!rpc.request->OwnBytes())
    {
        record->OnError(kRPCPacketGenerationError, kPacketGenerationMessage);
        record->OnState(kRpcStateDone);
    }
    else if (!StartRpcWorker(rpc))
    {
        // Nothing will ever post for this request: end it here, so that no caller waits.
        record->OnError(kBackEndRequestFailedError, kNoWorkerThreadMessage);
        record->OnState(kRpcStateDone);
    }
    return record;
}

void Dispatcher::Cancel(DispatchRPC* record)
{
    RiloInternal::RPC* rpc = record->Worker();
    {
        Veltro::MutexLock lock(rpc->mutex);
        rpc->cancelled = true;
    }
    Veltro::MutexLock lock(sMutex);
    record->ReleaseChunks();
    const uint32 flags = record->fPendingFlags;
    // Progress and reply events not yet delivered are withdrawn and the state event put in: Sent
    // with ReplyChunks becomes State alone. Since the flags never pass through zero, a linked
    // record keeps its place; an unlinked one needs MarkPending.
    if (flags != 0)
        record->fPendingFlags =
            (flags & ~(kPendingExpectedSize | kPendingReplyChunks | kPendingSent)) | kPendingState;
    else
        MarkPending(record, kPendingState);
    // A finished call counts as cancelled even if its done state was not delivered yet; otherwise
    // the state is cancelling if the worker still runs and cancelled if not.
    if (record->fState == kRpcStateDone || record->fState == kRpcStateCancelled)
        record->fState = kRpcStateCancelled;
    else
        record->fState = IsWorkerRunning(rpc) ? kRpcStateCancelling : kRpcStateCancelled;
}

void Dispatcher::Destroy(DispatchRPC* record)
{
    {
        Veltro::MutexLock lock(sMutex);
        // An unfinished worker still needs the record, so it is only marked and listed here. Later
        // posts see fDestroyPending and do nothing.
        if (record->fState != kRpcStateDone && record->fState != kRpcStateCancelled &&
            IsWorkerRunning(record->Worker()))
        {
            record->fDestroyPending = true;
            MarkPending(record, kPendingDestroy);
            record->ReleaseChunks();
            return;
        }
        record->fDestroyPending = true;
        Unlink(record);
    }
    // Called after the lock is left, since ReleaseRecord takes sMutex itself and may join a worker
    // that is waiting for it.
    ReleaseRecord(record);
}

void Dispatcher::ReleaseRecord(DispatchRPC* record)
{
    // Detach or join first: after that no worker posts to the record.
    ReleaseRpc(std::move(record->fWorker));
    {
        Veltro::MutexLock lock(sMutex);
        record->ReleaseChunks();
    }
    delete record;
}

bool Dispatcher::Deliver(DispatchRPC* record, bool force)
{
    // The result tells DeliverAll whether the record may leave the list. A destroyed one gets no
    // callbacks and stays until its worker ends, unless force is set.
    if (record->fPendingFlags & kPendingDestroy)
        return force || !IsWorkerRunning(record->Worker());

    Callback* receiver = record->fReceiver;
    const uint32 flags = record->fPendingFlags;
    if (flags & kPendingSent)
        receiver->OnSent(record->fSent);
    if (flags & kPendingExpectedSize)
        receiver->OnExpectedSize(record->fExpected);
    if (flags & kPendingReplyChunks)
        receiver->OnReceived(record->fReceived);
    // Chunks pile up until the state is done and then go out as one reply, an empty packet if
    // there were none. If joining them fails, the reply is left out but the state is still
    // delivered, last of all.
    if ((flags & kPendingState) && record->fState == kRpcStateDone)
    {
        const RiloPacketRef reply =
            record->fChunks.empty() ? RiloPacketRef::CopyOf("", 0) : JoinChunks(record->fChunks);
        record->fReceived = 0;
        if (reply)
            receiver->OnReplyChunk(reply.Get());
    }
    if (flags & kPendingState)
        receiver->OnState(record->fState);
    return true;
}

void Dispatcher::DeliverAll(bool force, std::vector<DispatchRPC*>& released)
{
    DispatchRPC* next = nullptr;
    for (DispatchRPC* record = fFirst; record; record = next)
    {
        // Unlink clears the links and the flags, so both the successor and the destroy mark are
        // read before it.
        next = record->fNext;
        const bool destroyed = (record->fPendingFlags & kPendingDestroy) != 0;
        if (!Deliver(record, force))
            continue;
        Unlink(record);
        if (destroyed)
            released.push_back(record);
    }
}

void Dispatcher::Poll()
{
    if (tDelivering)
        return;
    std::vector<DispatchRPC*> released;
    {
        if (!sMutex.try_lock())
            return;
        tDelivering = true;
        DeliverAll(false, released);
        tDelivering = false;
        sMutex.unlock();
    }
    for (DispatchRPC* record : released)
        ReleaseRecord(record);
}

void Dispatcher::Flush()
{
    if (tDelivering)
        return;
    std::vector<DispatchRPC*> released;
    {
        Veltro::MutexLock lock(sMutex);
        tDelivering = true;
        DeliverAll(true, released);
        tDelivering = false;
    }
    for (DispatchRPC* record : released)
        ReleaseRecord(record);
}

// Counts the records in the list, including destroyed ones that wait for their worker; a running
// call with no undelivered event is not among them.
size_t Dispatcher::PendingCount()
{
    Veltro::MutexLock lock(sMutex);
    size_t count = 0;
    for (DispatchRPC* record = fFirst; record; record = record->fNext)
        ++count;
    return count;
}

} // namespace RiloInternal
