/*
 * Ties a JSON-RPC call to an optional progress object: when the base class reports a change, the
 * call's state is mapped to a progress state and passed on.
 */
#include "bridge/MyJsonRPC.h"

#include "bridge/RLRemoteServiceProgress.h"
#include "bridge/RpcCallback.h"

// The base constructor already starts the call. A change reported during it reaches the base
// class's OnProgress, not this one, so fProgress is not read before it is set.
MyJsonRPC::MyJsonRPC(const JsonValue& request, RLRemoteServiceProgress* progress)
    : Rilo::JsonRPC(request), fProgress(progress)
{
}

uint32 MyJsonRPC::ProgressStateFor(int32 callState)
{
    switch (callState)
    {
    case RiloInternal::kRpcStateCreated:
        return kRemoteServiceStateStarting;
    case RiloInternal::kRpcStateSending:
        return kRemoteServiceStateSending;
    case RiloInternal::kRpcStateWaiting:
        return kRemoteServiceStateWaiting;
    case RiloInternal::kRpcStateReceiving:
        return kRemoteServiceStateReceiving;
    // Done, cancelling and cancelled all show as done.
    default:
        return kRemoteServiceStateDone;
    }
}

void MyJsonRPC::OnProgress()
{
    if (fProgress)
        fProgress->SetState(ProgressStateFor(GetState()));
}
