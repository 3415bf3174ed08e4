#pragma once
#include <string>
#include <vector>

#include "CPMUnknown.h"
#include "HostIDs.h"
#include "ImplementationRegistration.h"
#include "UIDRef.h"
#include "model/IVeltroStateUpdateProcessor.h"
#include "model/IVeltroUtils.h"
#include "objects/ObjectModel.h"

// Stand-ins for the core's link-status processor (on the session) and utilities (on the
// utilities object), which write down what the core plug-in asks of them.
namespace Probes
{
constexpr PluginID kProbePluginID{0x7D0000};
constexpr ImplementationID kProbeProcessorImpl{0x7D0101};
constexpr ImplementationID kProbeUtilsImpl{0x7D0102};

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

class ProbeProcessor final : public CPMUnknown<IVeltroStateUpdateProcessor>
{
public:
    explicit ProbeProcessor(IPMUnknown* boss) : CPMUnknown<IVeltroStateUpdateProcessor>(boss) {}
    void QueueStateUpdate(const UIDRef&) override { Log().push_back("QueueStateUpdate"); }
    void CancelStateUpdate(const UIDRef&) override { Log().push_back("CancelStateUpdate"); }
    void CancelStateUpdates(IDataBase* database) override
    {
        Log().push_back(database ? "CancelStateUpdates(one)" : "CancelStateUpdates(all)");
    }
    int32 WaitForStateUpdate(const UIDRef&, uint8, uint32) override { return 0; }
    void ProcessStateUpdates() override { Log().push_back("ProcessStateUpdates"); }
    void ClearBackOff(const UIDRef* resource) override
    {
        Log().push_back(resource ? "ClearBackOff(one)" : "ClearBackOff(all)");
    }
    bool IsIdle() const override { return true; }
};

class ProbeUtils final : public CPMUnknown<IVeltroUtils>
{
public:
    explicit ProbeUtils(IPMUnknown* boss) : CPMUnknown<IVeltroUtils>(boss) {}
    int32 CountRemoteServices() override { return 0; }
    IVeltroRemoteService* QueryRemoteService(int32) override { return nil; }
    IVeltroRemoteService* QueryRemoteServiceForText(const PMString&, RLRemoteServiceStatus&, URI*) override
    {
        return nil;
    }
    IVeltroRemoteService* QueryRemoteServiceForURI(const URI&) override { return nil; }
    IVeltroRemoteService* QueryRemoteServiceByID(const ClassID&) override { return nil; }
    const PMString& GetRemoteServiceName(const ClassID&) override { return fNoName; }
    ClassID FindRemoteServiceID(const PMString&) override { return kInvalidClass; }
    ClassID GetDefaultRemoteServiceID() override { return kInvalidClass; }
    void BroadcastAppMessage(int32 message) override
    {
        Log().push_back("Broadcast " + std::to_string(message));
    }

private:
    PMString fNoName;
};

inline void Install(Host::ObjectModel& model)
{
    static const ImplementationRegistration nodes[] = {
        MakeImplementationRegistration<ProbeProcessor>(kProbeProcessorImpl),
        MakeImplementationRegistration<ProbeUtils>(kProbeUtilsImpl),
    };
    for (const ImplementationRegistration& node : nodes)
        model.RegisterImplementation(kProbePluginID, &node, nullptr);
    model.AddInterfaces(kSessionBoss, kProbePluginID,
                        {{IID_IVELTROSTATEUPDATEPROCESSOR, kProbeProcessorImpl, kProbePluginID}}, nullptr);
    model.AddInterfaces(kUtilsBoss, kProbePluginID, {{IID_IVELTROUTILS, kProbeUtilsImpl, kProbePluginID}},
                        nullptr);
}
} // namespace Probes
