/*
 * Keeps one process-wide copy of the three texts behind a mutex: they are replaced together under
 * one lock and read as a copy, so a reader never sees old and new mixed.
 */
#include "bridge/ApplicationInfo.h"

#include <mutex>

#include "UnicodeSavvyString.h"

namespace
{
std::mutex gInfoMutex;
RiloInternal::HostApplicationInfo gInfo;
} // namespace

namespace Rilo
{
void SetApplicationInfo(const UnicodeSavvyString& name, const UnicodeSavvyString& version,
                        const UnicodeSavvyString& build)
{
    std::lock_guard<std::mutex> lock(gInfoMutex);
    gInfo.name = name.Units();
    gInfo.version = version.Units();
    gInfo.build = build.Units();
}
} // namespace Rilo

namespace RiloInternal
{
HostApplicationInfo ReadHostApplicationInfo()
{
    std::lock_guard<std::mutex> lock(gInfoMutex);
    return gInfo;
}
} // namespace RiloInternal
