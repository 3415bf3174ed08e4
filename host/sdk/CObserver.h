/*
 * Keeps two settings for each observer, an enabled flag that starts as kTrue and an attach IID,
 * for subclasses that override the empty operations.
 */
#pragma once
#include "CPMUnknown.h"
#include "IObserver.h"

// Base of the plug-ins' observers. Its own operations do nothing; the destructor is slot 11.
class HOST_API CObserver : public CPMUnknown<IObserver>
{
public:
    CObserver(IPMUnknown* boss, const PMIID& observerIID = IID_IOBSERVER);

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol, void* changedBy) override;
    void AutoAttach() override;
    void AutoDetach() override;
    // Stores exactly kTrue or kFalse, so a nonzero argument such as 5 reads back from IsEnabled as
    // kTrue.
    void SetEnabled(bool16 enabled) override { fEnabled = enabled ? kTrue : kFalse; }
    bool16 IsEnabled() const override { return fEnabled; }
    void SetAttachIID(const PMIID& observerIID) override { fAttachIID = observerIID; }
    PMIID GetAttachIID() const override { return fAttachIID; }
    void LazyUpdate(ISubject* subject, const PMIID& protocol, const LazyNotificationData* data) override;
    virtual ~CObserver();

private:
    PMIID fAttachIID;
    bool16 fEnabled = kTrue;
};
