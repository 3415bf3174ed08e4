/*
 * Keeps one pending error per thread: a code and, optionally, the caller's own message. Setting,
 * reading and clearing go through the same thread-local record, and the text read back is the
 * caller's message if one was given, else the string looked up for the code.
 */
#include "ErrorUtils.h"

#include "services/ErrorStrings.h"

namespace
{
struct PendingError
{
    ErrorCode code = kSuccess;
    PMString message;
    bool hasMessage = false;
};

PendingError& Pending()
{
    thread_local PendingError pending;
    return pending;
}
} // namespace

namespace ErrorUtils
{
void PMSetGlobalErrorCode(ErrorCode code, const PMString* message)
{
    PendingError& pending = Pending();
    pending.code = code;
    // A message that comes with kSuccess is dropped, so clearing leaves no old text behind.
    pending.hasMessage = message != nil && code != kSuccess;
    pending.message = pending.hasMessage ? *message : PMString();
}

ErrorCode PMGetGlobalErrorCode()
{
    return Pending().code;
}

PMString PMGetGlobalErrorString()
{
    const PendingError& pending = Pending();
    if (pending.code == kSuccess)
        return PMString();
    if (pending.hasMessage)
        return pending.message;
    return PMGetErrorString(pending.code);
}

void PMClearGlobalError()
{
    PMSetGlobalErrorCode(kSuccess, nil);
}

PMString PMGetErrorString(ErrorCode code)
{
    return Host::ErrorStrings::Lookup(code);
}
} // namespace ErrorUtils
