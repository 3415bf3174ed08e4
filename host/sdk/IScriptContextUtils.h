#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ScriptInfo.h"

// The script engine context of the host's own scripting client (90394, on the utilities
// object; also answered as 30498).
class IScriptContextUtils : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPTCONTEXTUTILS;

    virtual ScriptInfo::EngineContext GetDefaultEngineContext() const = 0; // 3
};
