#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class IObserver;
class LazyNotificationData;

// The subject of an object: observers attach to it for a protocol under their observer
// interface ID and hear its broadcasts synchronously; lazy observers hear lazy broadcasts
// later, at the end of the outermost command or sequence, or at the next idle pass when none
// is running.
//
// Decision on the slots (two call sites disagree): the layout is attach 6, detach 8, lazy
// attach 5 and lazy detach 7, the lazy ones with the attachment kind 1 as first argument. A
// caller that attaches lazily through slot 7 and detaches through slot 5 must be written
// against this layout (slot 5 to attach, slot 7 to detach).
// Attaching the same (observer, protocol, interface ID) twice keeps one attachment.
class ISubject : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ISUBJECT;

    enum AttachmentKind : int32
    {
        kRegularAttachment = 0,
        kLazyAttachment = 1,
    };

    virtual bool16 IsAttached(IObserver* observer, const PMIID& protocol, const PMIID& observerIID,
                              int32 kind = kRegularAttachment) const = 0; // 3
    // The three-argument broadcast.
    virtual void Change(ClassID change, const PMIID& protocol, void* changedBy = nil) = 0; // 4
    virtual void AttachLazyObserver(int32 kind, IObserver* observer, const PMIID& protocol,
                                    const PMIID& observerIID) = 0; // 5
    virtual void AttachObserver(IObserver* observer, const PMIID& protocol,
                                const PMIID& observerIID) = 0; // 6
    virtual void DetachLazyObserver(int32 kind, IObserver* observer, const PMIID& protocol,
                                    const PMIID& observerIID) = 0; // 7
    virtual void DetachObserver(IObserver* observer, const PMIID& protocol,
                                const PMIID& observerIID) = 0; // 8
    // The four-argument broadcast: as Change for the regular observers; with data, the data is
    // also queued for the lazy observers of the protocol (the host owns it from here on).
    virtual void ModelChange(ClassID change, const PMIID& protocol, void* changedBy,
                             LazyNotificationData* data) = 0;      // 9
    virtual int32 CountObservers(const PMIID& protocol) const = 0; // 10
};
