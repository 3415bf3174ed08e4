#pragma once
#include "foundation/JsonValue.h"

class RLRemoteServiceProgress;

// What a synchronous call gives back: the reply, then the request (which still refers to
// the method's text). The request is destroyed first.
struct JsonRpcExchange
{
    JsonValue reply{kJsonObject};
    JsonValue request{kJsonObject};
};

// Sends the method and waits for the reply, asking the progress object (when given) on
// every round whether to cancel. A cancelled call returns at once with an empty reply and
// the code and message the progress object set; otherwise the reply's error, if any, is
// in the progress object. Callers then test IsReplySuccess and read "result".
JsonRpcExchange CallJsonRpcSync(const char* method, const JsonValue& params,
                                RLRemoteServiceProgress* progress);

namespace RiloInternal
{
// The wait's rounds: the first sleep and its cap, in milliseconds.
constexpr uint32 kSyncWaitFirstSleep = 1;
constexpr uint32 kSyncWaitLongestSleep = 250;
constexpr uint32 kSyncWaitGrowth = 5;
} // namespace RiloInternal
