/*
 * Puts two recording implementations into the host's object model, so that tests can compare the
 * core's calls with a list of strings. Install registers both and places them on the session and
 * utilities objects, where the core finds them through its usual interface queries. Their calls go
 * into one shared log, which tests read and clear between steps. Install has to run on each new
 * host before the core is loaded.
 */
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
#include "workflows/VTPendingWorkflowUtils.h"

// Stand-ins for the core's link-status processor (on the session) and utilities (on the
// utilities object), which write down what the core plug-in asks of them.
namespace Probes
{
// The probes register under a plug-in ID of their own, so counts taken for kVeltroPluginID leave
// them out.
constexpr PluginID kProbePluginID{0x7D0000};
constexpr ImplementationID kProbeProcessorImpl{0x7D0101};
constexpr ImplementationID kProbeUtilsImpl{0x7D0102};

// An inline function with a static local gives every source file that includes this header the
// same vector. It outlives each host, so entries stay until someone clears them, and nothing locks
// it, so calls are expected from one thread at a time.
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// Requests are written down and not carried out; nothing is ever queued, which is why it can
// report itself idle at any time.
class ProbeProcessor final : public CPMUnknown<IVeltroStateUpdateProcessor>
{
public:
    explicit ProbeProcessor(IPMUnknown* boss) : CPMUnknown<IVeltroStateUpdateProcessor>(boss) {}
    void QueueStateUpdate(const UIDRef&) override { Log().push_back("QueueStateUpdate"); }
    void CancelStateUpdate(const UIDRef&) override { Log().push_back("CancelStateUpdate"); }
    void CancelStateUpdates(IDataBase* database) override
    {
        // A null database stands for all of them. Tests compare these exact strings, so a change
        // of wording has to be made there too.
        Log().push_back(database ? "CancelStateUpdates(one)" : "CancelStateUpdates(all)");
    }
    // Answers at once and leaves no entry in the log, unlike the requests around it.
    int32 WaitForStateUpdate(const UIDRef&, uint8, uint32) override { return 0; }
    void ProcessStateUpdates() override { Log().push_back("ProcessStateUpdates"); }
    void ClearBackOff(const UIDRef* resource) override
    {
        // As with databases above, a null resource means the back-off of all resources.
        Log().push_back(resource ? "ClearBackOff(one)" : "ClearBackOff(all)");
    }
    bool IsIdle() const override { return true; }
};

// Only BroadcastAppMessage is recorded. The other overrides report failure, nothing found or no
// service, so the core runs without documents, log-ins or a back end behind them.
class ProbeUtils final : public VTPendingWorkflowUtils
{
public:
    explicit ProbeUtils(IPMUnknown* boss) : VTPendingWorkflowUtils(boss) {}
    ErrorCode ImportRemoteDocument(const URI&, const UIDRef&, bool16, bool16, int32, bool16, bool16) override
    {
        return kFailure;
    }
    bool16 GetDefaultDocumentName(WideString*, ITextModel*, const IVeltroUserData*) override { return kFalse; }
    bool GetStoredOptions(std::string&, const IPMUnknown*) override { return false; }
    void GetDefaultOptions(std::string&, IDocument*) override {}
    bool RunOptionsScriptAgent(std::string&, std::string&, IDocument*, IVeltroRemoteService*,
                               const std::string&) override
    {
        return false;
    }
    bool16 HasOptionsHolder(const UIDRef&) override { return kFalse; }
    ErrorCode StoreOptions(const UIDRef&, const std::string&, bool16) override { return kFailure; }
    bool GetImportOptionsFolder(PMString&) override { return false; }
    int32 CollectVeltroLinks(const UIDRef&, UIDList* out) override
    {
        // The caller's list is emptied so that earlier entries cannot pass for links found here; a
        // null list is accepted.
        if (out)
            out->Clear();
        return 0;
    }
    bool16 IsVeltroLink(const UIDRef&) override { return kFalse; }
    bool16 IsVeltroLinkResource(const IPMUnknown*, bool16) override { return kFalse; }
    int32 CountRemoteServices() override { return 0; }
    IVeltroRemoteService* QueryRemoteService(int32) override { return nil; }
    IVeltroRemoteService* QueryRemoteServiceForText(const PMString&, RLRemoteServiceProgress&, URI*) override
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
        // The message number is written in decimal, so message 257 becomes "Broadcast 257".
        Log().push_back("Broadcast " + std::to_string(message));
    }
    // The rest answer as with nothing to work on.
    ErrorCode StorePassword(const ClassID&, const WideString&, const WideString&) override { return kFailure; }
    ErrorCode StoreLogin(const ClassID&, const WideString&, const WideString&, const WideString&, int32) override
    {
        return kFailure;
    }
    bool16 HasSession(const ClassID&, const WideString&) override { return kFalse; }
    bool Login(RLRemoteServiceProgress&, const ClassID&, WideString&, const WideString&, bool16) override { return false; }
    bool Relogin(const ClassID&, const WideString&, const WideString&, RLRemoteServiceProgress&) override { return false; }
    bool EnsureSession(RLRemoteServiceProgress&, const ClassID&) override { return false; }
    bool Logout(const ClassID&, const WideString&) override { return false; }
    bool GetMetadata(VTRemoteAsset&, const URI&, RLRemoteServiceProgress*) override { return false; }
    ErrorCode ReportServiceError(ErrorCode code, const PMString&, const URI&, const RLRemoteServiceStatus&) override
    {
        // The caller's own error is handed back unchanged, so reporting it does not hide it.
        return code;
    }
    IVeltroRemoteService* QueryRemoteServiceForFile(const IDFile&, RLRemoteServiceProgress*, URI*) override
    {
        return nil;
    }

private:
    // GetRemoteServiceName returns a reference, so its answer needs an object that lives as long
    // as the probe.
    PMString fNoName;
};

inline void Install(Host::ObjectModel& model)
{
    // The model is given the address of each node. Being static, the nodes remain valid after
    // Install returns and are used again for the host of the next test.
    static const ImplementationRegistration nodes[] = {
        MakeImplementationRegistration<ProbeProcessor>(kProbeProcessorImpl),
        MakeImplementationRegistration<ProbeUtils>(kProbeUtilsImpl),
    };
    for (const ImplementationRegistration& node : nodes)
        model.RegisterImplementation(kProbePluginID, &node, nullptr);
    // Runs after the loop above, as the interface entries name the implementations by the IDs
    // registered there.
    model.AddInterfaces(kSessionBoss, kProbePluginID,
                        {{IID_IVELTROSTATEUPDATEPROCESSOR, kProbeProcessorImpl, kProbePluginID}}, nullptr);
    model.AddInterfaces(kUtilsBoss, kProbePluginID, {{IID_IVELTROUTILS, kProbeUtilsImpl, kProbePluginID}},
                        nullptr);
}
} // namespace Probes
