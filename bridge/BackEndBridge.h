#pragma once
// The bridge's lifetime: the process-wide dispatcher and interpreter host, made when the
// library loads and ended when it unloads, and the steps that need both (a request's start,
// the poll, the shutdown at unload). The two parts do not know each other.
#include <memory>

#include "bridge/Dispatcher.h"
#include "bridge/InterpreterHost.h"

class UnicodeSavvyString;
class RiloPacket;

// Where the back end lives: the resolved path of the folder "ostrel" in the core plug-in's
// resources folder. Starts nothing; the first request starts the interpreter.
void SetBackEndHome(const UnicodeSavvyString& path);
// At the core plug-in's unload: the interpreter is finalised once the last active request
// has been released. A request made meanwhile keeps it running. A worker still inside the
// back end keeps the core library loaded for the rest of the process.
void RequestBackEndShutdown();
// Delivers the recorded events of every pending request on the calling thread. Never
// waits: when a worker is recording an event, it returns at once and a later poll
// delivers. Completes a finalisation that became due on another thread.
void PollRPCEvents();

namespace RiloInternal
{
class BackEndBridge
{
public:
    // Made when the library loads (or first used); see the unload in BackEndBridge.cpp.
    static BackEndBridge& Instance();

    BackEndBridge();
    ~BackEndBridge();
    BackEndBridge(const BackEndBridge&) = delete;
    BackEndBridge& operator=(const BackEndBridge&) = delete;

    Dispatcher& Requests() { return *fDispatcher; }
    InterpreterHost& Host() { return *fHost; }

    // Counts the request as active (starting the interpreter when needed, on this thread),
    // then creates its record and worker and starts the worker.
    [[nodiscard]] DispatchRPC* StartRequest(RiloPacket* request, Dispatcher::Callback* receiver);
    void Poll();
    // Delivers everything, detaching the workers of destroyed calls; then the interpreter's
    // shutdown. When a worker is still running after that, the library that holds this code
    // stays loaded for the rest of the process: the worker returns into it.
    void Shutdown();

private:
    std::unique_ptr<Dispatcher> fDispatcher;
    std::unique_ptr<InterpreterHost> fHost;
};

// The calls' side of the transport.
[[nodiscard]] DispatchRPC* StartDispatch(RiloPacket* request, Dispatcher::Callback* receiver);
void CancelDispatch(DispatchRPC* record);
// The call is going away: its record is freed now, or by a later poll once its worker
// has ended.
void DestroyDispatch(DispatchRPC* record);
// Waits for the dispatcher mutex and delivers everything, freeing destroyed calls' records
// even while their workers still run.
void FlushDispatcherEvents();

// How many events the workers have recorded so far; read it before a poll, for the wait after.
[[nodiscard]] uint64 RecordedRPCEvents();
// Sleeps the milliseconds, or less: it ends once more than `seen` events have been recorded.
// With a driven clock it sleeps them whole (SleepMilliseconds), so that host time moves as
// the waits' schedule says.
void WaitForRPCEvents(uint64 seen, uint32 milliseconds);
} // namespace RiloInternal
