/*
 * Declares a one-flag workspace setting that is read directly, changed through a setter that marks
 * it dirty first, and streamed by ReadWrite.
 */
#pragma once
#include "CPMUnknown.h"
#include "IFrameThreadsSetting.h"

class IPMStream;

namespace Host
{
// kFrameThreadsSettingImpl. Persistent: saved with its workspace.
class FrameThreadsSettingImpl final : public CPMUnknown<IFrameThreadsSetting>
{
public:
    explicit FrameThreadsSettingImpl(IPMUnknown* boss) : CPMUnknown<IFrameThreadsSetting>(boss) {}

    bool16 GetFrameThreadsShown() const override { return fShown; }
    void SetFrameThreadsShown(bool16 shown) override;
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    // Threads count as hidden until set or read.
    bool16 fShown = kFalse;
};
} // namespace Host
