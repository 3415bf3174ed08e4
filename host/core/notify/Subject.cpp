/*
 * Keeps the observers attached to a subject and broadcasts changes to them, at once or later.
 * Change calls the regular attachments directly; ModelChange does the same and then hands its data
 * to the runtime's lazy queue, which comes back through DeliverLazy for the other kinds. Both
 * broadcasts work on a copy of the matching attachments, because an observer may attach or detach
 * while it is called. Observers are held as plain pointers, so each must detach before it is
 * destroyed.
 */
#include "notify/Subject.h"

#include <algorithm>

#include "HostRuntime.h"
#include "IObserver.h"
#include "LazyNotificationData.h"
#include "commands/CommandEngine.h"
#include "notify/LazyNotifications.h"

namespace Host
{
Subject::~Subject()
{
    // The queue holds plain subject pointers, so the entries for this one must go before it does.
    if (Runtime* runtime = Runtime::Current())
        runtime->Lazy().ForgetSubject(this);
}

bool16 Subject::IsAttached(IObserver* observer, const PMIID& protocol, const PMIID& observerIID,
                           int32 kind) const
{
    return StillAttached(Attachment{observer, protocol, observerIID, kind}) ? kTrue : kFalse;
}

bool Subject::StillAttached(const Attachment& attachment) const
{
    return std::find(fAttachments.begin(), fAttachments.end(), attachment) != fAttachments.end();
}

// Null observers and exact duplicates are ignored, so a single Detach undoes repeated Attach
// calls.
void Subject::Attach(const Attachment& attachment)
{
    if (attachment.observer && !StillAttached(attachment))
        fAttachments.push_back(attachment);
}

void Subject::Detach(const Attachment& attachment)
{
    fAttachments.erase(std::remove(fAttachments.begin(), fAttachments.end(), attachment), fAttachments.end());
}

void Subject::AttachObserver(IObserver* observer, const PMIID& protocol, const PMIID& observerIID)
{
    Attach(Attachment{observer, protocol, observerIID, kRegularAttachment});
}

void Subject::DetachObserver(IObserver* observer, const PMIID& protocol, const PMIID& observerIID)
{
    Detach(Attachment{observer, protocol, observerIID, kRegularAttachment});
}

void Subject::AttachLazyObserver(int32 kind, IObserver* observer, const PMIID& protocol,
                                 const PMIID& observerIID)
{
    // An attachment asked for as regular is stored as kLazyAttachment; otherwise Change would call
    // it. DetachLazyObserver maps the kind the same way to find it, while IsAttached compares the
    // kind as given.
    Attach(Attachment{observer, protocol, observerIID, kind == kRegularAttachment ? kLazyAttachment : kind});
}

void Subject::DetachLazyObserver(int32 kind, IObserver* observer, const PMIID& protocol,
                                 const PMIID& observerIID)
{
    Detach(Attachment{observer, protocol, observerIID, kind == kRegularAttachment ? kLazyAttachment : kind});
}

void Subject::Change(ClassID change, const PMIID& protocol, void* changedBy)
{
    std::vector<Attachment> hearers;
    for (const Attachment& attachment : fAttachments)
        if (attachment.protocol == protocol && attachment.kind == kRegularAttachment)
            hearers.push_back(attachment);
    // StillAttached compares values without touching the observer, so one that an earlier hearer
    // detached and deleted is skipped.
    for (const Attachment& attachment : hearers)
        if (StillAttached(attachment) && attachment.observer->IsEnabled())
            attachment.observer->Update(change, this, protocol, changedBy);
}

// Takes over the data: the queue gets it, or it is deleted here when there is no runtime or no
// lazy observer of the protocol.
void Subject::ModelChange(ClassID change, const PMIID& protocol, void* changedBy, LazyNotificationData* data)
{
    Change(change, protocol, changedBy);
    if (!data)
        return;
    Runtime* runtime = Runtime::Current();
    // Must come before Queue, which may fold the data into a waiting entry and delete it.
    if (runtime)
        runtime->Commands().NoteLazyBroadcast(this, protocol, data);
    if (runtime && HasLazyObservers(protocol))
        runtime->Lazy().Queue(this, protocol, data);
    else
        delete data;
}

bool Subject::HasLazyObservers(const PMIID& protocol) const
{
    return std::any_of(fAttachments.begin(), fAttachments.end(),
                       [&](const Attachment& a)
                       { return a.protocol == protocol && a.kind != kRegularAttachment; });
}

void Subject::DeliverLazy(const PMIID& protocol, const LazyNotificationData* data)
{
    std::vector<Attachment> hearers;
    for (const Attachment& attachment : fAttachments)
        if (attachment.protocol == protocol && attachment.kind != kRegularAttachment)
            hearers.push_back(attachment);
    for (const Attachment& attachment : hearers)
        if (StillAttached(attachment) && attachment.observer->IsEnabled())
            attachment.observer->LazyUpdate(this, protocol, data);
}

// Counts attachments of every kind, so an observer attached both regularly and lazily counts
// twice.
int32 Subject::CountObservers(const PMIID& protocol) const
{
    return static_cast<int32>(std::count_if(fAttachments.begin(), fAttachments.end(),
                                            [&](const Attachment& a) { return a.protocol == protocol; }));
}
} // namespace Host
