/*
 * Looks up error strings in one plug-in's table, giving an empty string for codes outside that
 * plug-in or without a runtime.
 */
#include "CErrorStringService.h"

#include "HostRuntime.h"
#include "plugins/PlugInManager.h"

CErrorStringService::CErrorStringService(IPMUnknown* boss, PluginID plugin, RsrcID errorStringTable)
    : CPMUnknown<IErrorStringService>(boss), fPlugin(plugin), fTable(errorStringTable)
{
}

PMString CErrorStringService::GetErrorString(ErrorCode code)
{
    Host::Runtime* runtime = Host::Runtime::Current();
    PMString key;
    if (runtime && IsErrorCodeOwner(code))
        runtime->PlugIns().FindErrorString(fPlugin, fTable, code, key);
    return key;
}

bool16 CErrorStringService::IsErrorCodeOwner(ErrorCode code) const
{
    // The low byte is ignored: a plug-in ID of 0x1200 owns codes 0x1200 to 0x12FF.
    return (static_cast<uint32>(code) & 0xFFFFFF00u) == fPlugin.Get() ? kTrue : kFalse;
}
