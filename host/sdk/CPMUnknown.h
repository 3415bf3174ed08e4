#pragma once
#include "IPMUnknown.h"

namespace HostPersistence
{
// Marks the object's database changed before one of its persistent implementations changes.
// Inside a command the host keeps the implementation's data as it was, for undo and for the
// roll-back of a failed or aborted command. An invalid ID means the calling implementation.
HOST_API void PreDirty(const IPMUnknown* boss, const IPMUnknown* implementation, ImplementationID id,
                       bool16 allowModification);
} // namespace HostPersistence

// Base of every implementation: the interface's three IPMUnknown methods go to the boss the
// implementation sits on, so all interfaces of a boss share one reference count and each one
// reaches its siblings.
template <class Interface> class CPMUnknown : public Interface
{
public:
    explicit CPMUnknown(IPMUnknown* boss) : fBoss(boss) {}

    IPMUnknown* QueryInterface(PMIID interfaceID) const override
    {
        return fBoss ? fBoss->QueryInterface(interfaceID) : nil;
    }
    void AddRef() const override
    {
        if (fBoss)
            fBoss->AddRef();
    }
    void Release() const override
    {
        if (fBoss)
            fBoss->Release();
    }

protected:
    // The second argument is accepted for every call: the host always marks, also when the
    // value does not change.
    void PreDirty(ImplementationID implementation = kInvalidImpl, bool16 allowModification = kTrue)
    {
        HostPersistence::PreDirty(fBoss, this, implementation, allowModification);
    }
    IPMUnknown* GetBoss() const { return fBoss; }

    IPMUnknown* fBoss;
};
