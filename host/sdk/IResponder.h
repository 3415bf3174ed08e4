#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class ISignalMgr;

// A responder to the signals its boss's service provider names.
class IResponder : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IRESPONDER;

    virtual void Reserved3() {}
    virtual void Respond(ISignalMgr* signal) = 0;      // 4
    virtual void SignalFailed(ISignalMgr* signal) = 0; // 5
};
