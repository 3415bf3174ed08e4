#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "ISubject.h"

namespace Host
{
// The host's subject implementation (kSubjectImpl): attachments per (observer, protocol,
// observer interface ID, kind), broadcasts in attachment order. An observer that detaches
// during a broadcast is not called afterwards; one that attaches during it hears the next.
class Subject final : public CPMUnknown<ISubject>
{
public:
    explicit Subject(IPMUnknown* boss) : CPMUnknown<ISubject>(boss) {}
    ~Subject();

    bool16 IsAttached(IObserver* observer, const PMIID& protocol, const PMIID& observerIID,
                      int32 kind) const override;
    void Change(ClassID change, const PMIID& protocol, void* changedBy) override;
    void AttachLazyObserver(int32 kind, IObserver* observer, const PMIID& protocol,
                            const PMIID& observerIID) override;
    void AttachObserver(IObserver* observer, const PMIID& protocol, const PMIID& observerIID) override;
    void DetachLazyObserver(int32 kind, IObserver* observer, const PMIID& protocol,
                            const PMIID& observerIID) override;
    void DetachObserver(IObserver* observer, const PMIID& protocol, const PMIID& observerIID) override;
    void ModelChange(ClassID change, const PMIID& protocol, void* changedBy,
                     LazyNotificationData* data) override;
    int32 CountObservers(const PMIID& protocol) const override;

    // Called by the lazy queue.
    void DeliverLazy(const PMIID& protocol, const LazyNotificationData* data);
    bool HasLazyObservers(const PMIID& protocol) const;

private:
    struct Attachment
    {
        IObserver* observer;
        PMIID protocol;
        PMIID observerIID;
        int32 kind;
        bool operator==(const Attachment& other) const
        {
            return observer == other.observer && protocol == other.protocol &&
                   observerIID == other.observerIID && kind == other.kind;
        }
    };
    void Attach(const Attachment& attachment);
    void Detach(const Attachment& attachment);
    bool StillAttached(const Attachment& attachment) const;

    std::vector<Attachment> fAttachments;
};
} // namespace Host
