/*
 * Builds the envelope, starts a JSON-RPC call with it and lets the caller ask for its state and
 * result; nothing here waits or polls.
 */
#include "bridge/RLRPCAsyncRequest.h"

#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcRequest.h"
#include "bridge/RiloJsonRPC.h"
#include "bridge/RpcCallback.h"
#include "foundation/JsonValue.h"

RLRPCAsyncRequest::RLRPCAsyncRequest(const char* method, const JsonValue& params)
{
    JsonValue request(kJsonObject);
    BuildJsonRpcRequest(request, method, params);
    fCall = std::make_unique<Rilo::JsonRPC>(request);
}

RLRPCAsyncRequest::~RLRPCAsyncRequest() = default;

void RLRPCAsyncRequest::Cancel()
{
    fCall->Cancel();
}

bool RLRPCAsyncRequest::IsDone() const
{
    // Cancelling and cancelled rank above done, so a call counts as done as soon as it enters
    // either state.
    return fCall->GetState() >= RiloInternal::kRpcStateDone;
}

bool RLRPCAsyncRequest::GetResult(JsonValue& reply, RLRemoteServiceStatus& status) const
{
    if (!IsDone())
        return false;
    // When no reply was delivered, reply and status stay as they were and the answer is still
    // true.
    if (fCall->GetResult(reply))
        ExtractReplyError(status, reply);
    return true;
}
