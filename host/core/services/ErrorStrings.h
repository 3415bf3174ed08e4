#pragma once
#include "PMString.h"

namespace Host
{
// The error string of a code: from the error-string service that owns the code, else from the
// host's own table; empty when no one knows it.
class ErrorStrings
{
public:
    static PMString Lookup(ErrorCode code);
    // The host's own text of a host code; empty for others.
    static PMString HostText(ErrorCode code);
};
} // namespace Host
