#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ScriptInfo.h"

// The engine of a scripting client (30472, on its script manager).
class IScriptEngine : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPTENGINE;

    virtual ScriptInfo::EngineContext GetEngineContext() const = 0; // 3
    virtual void Reserved4() {}
    // The version of the object model its requests are made in (8 for the export's client).
    virtual int32 GetVersion() const = 0; // 5
};
