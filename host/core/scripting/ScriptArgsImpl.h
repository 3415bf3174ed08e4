/*
 * Holds the current script arguments together with a stack of saved copies, so that nested runs
 * can change arguments and put the former ones back.
 */
#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "IScriptArgs.h"

namespace Host
{
class ScriptArgsImpl final : public CPMUnknown<IScriptArgs>
{
public:
    explicit ScriptArgsImpl(IPMUnknown* boss) : CPMUnknown<IScriptArgs>(boss) {}

    void Set(const PMString& name, const PMString& value) override;
    PMString Get(const PMString& name) const override;
    bool16 IsDefined(const PMString& name) const override;
    const ScriptArgumentList& GetArguments() const override { return fArguments; }
    // Pushes a copy and leaves the current arguments in place; the latest Save is the first to be
    // restored.
    void Save() override { fSaved.push_back(fArguments); }
    void Restore() override;

private:
    ScriptArgumentList fArguments;
    std::vector<ScriptArgumentList> fSaved;
};
} // namespace Host
