#include "bridge/MyJsonRPC.h"

#include "bridge/RLRemoteServiceProgress.h"

MyJsonRPC::MyJsonRPC(const JsonValue& request, RLRemoteServiceProgress* progress)
    : Rilo::JsonRPC(request), fProgress(progress)
{
}

uint32 MyJsonRPC::ProgressStateFor(int32 callState)
{
    switch (callState)
    {
    case 0:
        return kRemoteServiceStateStarting;
    case 1:
        return kRemoteServiceStateSending;
    case 2:
        return kRemoteServiceStateWaiting;
    case 3:
        return kRemoteServiceStateReceiving;
    default:
        return kRemoteServiceStateDone;
    }
}

void MyJsonRPC::OnProgress()
{
    if (fProgress)
        fProgress->SetState(ProgressStateFor(GetState()));
}
