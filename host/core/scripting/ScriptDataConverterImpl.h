#pragma once
#include "CPMUnknown.h"
#include "IScriptDataConverter.h"

namespace Host
{
// kScriptRequestHandlerImpl: the engine context it was made for.
class ScriptRequestHandlerImpl final : public CPMUnknown<IScriptRequestHandler>
{
public:
    explicit ScriptRequestHandlerImpl(IPMUnknown* boss) : CPMUnknown<IScriptRequestHandler>(boss) {}

    ScriptInfo::EngineContext GetEngineContext() const override { return fContext; }
    void SetEngineContext(const ScriptInfo::EngineContext& context) { fContext = context; }

private:
    ScriptInfo::EngineContext fContext{};
};

// kScriptDataConverterImpl.
class ScriptDataConverterImpl final : public CPMUnknown<IScriptDataConverter>
{
public:
    explicit ScriptDataConverterImpl(IPMUnknown* boss) : CPMUnknown<IScriptDataConverter>(boss) {}

    WideString ToScriptText(const ScriptData& value, int32 options) const override;
};

// A request handler of the context, with a reference; nil when memory runs out.
IScriptRequestHandler* MakeScriptRequestHandler(const ScriptInfo::EngineContext& context);
} // namespace Host
