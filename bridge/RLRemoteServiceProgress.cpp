/*
 * The default progress object ignores states and never reports a cancel.
 */
#include "bridge/RLRemoteServiceProgress.h"

RLRemoteServiceProgress::~RLRemoteServiceProgress() = default;

void RLRemoteServiceProgress::SetState(uint32) {}

bool RLRemoteServiceProgress::IsCancelled()
{
    return false;
}
