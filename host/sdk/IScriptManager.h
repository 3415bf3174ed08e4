#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "ScriptInfo.h"

class IScriptRequestHandler;

// The script manager of a scripting client (its boss class is the client's ID).
class IScriptManager : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPTMANAGER;

    virtual ScriptInfo::EngineContext GetEngineContext() const = 0; // 3
    HOST_RESERVED_SLOTS(4, 4);
    // The client's request handler, with a reference; nil when it has none.
    virtual IScriptRequestHandler* QueryRequestHandler() const = 0; // 8
};
