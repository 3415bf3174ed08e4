#pragma once
#include "CPMUnknown.h"
#include "IErrorStringService.h"

// The error-string service of a plug-in: its codes are the plug-in ID's prefix plus a small
// number, their texts come from the plug-in's error-string table resource.
class HOST_API CErrorStringService : public CPMUnknown<IErrorStringService>
{
public:
    CErrorStringService(IPMUnknown* boss, PluginID plugin, RsrcID errorStringTable);

    PMString GetErrorString(ErrorCode code) override;
    bool16 IsErrorCodeOwner(ErrorCode code) const override;
    PluginID GetOwnerPluginID() const override { return fPlugin; }

private:
    PluginID fPlugin;
    RsrcID fTable;
};
