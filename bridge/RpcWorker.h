#pragma once
#include <atomic>
#include <mutex>

#include "HostTypes.h"
#include "bridge/Dispatcher.h"

namespace boost
{
class thread;
}

namespace RiloInternal
{
// One request's worker: the request text, and the thread that hands it to the back end.
class RPC
{
public:
    RiloPacket* request = nullptr;
    // Guards everything below but the thread handle, which only the calling thread touches.
    std::mutex mutex;
    bool cancelled = false;          // the worker then posts no results
    DispatchRPC* dispatch = nullptr; // where the worker posts; null once detached
    // Who ends the request's count as active is settled here: a worker that has posted its
    // last event is leaving, and is joined; one detached before that ends the count itself.
    // Set under the mutex; also read without it, by the calling thread, to skip waiting for
    // a worker that is certainly not about to end.
    std::atomic<bool> leaving{false};
    bool detached = false;
    boost::thread* worker = nullptr;
};

// The worker thread's body.
void RunRpcWorker(RPC* rpc);
// Starts the thread; false when it cannot be created.
bool StartRpcWorker(RPC* rpc);
// True while the worker runs and does not end within 10 ms; an ended worker is joined. A
// worker that has not posted its last event yet is running: no wait.
bool IsWorkerRunning(RPC* rpc);
// The record is going away: a running worker is detached and runs out on its own.
void ReleaseRpc(RPC* rpc);

// For tests: the next n worker threads fail to start, as when the system has none left.
void FailNextWorkerStartsForTesting(int count);
} // namespace RiloInternal
