#pragma once
#include "CPMUnknown.h"
#include "IResponder.h"

// Base of the plug-ins' responders: both operations do nothing.
class HOST_API CResponder : public CPMUnknown<IResponder>
{
public:
    explicit CResponder(IPMUnknown* boss) : CPMUnknown<IResponder>(boss) {}

    void Respond(ISignalMgr* signal) override;
    void SignalFailed(ISignalMgr* signal) override;
};
