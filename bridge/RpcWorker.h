#pragma once
// One request's worker thread: hands the request text to the back end's entry function and
// posts what came back to the request's dispatch record.
#include <atomic>
#include <memory>

#include "HostTypes.h"
#include "bridge/RiloPacket.h"
#include "bridge/RpcCallback.h"
#include "foundation/ThreadAnnotations.h"

namespace boost
{
class thread;
}

namespace RiloInternal
{
class InterpreterHost;

// One request's worker: the request text, and the thread that hands it to the back end.
class RPC
{
public:
    RPC(RiloPacketRef requestPacket, InterpreterHost& interpreter);
    ~RPC();
    RPC(const RPC&) = delete;
    RPC& operator=(const RPC&) = delete;

    const RiloPacketRef request; // owns its bytes
    InterpreterHost& host;       // whose entry function the worker calls, and which counts it

    Veltro::Mutex mutex;
    bool cancelled GUARDED_BY(mutex) = false;           // the worker then posts no results
    RPC_callback* dispatch GUARDED_BY(mutex) = nullptr; // where the worker posts; null once detached
    // Who ends the request's count as active is settled here: a worker that has posted its
    // last event is leaving, and is joined; one detached before that ends the count itself.
    // Set under the mutex; also read without it, by the calling thread, to skip waiting for
    // a worker that is certainly not about to end.
    std::atomic<bool> leaving{false};
    bool detached GUARDED_BY(mutex) = false;
    // Only the calling thread touches the handle.
    std::unique_ptr<boost::thread> worker;
};

// The worker thread's body; a detached worker frees its request on the way out.
void RunRpcWorker(RPC* rpc);
// Starts the thread; false when it cannot be created.
[[nodiscard]] bool StartRpcWorker(RPC& rpc);
// True while the worker runs and does not end within 10 ms; an ended worker is joined. A
// worker that has not posted its last event yet is running: no wait.
[[nodiscard]] bool IsWorkerRunning(RPC* rpc);
// The record is going away: a running worker is detached, takes the request over and runs
// out on its own; otherwise the request ends here and stops counting as active.
void ReleaseRpc(std::unique_ptr<RPC> rpc);

// For tests: the next n worker threads fail to start, as when the system has none left.
void FailNextWorkerStartsForTesting(int count);
} // namespace RiloInternal
