/*
 * Keeps the signal being sent and its result, which SignalResponders resets to success at the
 * start and responders can read or set while it runs.
 */
#pragma once
#include "CPMUnknown.h"
#include "ISignalMgr.h"

namespace Host
{
class SignalMgrImpl final : public CPMUnknown<ISignalMgr>
{
public:
    explicit SignalMgrImpl(IPMUnknown* boss) : CPMUnknown<ISignalMgr>(boss) {}

    ErrorCode SignalResponders(ServiceID signal, int32 flags) override;
    void SetSignalResult(ErrorCode result) override { fResult = result; }
    ServiceID GetSignal() const override { return fSignal; }
    ErrorCode GetSignalResult() const override { return fResult; }

private:
    ServiceID fSignal;
    ErrorCode fResult = kSuccess;
};
} // namespace Host
