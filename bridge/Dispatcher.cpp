#include "bridge/Dispatcher.h"

#include <cstdlib>
#include <cstring>

#include "bridge/InterpreterHost.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "bridge/RiloPacket.h"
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
RiloPacket* JoinChunks(std::vector<RiloPacket*>& chunks)
{
    if (chunks.size() == 1)
    {
        RiloPacket* only = chunks.front();
        chunks.clear();
        return only;
    }
    uint64 total = 0;
    for (RiloPacket* chunk : chunks)
        total += chunk->Size();
    char* bytes = static_cast<char*>(std::malloc(total + 1));
    RiloPacket* joined = nullptr;
    if (bytes)
    {
        uint64 offset = 0;
        for (RiloPacket* chunk : chunks)
        {
            if (chunk->Size())
                std::memcpy(bytes + offset, chunk->Data(), chunk->Size());
            offset += chunk->Size();
        }
        bytes[total] = '\0';
        joined = RiloPacket::Adopt(bytes, total);
        if (!joined)
            std::free(bytes);
    }
    for (RiloPacket*& chunk : chunks)
        RiloPacket::Release(&chunk);
    chunks.clear();
    return joined;
}
} // namespace

namespace
{
Dispatcher* gDispatcher = nullptr;
} // namespace

Dispatcher& Dispatcher::Instance()
{
    if (!gDispatcher)
        gDispatcher = new Dispatcher;
    return *gDispatcher;
}

bool Dispatcher::DestroyInstanceWhenIdle()
{
    if (gDispatcher && gDispatcher->PendingCount() != 0)
        return false;
    delete gDispatcher;
    gDispatcher = nullptr;
    return true;
}

void Dispatcher::DispatchRPC::ReleaseChunks()
{
    for (RiloPacket*& chunk : fChunks)
        RiloPacket::Release(&chunk);
    fChunks.clear();
    fReceived = 0;
}

void Dispatcher::DispatchRPC::OnSent(uint64 bytes)
{
    Dispatcher& dispatcher = Instance();
    std::lock_guard<std::mutex> lock(dispatcher.fMutex);
    if (fDestroyPending)
        return;
    dispatcher.MarkPending(this, kPendingSent);
    fSent = bytes;
}

void Dispatcher::DispatchRPC::OnExpectedSize(uint64 bytes)
{
    Dispatcher& dispatcher = Instance();
    std::lock_guard<std::mutex> lock(dispatcher.fMutex);
    if (fDestroyPending)
        return;
    dispatcher.MarkPending(this, kPendingExpectedSize);
    fExpected = bytes;
}

void Dispatcher::DispatchRPC::OnReplyChunk(RiloPacket* packet)
{
    if (!packet)
        return;
    Dispatcher& dispatcher = Instance();
    std::lock_guard<std::mutex> lock(dispatcher.fMutex);
    if (fDestroyPending)
        return;
    packet->AddReference();
    fChunks.push_back(packet);
    fReceived += packet->Size();
    dispatcher.MarkPending(this, kPendingReplyChunks);
}

void Dispatcher::DispatchRPC::OnState(int32 state)
{
    Dispatcher& dispatcher = Instance();
    std::lock_guard<std::mutex> lock(dispatcher.fMutex);
    if (fDestroyPending)
        return;
    dispatcher.MarkPending(this, kPendingState);
    fState = state;
}

int32 Dispatcher::DispatchRPC::OnError(int32 code, const char* message)
{
    Dispatcher& dispatcher = Instance();
    std::lock_guard<std::mutex> lock(dispatcher.fMutex);
    // The receiver is gone once its destroy is pending; until then it outlives this lock.
    if (fDestroyPending)
        return code;
    RiloPacket* reply = fReceiver->MakeErrorReply(code, message);
    if (!reply)
        return 0;
    fChunks.push_back(reply);
    fReceived += reply->Size();
    dispatcher.MarkPending(this, kPendingReplyChunks);
    return code;
}

void Dispatcher::MarkPending(DispatchRPC* record, uint32 flag)
{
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

DispatchRPC* Dispatcher::Start(RiloPacket* request, Callback* receiver)
{
    DispatchRPC* record = new DispatchRPC(receiver);
    RPC* rpc = new RPC;
    request->AddReference();
    rpc->request = request;
    rpc->dispatch = record;
    record->fWorker = rpc;

    InterpreterHost::Instance().BeginRequest();

    // The worker never reads the caller's buffer.
    if (!request->OwnBytes())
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
    RiloInternal::RPC* rpc = record->fWorker;
    {
        std::lock_guard<std::mutex> lock(rpc->mutex);
        rpc->cancelled = true;
    }
    std::lock_guard<std::mutex> lock(fMutex);
    record->ReleaseChunks();
    const uint32 flags = record->fPendingFlags;
    if (flags != 0)
        record->fPendingFlags =
            (flags & ~(kPendingExpectedSize | kPendingReplyChunks | kPendingSent)) | kPendingState;
    else
        MarkPending(record, kPendingState);
    if (record->fState == kRpcStateDone || record->fState == kRpcStateCancelled)
        record->fState = kRpcStateCancelled;
    else
        record->fState = IsWorkerRunning(rpc) ? kRpcStateCancelling : kRpcStateCancelled;
}

void Dispatcher::Destroy(DispatchRPC* record)
{
    {
        std::lock_guard<std::mutex> lock(fMutex);
        if (record->fState != kRpcStateDone && record->fState != kRpcStateCancelled &&
            IsWorkerRunning(record->fWorker))
        {
            record->fDestroyPending = true;
            MarkPending(record, kPendingDestroy);
            record->ReleaseChunks();
            return;
        }
        record->fDestroyPending = true;
        Unlink(record);
    }
    ReleaseRecord(record);
}

void Dispatcher::ReleaseRecord(DispatchRPC* record)
{
    // Detach or join first: after that no worker posts to the record.
    ReleaseRpc(record->fWorker);
    record->fWorker = nullptr;
    record->ReleaseChunks();
    delete record;
}

bool Dispatcher::Deliver(DispatchRPC* record, bool force)
{
    if (record->fPendingFlags & kPendingDestroy)
        return force || !IsWorkerRunning(record->fWorker);

    Callback* receiver = record->fReceiver;
    const uint32 flags = record->fPendingFlags;
    if (flags & kPendingSent)
        receiver->OnSent(record->fSent);
    if (flags & kPendingExpectedSize)
        receiver->OnExpectedSize(record->fExpected);
    if (flags & kPendingReplyChunks)
        receiver->OnReceived(record->fReceived);
    if ((flags & kPendingState) && record->fState == kRpcStateDone)
    {
        RiloPacket* reply = record->fChunks.empty() ? RiloPacket::CopyOf("", 0) : JoinChunks(record->fChunks);
        record->fReceived = 0;
        if (reply)
        {
            receiver->OnReplyChunk(reply);
            RiloPacket::Release(&reply);
        }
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
        std::unique_lock<std::mutex> lock(fMutex, std::try_to_lock);
        if (!lock.owns_lock())
            return;
        tDelivering = true;
        DeliverAll(false, released);
        tDelivering = false;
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
        std::lock_guard<std::mutex> lock(fMutex);
        tDelivering = true;
        DeliverAll(true, released);
        tDelivering = false;
    }
    for (DispatchRPC* record : released)
        ReleaseRecord(record);
}

size_t Dispatcher::PendingCount()
{
    std::lock_guard<std::mutex> lock(fMutex);
    size_t count = 0;
    for (DispatchRPC* record = fFirst; record; record = record->fNext)
        ++count;
    return count;
}

DispatchRPC* StartDispatch(RiloPacket* request, Dispatcher::Callback* receiver)
{
    return Dispatcher::Instance().Start(request, receiver);
}

void CancelDispatch(DispatchRPC* record)
{
    if (record)
        Dispatcher::Instance().Cancel(record);
}

void DestroyDispatch(DispatchRPC* record)
{
    if (record)
        Dispatcher::Instance().Destroy(record);
}

void FlushDispatcherEvents()
{
    Dispatcher::Instance().Flush();
}
} // namespace RiloInternal

void PollRPCEvents()
{
    RiloInternal::Dispatcher::Instance().Poll();
    // A shutdown whose last worker left on its own thread ends here, on the thread that
    // started the interpreter.
    RiloInternal::InterpreterHost::Instance().CompleteDueFinalization();
}
