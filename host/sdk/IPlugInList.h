#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

// The plug-ins of this run (session interface 270), in load order.
class IPlugInList : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IPLUGINLIST;

    virtual int32 CountPlugIns() const = 0;                 // 3
    virtual PluginID GetNthPlugInID(int32 index) const = 0; // 4
    // The version text of the plug-in's resource file; nil when the plug-in is not loaded.
    virtual const PMString* GetPluginVersionString(PluginID plugin) const = 0; // 5
    virtual const PMString* GetPluginName(PluginID plugin) const = 0;          // 6
    virtual bool16 IsPlugInLoaded(PluginID plugin) const = 0;                  // 7
};
