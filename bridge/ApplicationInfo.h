#pragma once
#include <string>

class UnicodeSavvyString;

namespace Rilo
{
// The host application's three identifying texts (its name, version and build, as the
// application object gives them), which every request names in "appinfo". The plug-in
// hands them over once it can read them; until then requests carry an empty "appinfo".
void SetApplicationInfo(const UnicodeSavvyString& name, const UnicodeSavvyString& version,
                        const UnicodeSavvyString& build);
} // namespace Rilo

namespace RiloInternal
{
struct HostApplicationInfo
{
    std::u16string name;
    std::u16string version;
    std::u16string build;
};
// What the plug-in handed over; empty texts before that.
HostApplicationInfo ReadHostApplicationInfo();
} // namespace RiloInternal
