/*
 * Declares the persistent link state of a story: two flags and a status value that are kept, and
 * one answer that is worked out on request.
 */
#pragma once
#include "CPMUnknown.h"
#include "IStoryLinkObject.h"

class IPMStream;

namespace Host
{
// Persistent.
class StoryLinkObjectImpl final : public CPMUnknown<IStoryLinkObject>
{
public:
    explicit StoryLinkObjectImpl(IPMUnknown* boss) : CPMUnknown<IStoryLinkObject>(boss) {}

    bool16 IsLocallyModified() const override { return fModified; }
    // Searches the database's links at each call, unlike the getters beside it, so avoid calling
    // it in tight loops.
    bool16 IsLinkedObject() const override;
    void SetLocallyModified(bool16 modified) override;
    void SetLinkStatus(bool16 status) override;
    bool16 GetLinkStatus() const override { return fLinkStatus; }
    void SetLinkStatusValue(int32 value) override;
    int32 GetLinkStatusValue() const override { return fLinkStatusValue; }
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    bool16 fModified = kFalse;
    bool16 fLinkStatus = kFalse;
    int32 fLinkStatusValue = 0;
};
} // namespace Host
