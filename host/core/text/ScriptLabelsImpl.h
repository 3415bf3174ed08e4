#pragma once
#include <map>
#include <string>

#include "CPMUnknown.h"
#include "IScript.h"
#include "IScriptContextUtils.h"

class IPMStream;

namespace Host
{
// kScriptLabelsImpl: a story as a script object, with its key-value labels. Persistent: the
// count of labels, then each key and value as UTF-8 (int32 length, bytes), in key order;
// damaged data (a negative count or length, more than the stream holds) leaves the labels as
// they were.
class ScriptLabelsImpl final : public CPMUnknown<IScript>
{
public:
    explicit ScriptLabelsImpl(IPMUnknown* boss) : CPMUnknown<IScript>(boss) {}

    int32 GetScriptingID(const ScriptInfo::EngineContext& context) const override;
    PMString GetLabel(const PMString& key) const override;
    bool16 SetLabel(const PMString& key, const PMString& value) override;
    void ReadWrite(IPMStream* stream, ImplementationID id);

    // Every label, by key, as UTF-8.
    const std::map<std::string, std::string>& Labels() const { return fLabels; }

private:
    std::map<std::string, std::string> fLabels;
};

// kScriptContextUtilsImpl (90394 and 30498 on the utilities object): the host's own client.
class ScriptContextUtilsImpl final : public CPMUnknown<IScriptContextUtils>
{
public:
    explicit ScriptContextUtilsImpl(IPMUnknown* boss) : CPMUnknown<IScriptContextUtils>(boss) {}
    ScriptInfo::EngineContext GetDefaultEngineContext() const override;
};
} // namespace Host
