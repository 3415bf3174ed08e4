/*
 * Keeps the state that script runs share: a count of runs in progress and the user interaction
 * setting, which starts enabled and is read again for each run.
 */
#pragma once
#include "CPMUnknown.h"
#include "IScriptUtils.h"

namespace Host
{
class ScriptUtilsImpl final : public CPMUnknown<IScriptUtils>
{
public:
    explicit ScriptUtilsImpl(IPMUnknown* boss) : CPMUnknown<IScriptUtils>(boss) {}

    ErrorCode SetScriptLabels(const ScriptInfo::EngineContext& context, IPMUnknown* object,
                              const std::vector<std::pair<PMString, PMString>>& labels) override;
    IScriptDataConverter* QueryDataConverter(const ScriptInfo::EngineContext& context) override;
    IScriptManager* QueryScriptManager(ClassID client) override;
    bool16 IsRunningScript() const override { return fRunning > 0 ? kTrue : kFalse; }
    bool16 GetUserInteractionEnabled() const override { return fInteraction; }
    // Any nonzero value is stored as kTrue, so the getter returns just the two constants.
    void SetUserInteractionEnabled(bool16 enabled) override { fInteraction = enabled ? kTrue : kFalse; }
    ErrorCode RunScriptFile(const IDFile& file, const ScriptArgumentList& arguments, ScriptData& result,
                            PMString& errorText, uint32 runOption, int32 reserved1, bool16 reserved2,
                            const PMString& reserved3) override;

private:
    // Runs now inside RunScriptProcess. A count, unlike a flag, stays above zero when an inner run
    // ends before the outer one.
    int32 fRunning = 0;
    bool16 fInteraction = kTrue;
};
} // namespace Host
