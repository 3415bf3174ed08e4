#pragma once
// The requests' dispatcher: what each request's worker recorded, kept until a poll on the
// calling thread delivers it to the call. Knows the workers, not the interpreter.
#include <memory>
#include <vector>

#include "bridge/EventDoorbell.h"
#include "bridge/RiloPacket.h"
#include "bridge/RpcCallback.h"
#include "foundation/ThreadAnnotations.h"

namespace RiloInternal
{
class RPC;

// The process-wide dispatcher (owned by BackEndBridge): the records of requests that have
// something to deliver, in the order in which they first got something.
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
        [[nodiscard]] virtual RiloPacketRef MakeErrorReply(int32 code, const char* message) = 0;

    protected:
        ~Callback() = default;
    };

    // What one request's worker recorded and the call has not been told yet.
    class DispatchRPC final : public RPC_callback
    {
    public:
        DispatchRPC(Dispatcher& dispatcher, Callback* receiver, std::unique_ptr<RiloInternal::RPC> worker);

        // Recorded by the worker; each takes the dispatcher mutex.
        void OnSent(uint64 bytes) override;
        void OnExpectedSize(uint64 bytes) override;
        void OnReplyChunk(RiloPacket* packet) override;
        void OnState(int32 state) override;
        int32 OnError(int32 code, const char* message) override;

        RiloInternal::RPC* Worker() const { return fWorker.get(); }

    private:
        friend class Dispatcher;
        ~DispatchRPC();
        void ReleaseChunks() REQUIRES(Dispatcher::sMutex);

        Dispatcher& fDispatcher;
        // Only the calling thread touches it; null once the worker is released.
        std::unique_ptr<RiloInternal::RPC> fWorker;
        std::vector<RiloPacketRef> fChunks GUARDED_BY(Dispatcher::sMutex);
        uint64 fReceived GUARDED_BY(Dispatcher::sMutex) = 0;
        uint64 fSent GUARDED_BY(Dispatcher::sMutex) = 0;
        uint64 fExpected GUARDED_BY(Dispatcher::sMutex) = 0;
        int32 fState GUARDED_BY(Dispatcher::sMutex) = kRpcStateCreated;
        Callback* fReceiver;
        uint32 fPendingFlags GUARDED_BY(Dispatcher::sMutex) = 0;
        // The call is gone: nothing more is recorded.
        bool fDestroyPending GUARDED_BY(Dispatcher::sMutex) = false;
        // The pending list, linked through its records.
        DispatchRPC* fPrevious GUARDED_BY(Dispatcher::sMutex) = nullptr;
        DispatchRPC* fNext GUARDED_BY(Dispatcher::sMutex) = nullptr;
    };

    enum PendingFlag : uint32
    {
        kPendingExpectedSize = 0x1,
        kPendingReplyChunks = 0x2,
        kPendingSent = 0x4,
        kPendingState = 0x8,
        kPendingDestroy = 0x40,
    };

    Dispatcher() = default;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // The request's record, taking over its worker object; starts the worker. A request
    // whose bytes cannot be copied or whose worker cannot start ends at once with its error.
    [[nodiscard]] DispatchRPC* Start(std::unique_ptr<RiloInternal::RPC> worker, Callback* receiver)
        EXCLUDES(sMutex);
    void Cancel(DispatchRPC* record) EXCLUDES(sMutex);
    // The call is going away: its record is freed now, or by a later poll once its worker
    // has ended.
    void Destroy(DispatchRPC* record) EXCLUDES(sMutex);
    // Delivers the recorded events on the calling thread. Never waits: when a worker is
    // recording an event, it returns at once and a later poll delivers.
    void Poll() EXCLUDES(sMutex);
    // Waits for the mutex and delivers everything, freeing destroyed calls' records even
    // while their workers still run (those are detached).
    void Flush() EXCLUDES(sMutex);

    // How many records wait for delivery: a dispatcher with none can go.
    [[nodiscard]] size_t PendingCount() EXCLUDES(sMutex);

    // Rung by the workers after each event they record.
    EventDoorbell& Doorbell() { return fDoorbell; }

private:
    void MarkPending(DispatchRPC* record, uint32 flag) REQUIRES(sMutex);
    void Unlink(DispatchRPC* record) REQUIRES(sMutex);
    bool Deliver(DispatchRPC* record, bool force) REQUIRES(sMutex);
    void DeliverAll(bool force, std::vector<DispatchRPC*>& released) REQUIRES(sMutex);
    void ReleaseRecord(DispatchRPC* record) EXCLUDES(sMutex);

    // One for the process, as the dispatcher is: the records' state is guarded by it too.
    static Veltro::Mutex sMutex;
    DispatchRPC* fFirst GUARDED_BY(sMutex) = nullptr;
    DispatchRPC* fLast GUARDED_BY(sMutex) = nullptr;
    EventDoorbell fDoorbell;
};

typedef Dispatcher::DispatchRPC DispatchRPC;
} // namespace RiloInternal
