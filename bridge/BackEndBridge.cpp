#include "bridge/BackEndBridge.h"

#include "UnicodeSavvyString.h"
#include "bridge/RpcWorker.h"
#include "platform/Clock.h"
#include "platform/LibraryLoader.h"

namespace RiloInternal
{
namespace
{
BackEndBridge* gBridge = nullptr;

// The process-wide objects live from the library's load to its unload. At unload a
// shutdown that is still waiting for its last workers gets a few seconds; should a worker
// still run then, the objects it uses stay in place rather than vanish under it (and the
// shutdown has pinned the library, so this runs only at the process's exit).
class BridgeLifetime
{
public:
    BridgeLifetime() { BackEndBridge::Instance(); }
    ~BridgeLifetime()
    {
        InterpreterHost& host = gBridge->Host();
        for (int round = 0; round < 500 && host.State() == kInterpreterShutdownRequested; ++round)
        {
            host.CompleteDueFinalization();
            if (host.ActiveRequests() == 0)
                break;
            Platform::SleepMilliseconds(10);
        }
        if (host.ActiveRequests() != 0 || gBridge->Requests().PendingCount() != 0)
            return;
        delete gBridge;
        gBridge = nullptr;
    }
    BridgeLifetime(const BridgeLifetime&) = delete;
    BridgeLifetime& operator=(const BridgeLifetime&) = delete;
};
BridgeLifetime gBridgeLifetime;
} // namespace

BackEndBridge& BackEndBridge::Instance()
{
    if (!gBridge)
        gBridge = new BackEndBridge;
    return *gBridge;
}

BackEndBridge::BackEndBridge()
    : fDispatcher(std::make_unique<Dispatcher>()), fHost(std::make_unique<InterpreterHost>())
{
}

BackEndBridge::~BackEndBridge() = default;

DispatchRPC* BackEndBridge::StartRequest(RiloPacket* request, Dispatcher::Callback* receiver)
{
    auto worker = std::make_unique<RPC>(RiloPacketRef::Share(request), *fHost);
    fHost->BeginRequest();
    return fDispatcher->Start(std::move(worker), receiver);
}

void BackEndBridge::Poll()
{
    fDispatcher->Poll();
    // A shutdown whose last worker left on its own thread ends here, on the thread that
    // started the interpreter.
    fHost->CompleteDueFinalization();
}

void BackEndBridge::Shutdown()
{
    fDispatcher->Flush();
    fHost->ScheduleShutdown();
    // The host closes the library next; a worker inside the back end would return into
    // code that is gone. The grace at unload comes too late for this: by the time the
    // library's destructors run, its unmapping is settled.
    if (fHost->ActiveRequests() != 0)
        Platform::PinLibraryContaining(&gBridge);
}

DispatchRPC* StartDispatch(RiloPacket* request, Dispatcher::Callback* receiver)
{
    return BackEndBridge::Instance().StartRequest(request, receiver);
}

void CancelDispatch(DispatchRPC* record)
{
    if (record)
        BackEndBridge::Instance().Requests().Cancel(record);
}

void DestroyDispatch(DispatchRPC* record)
{
    if (record)
        BackEndBridge::Instance().Requests().Destroy(record);
}

void FlushDispatcherEvents()
{
    BackEndBridge::Instance().Requests().Flush();
}

uint64 RecordedRPCEvents()
{
    return BackEndBridge::Instance().Requests().Doorbell().Rings();
}

void WaitForRPCEvents(uint64 seen, uint32 milliseconds)
{
    if (Platform::IsClockDriven())
        Platform::SleepMilliseconds(milliseconds);
    else
        BackEndBridge::Instance().Requests().Doorbell().WaitPast(seen, milliseconds);
}
} // namespace RiloInternal

void SetBackEndHome(const UnicodeSavvyString& path)
{
    RiloInternal::BackEndBridge::Instance().Host().SetHome(path.Units());
}

void RequestBackEndShutdown()
{
    RiloInternal::BackEndBridge::Instance().Shutdown();
}

void PollRPCEvents()
{
    RiloInternal::BackEndBridge::Instance().Poll();
}
