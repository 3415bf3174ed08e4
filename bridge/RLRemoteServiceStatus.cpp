/*
 * Resets and judges a call's status; a status with nothing recorded counts as success, just like
 * code 0.
 */
#include "bridge/RLRemoteServiceStatus.h"

RLRemoteServiceStatus::~RLRemoteServiceStatus() = default;

void ResetStatus(RLRemoteServiceStatus& status)
{
    status.code = kRemoteServiceNoStatus;
    status.message.Clear();
}

bool IsStatusSuccess(const RLRemoteServiceStatus& status)
{
    return status.code == kRemoteServiceNoStatus || status.code == 0;
}
