#pragma once
#include <vector>

#include "IDType.h"

class LazyNotificationData;

namespace Host
{
class Subject;

// Lazy broadcasts waiting for delivery. Broadcasts of one protocol on one subject before
// delivery are folded into the first one's data (LazyNotificationData::Combine); delivery runs
// at the end of the outermost command or sequence, and at each idle pass.
class LazyNotifications
{
public:
    LazyNotifications() = default;
    ~LazyNotifications();
    LazyNotifications(const LazyNotifications&) = delete;
    LazyNotifications& operator=(const LazyNotifications&) = delete;

    // Takes over the data.
    void Queue(Subject* subject, const PMIID& protocol, LazyNotificationData* data);
    void DeliverAll();
    void ForgetSubject(const Subject* subject);
    int32 CountPending() const { return static_cast<int32>(fPending.size()); }

private:
    struct Pending
    {
        Subject* subject;
        PMIID protocol;
        LazyNotificationData* data;
    };
    std::vector<Pending> fPending;
    bool fDelivering = false;
};
} // namespace Host
