/*
 * Answers questions about the application from the current Runtime on every call, so nothing is
 * cached here. A runtime must exist before any of these methods is called, since each uses the
 * pointer directly. The suspended state comes from the runtime itself, not its options.
 */
#include "session/ApplicationImpl.h"

#include "HostRuntime.h"

namespace Host
{
int32 ApplicationImpl::GetMajorVersion() const
{
    return Runtime::Current()->Options().majorVersion;
}

int32 ApplicationImpl::GetMinorVersion() const
{
    return Runtime::Current()->Options().minorVersion;
}

bool16 ApplicationImpl::IsSuspended() const
{
    return Runtime::Current()->IsApplicationSuspended() ? kTrue : kFalse;
}

int16 ApplicationImpl::GetFeatureLevel() const
{
    return Runtime::Current()->Options().featureLevel;
}

PMString ApplicationImpl::GetVersionText() const
{
    return Runtime::Current()->Options().versionText;
}

PMString ApplicationImpl::GetBuildText() const
{
    return Runtime::Current()->Options().buildText;
}

PMString ApplicationImpl::GetApplicationName() const
{
    return Runtime::Current()->Options().applicationName;
}
} // namespace Host
