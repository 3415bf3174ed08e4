// A library that carries its own copy of the bridge, as the core plug-in does, for tests that
// load and unload it with calls still running. Exports only the few entry points below.
#include <string>

#include "bridge/BackEndBridge.h"
#include "bridge/RiloJsonRPC.h"
#include "foundation/JsonValue.h"

#define CLIENT_EXPORT extern "C" __attribute__((visibility("default")))

// The build's paths are ASCII: widened byte by byte.
CLIENT_EXPORT void BridgeClientSetHome(const char* path)
{
    const std::string bytes(path);
    RiloInternal::BackEndBridge::Instance().Host().SetHome(std::u16string(bytes.begin(), bytes.end()));
}

// Starts the call and drops it at once: its worker runs on in the back end.
CLIENT_EXPORT bool BridgeClientAbandonCall(const char* requestText)
{
    JsonValue request;
    if (!request.ParseUtf8(requestText))
        return false;
    Rilo::JsonRPC call(request);
    return call.GetState() < RiloInternal::kRpcStateDone;
}

// What the core plug-in's unload does.
CLIENT_EXPORT void BridgeClientUnload()
{
    RequestBackEndShutdown();
}
