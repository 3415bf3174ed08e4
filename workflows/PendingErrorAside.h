#pragma once
#include "ErrorUtils.h"
#include "PMString.h"

// Runs a restoring step while the host's pending global error is set aside: a pending error
// stops every command, so the step's commands could not run otherwise. The error is put back
// as it was afterwards, with its own message when it had one; the step's own result is dropped.
template <typename Step> void WithPendingErrorSetAside(Step&& step)
{
    const ErrorCode pending = ErrorUtils::PMGetGlobalErrorCode();
    const PMString message = ErrorUtils::PMGetGlobalErrorString();
    const bool ownMessage = pending != kSuccess && !(message == ErrorUtils::PMGetErrorString(pending));
    ErrorUtils::PMClearGlobalError();
    step();
    ErrorUtils::PMSetGlobalErrorCode(pending, ownMessage ? &message : nil);
}
