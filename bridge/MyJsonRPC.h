#pragma once
#include "bridge/RiloJsonRPC.h"

class RLRemoteServiceProgress;

// A call that tells a progress object its state.
class MyJsonRPC : public Rilo::JsonRPC
{
public:
    // The progress object may be null; it must outlive the call.
    MyJsonRPC(const JsonValue& request, RLRemoteServiceProgress* progress);
    void OnProgress() override;

    // The progress state that shows a call state.
    static uint32 ProgressStateFor(int32 callState);

private:
    RLRemoteServiceProgress* fProgress;
};
