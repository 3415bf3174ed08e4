#pragma once
#include "HostTypes.h"
#include "PMString.h"

// The global error: one pending error code with an optional message, per host thread. While
// one is pending the command processor runs no command; whoever set it shows or clears it. An
// error still pending when an idle pass begins is cleared: it does not outlive its event.
namespace ErrorUtils
{
HOST_API void PMSetGlobalErrorCode(ErrorCode code, const PMString* message = nil);
HOST_API ErrorCode PMGetGlobalErrorCode();
// The message given with the code; without one, the code's error string (see PMGetErrorString);
// empty when no error is pending.
HOST_API PMString PMGetGlobalErrorString();
HOST_API void PMClearGlobalError();
// The error string of a code: the owning plug-in's error-string service answers codes of its
// prefix; the host answers its own codes. The result is a string key, translatable; empty when
// no one knows the code.
HOST_API PMString PMGetErrorString(ErrorCode code);
} // namespace ErrorUtils
