/*
 * Presents the runtime's identity settings as an application interface, holding no fields of its
 * own, so separate instances give the same answers.
 */
#pragma once
#include "CPMUnknown.h"
#include "IApplication.h"

namespace Host
{
// The application's identity comes from the runtime's options.
class ApplicationImpl final : public CPMUnknown<IApplication>
{
public:
    explicit ApplicationImpl(IPMUnknown* boss) : CPMUnknown<IApplication>(boss) {}

    int32 GetMajorVersion() const override;
    int32 GetMinorVersion() const override;
    // Unlike the other getters, this reports a state of the running host.
    bool16 IsSuspended() const override;
    int16 GetFeatureLevel() const override;
    PMString GetVersionText() const override;
    PMString GetBuildText() const override;
    PMString GetApplicationName() const override;
};
} // namespace Host
