#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ScriptInfo.h"

// The script manager of a scripting client (its boss class is the client's ID).
class IScriptManager : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISCRIPTMANAGER;

    virtual ScriptInfo::EngineContext GetEngineContext() const = 0; // 3
};
