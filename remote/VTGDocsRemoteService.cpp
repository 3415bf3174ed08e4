// The Google Docs service itself: its identity, its root asset, the application messages it
// counts and the back end's polling; its link URIs and its back-end calls have files of their own.
#include "remote/VTGDocsRemoteService.h"

#include "bridge/BackEndBridge.h"
#include "bridge/ScriptAgents.h"
#include "model/VeltroRegistrations.h"
#include "remote/LinkURI.h"
#include "remote/VTRemoteAsset.h"

namespace
{
// The application messages counted as the user switching back to the application: the
// resume message and 3597.
constexpr int32 kResumeAppMessage = 258;
constexpr int32 kSwitchBackAppMessage = 3597;
} // namespace

VTGDocsRemoteService::VTGDocsRemoteService(IPMUnknown* boss)
    : CPMUnknown<IVeltroRemoteService>(boss),
      fRootAsset(std::make_shared<VTRemoteAsset>("Google Docs", kVTGDocsScheme, "", "Google Drive"))
{
    fName.SetKey("1399GOOG");
}

VTGDocsRemoteService::~VTGDocsRemoteService() = default;

ClassID& VTGDocsRemoteService::GetServiceID(ClassID& out) const
{
    out = kVTGDocsRemoteServiceBoss;
    return out;
}

bool VTGDocsRemoteService::GetScriptAgentPath(IDFile& out, std::string_view action,
                                              RLRemoteServiceProgress* progress)
{
    return FetchScriptAgentPath(out, "gdocs", action, progress);
}

void VTGDocsRemoteService::PollRequests()
{
    PollRPCEvents();
}

void VTGDocsRemoteService::HandleAppMessage(const int32& message)
{
    if (message == kResumeAppMessage || message == kSwitchBackAppMessage)
        fSwitchOutCount.fetch_add(1, std::memory_order_relaxed);
}

VT_REGISTER_IMPLEMENTATION(VTGDocsRemoteService, kVTGDocsRemoteServiceImpl);
