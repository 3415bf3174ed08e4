#include "bridge/JsonRpcSync.h"

#include <algorithm>

#include "bridge/BackEndBridge.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcRequest.h"
#include "bridge/MyJsonRPC.h"
#include "bridge/RLRemoteServiceProgress.h"

JsonRpcExchange CallJsonRpcSync(const char* method, const JsonValue& params,
                                RLRemoteServiceProgress* progress)
{
    JsonRpcExchange exchange;
    if (progress)
    {
        ResetStatus(*progress);
        progress->SetState(kRemoteServiceStateIdle);
    }
    BuildJsonRpcRequest(exchange.request, method, params);
    {
        MyJsonRPC call(exchange.request, progress);
        if (progress)
            progress->SetState(kRemoteServiceStateStarting);

        uint32 sleep = RiloInternal::kSyncWaitFirstSleep;
        // A round ends early when the worker records something: a reply is taken when it
        // comes, not when the round's sleep (up to 250 ms) is over.
        uint64 seen = RiloInternal::RecordedRPCEvents();
        for (;;)
        {
            RiloInternal::WaitForRPCEvents(seen, sleep);
            if (progress && progress->IsCancelled())
                call.Cancel();
            seen = RiloInternal::RecordedRPCEvents();
            PollRPCEvents();
            if (call.GetState() > RiloInternal::kRpcStateReceiving)
                break;
            sleep = std::min(sleep * RiloInternal::kSyncWaitGrowth, RiloInternal::kSyncWaitLongestSleep);
        }
        // A cancelled call has no reply: the reply stays an empty object.
        static_cast<void>(call.GetResult(exchange.reply));
    }
    if (progress)
        ExtractReplyError(*progress, exchange.reply);
    return exchange;
}
