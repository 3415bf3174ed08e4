/*
 * Holds the name, the open state and the reference count of one sequence, while its changes live
 * in the engine's frame. The count starts at one for the caller, and the last Release deletes the
 * object.
 */
#pragma once
#include <atomic>

#include "ICommandSequence.h"

namespace Host
{
// A sequence object handed to the caller of BeginCommandSequence; ended by the command engine.
class CommandSequence final : public IAbortableCmdSeq
{
public:
    explicit CommandSequence(bool abortable) : fAbortable(abortable) {}

    IPMUnknown* QueryInterface(PMIID interfaceID) const override;
    void AddRef() const override { fRefCount.fetch_add(1); }
    void Release() const override
    {
        if (fRefCount.fetch_sub(1) == 1)
            delete this;
    }

    void SetName(const PMString& name) override { fName = name; }
    PMString GetName() const override { return fName; }
    bool16 IsAbortable() const override { return fAbortable ? kTrue : kFalse; }
    bool16 IsOpen() const override { return fOpen ? kTrue : kFalse; }
    // Called when the frame ends, which can happen while the caller still holds the object.
    void MarkEnded() { fOpen = false; }

private:
    // Private, so the object can be neither placed on the stack nor deleted except through
    // Release.
    ~CommandSequence() = default;

    const bool fAbortable;
    bool fOpen = true;
    PMString fName;
    mutable std::atomic<int32> fRefCount{1};
};
} // namespace Host
