/*
 * Calls the responders of a signal in registry order and, when one fails, tells those that had
 * already succeeded. Each responder gets this object and reports through SetSignalResult, which
 * leaves its verdict in fResult.
 */
#include "notify/SignalMgrImpl.h"

#include <vector>

#include "CResponder.h"
#include "IResponder.h"
#include "InterfacePtr.h"

#include "HostRuntime.h"
#include "objects/Boss.h"
#include "services/ServiceRegistry.h"

namespace Host
{
ErrorCode SignalMgrImpl::SignalResponders(ServiceID signal, int32)
{
    fSignal = signal;
    fResult = kSuccess;
    Runtime* runtime = Runtime::Current();
    if (!runtime)
        return fResult;
    ServiceRegistry& services = runtime->Services();
    std::vector<InterfacePtr<IResponder>> responded;
    for (int32 i = 0, n = services.Count(signal); i < n; ++i)
    {
        InterfacePtr<IResponder> responder(services.Nth(signal, i), IID_IRESPONDER);
        if (!responder)
            continue;
        responder->Respond(this);
        if (fResult != kSuccess)
        {
            // Newest first, and without the failing responder, which is not in the list yet: if A
            // succeeds and B fails, only A gets SignalFailed and C is never called.
            for (auto it = responded.rbegin(); it != responded.rend(); ++it)
                (*it)->SignalFailed(this);
            break;
        }
        responded.push_back(responder);
    }
    return fResult;
}
} // namespace Host

void CResponder::Respond(ISignalMgr*) {}

void CResponder::SignalFailed(ISignalMgr*) {}
