#pragma once
#include "HostTypes.h"
#include "PMString.h"

// Status codes of a back-end call.
constexpr int32 kRemoteServiceNoStatus = -1;        // nothing recorded yet
constexpr int32 kRemoteServiceCancelledError = 2;   // the user cancelled at the progress bar
constexpr int32 kRPCPacketGenerationError = 27;     // the request could not be built
constexpr int32 kBackEndStartError = -1000;         // the back end is not running
constexpr int32 kBackEndRequestFailedError = -1001; // the back end's entry function failed

// The outcome of one back-end call: a code and its text.
class RLRemoteServiceStatus
{
public:
    RLRemoteServiceStatus() = default;
    virtual ~RLRemoteServiceStatus();

    int32 code = kRemoteServiceNoStatus;
    PMString message;
};

// Back to nothing recorded, for the next call.
void ResetStatus(RLRemoteServiceStatus& status);
// Nothing recorded, or success.
bool IsStatusSuccess(const RLRemoteServiceStatus& status);
