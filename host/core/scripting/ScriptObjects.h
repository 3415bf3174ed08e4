#pragma once
#include "CPMUnknown.h"
#include "IScript.h"
#include "IScriptManager.h"

namespace Host
{
// The script manager of a client: its boss's class is the client.
class ScriptManagerImpl final : public CPMUnknown<IScriptManager>
{
public:
    explicit ScriptManagerImpl(IPMUnknown* boss) : CPMUnknown<IScriptManager>(boss) {}
    ScriptInfo::EngineContext GetEngineContext() const override;
    IScriptRequestHandler* QueryRequestHandler() const override;
};

// Documents and stories as script objects.
class ScriptObjectImpl final : public CPMUnknown<IScript>
{
public:
    explicit ScriptObjectImpl(IPMUnknown* boss) : CPMUnknown<IScript>(boss) {}
    int32 GetScriptingID(const ScriptInfo::EngineContext& context) const override;
};
} // namespace Host
