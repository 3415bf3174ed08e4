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
    PMString GetLabel(const PMString&) const override { return PMString(); }
    bool16 SetLabel(const PMString&, const PMString&) override { return kFalse; }
};

// The scripting ID of the object that carries the interface (see IScript slot 3).
int32 ScriptingIDOf(const IPMUnknown* object, const ScriptInfo::EngineContext& context);
} // namespace Host
