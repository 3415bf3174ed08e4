/*
 * Holds lazy broadcasts until they are delivered, one entry for each subject and protocol. Queue
 * owns the data from the moment of the call and stores it, folds it into a waiting entry or
 * deletes it. DeliverAll empties the queue in rounds and deletes each entry's data once its
 * subject has passed it on.
 */
#include "notify/LazyNotifications.h"

#include "LazyNotificationData.h"
#include "notify/Subject.h"

namespace Host
{
LazyNotifications::~LazyNotifications()
{
    for (const Pending& pending : fPending)
        delete pending.data;
}

void LazyNotifications::Queue(Subject* subject, const PMIID& protocol, LazyNotificationData* data)
{
    if (!subject || !data)
    {
        delete data;
        return;
    }
    for (Pending& pending : fPending)
        if (pending.subject == subject && pending.protocol == protocol)
        {
            pending.data->Combine(data);
            delete data;
            return;
        }
    fPending.push_back(Pending{subject, protocol, data});
}

void LazyNotifications::DeliverAll()
{
    // A nested call returns at once; what was queued meanwhile is left to the outer call's next
    // round.
    if (fDelivering)
        return;
    fDelivering = true;
    // Observers may broadcast lazily again; those are delivered in a later round.
    for (int round = 0; round < 16 && !fPending.empty(); ++round)
    {
        std::vector<Pending> batch;
        // Swapping leaves fPending free to take broadcasts queued during this round. What remains
        // after 16 rounds waits for the next call, so observers that keep answering each other
        // cannot loop forever.
        batch.swap(fPending);
        for (Pending& pending : batch)
        {
            if (pending.subject && !pending.data->IsEmpty())
                pending.subject->DeliverLazy(pending.protocol, pending.data);
            delete pending.data;
            pending.data = nullptr;
        }
    }
    fDelivering = false;
}

void LazyNotifications::ForgetSubject(const Subject* subject)
{
    for (auto it = fPending.begin(); it != fPending.end();)
    {
        if (it->subject == subject)
        {
            delete it->data;
            it = fPending.erase(it);
        }
        else
            ++it;
    }
}
} // namespace Host
