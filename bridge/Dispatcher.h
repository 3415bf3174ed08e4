#pragma once
#include <mutex>
#include <vector>

#include "bridge/RpcCallback.h"

class RiloPacket;

// Delivers the recorded events of every pending request on the calling thread. Never
// waits: when a worker is recording an event, it returns at once and a later poll
// delivers.
void PollRPCEvents();

namespace RiloInternal
{
class RPC;

// The process-wide dispatcher: the records of requests that have something to deliver,
// in the order in which they first got something.
class Dispatcher
{
public:
    // The receiver of one call's events, called only on the polling thread.
    class Callback : public RPC_callback
    {
    public:
        virtual void OnReceived(uint64 bytes) = 0;
        // A new packet holding the local error reply for this call; null when it cannot be
        // made. May be called on a worker thread: it reads only what the call fixed when it
        // was made.
        virtual RiloPacket* MakeErrorReply(int32 code, const char* message) = 0;

    protected:
        ~Callback() = default;
    };

    // What one request's worker recorded and the call has not been told yet.
    class DispatchRPC final : public RPC_callback
    {
    public:
        explicit DispatchRPC(Callback* receiver) : fReceiver(receiver) {}

        // Recorded by the worker, under the dispatcher mutex.
        void OnSent(uint64 bytes) override;
        void OnExpectedSize(uint64 bytes) override;
        void OnReplyChunk(RiloPacket* packet) override;
        void OnState(int32 state) override;
        int32 OnError(int32 code, const char* message) override;

        RiloInternal::RPC* Worker() const { return fWorker; }

    private:
        friend class Dispatcher;
        ~DispatchRPC() = default;
        void ReleaseChunks();

        RiloInternal::RPC* fWorker = nullptr;
        std::vector<RiloPacket*> fChunks;
        uint64 fReceived = 0;
        uint64 fSent = 0;
        uint64 fExpected = 0;
        int32 fState = kRpcStateCreated;
        Callback* fReceiver;
        uint32 fPendingFlags = 0;
        bool fDestroyPending = false;     // the call is gone: nothing more is recorded
        DispatchRPC* fPrevious = nullptr; // the pending list, linked through its records
        DispatchRPC* fNext = nullptr;
    };

    enum PendingFlag : uint32
    {
        kPendingExpectedSize = 0x1,
        kPendingReplyChunks = 0x2,
        kPendingSent = 0x4,
        kPendingState = 0x8,
        kPendingDestroy = 0x40,
    };

    // Made when the library loads; freed when it unloads with nothing left to deliver.
    static Dispatcher& Instance();
    static bool DestroyInstanceWhenIdle();

    DispatchRPC* Start(RiloPacket* request, Callback* receiver);
    void Cancel(DispatchRPC* record);
    void Destroy(DispatchRPC* record);
    void Poll();
    void Flush();

    // For tests: how many records wait for delivery.
    size_t PendingCount();

private:
    Dispatcher() = default;
    friend class DispatchRPC;

    // Under fMutex.
    void MarkPending(DispatchRPC* record, uint32 flag);
    void Unlink(DispatchRPC* record);
    bool Deliver(DispatchRPC* record, bool force);
    void DeliverAll(bool force, std::vector<DispatchRPC*>& released);
    // Not under fMutex.
    static void ReleaseRecord(DispatchRPC* record);

    std::mutex fMutex;
    DispatchRPC* fFirst = nullptr;
    DispatchRPC* fLast = nullptr;
};

typedef Dispatcher::DispatchRPC DispatchRPC;

// Creates the request's record and worker object, counts the request as active (starting
// the interpreter when needed, on this thread) and starts its worker.
DispatchRPC* StartDispatch(RiloPacket* request, Dispatcher::Callback* receiver);
void CancelDispatch(DispatchRPC* record);
// The call is going away: its record is freed now, or by a later poll once its worker
// has ended.
void DestroyDispatch(DispatchRPC* record);
// Waits for the dispatcher mutex and delivers everything, freeing destroyed calls' records
// even while their workers still run.
void FlushDispatcherEvents();
} // namespace RiloInternal
