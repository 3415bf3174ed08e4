#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"

class ISubject;
class LazyNotificationData;

// An observer of subjects. The same interface serves under several IDs (the generic 282 and
// each plug-in observer's own ID), so a boss can carry more than one observer.
class IObserver : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IOBSERVER;

    virtual void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                        void* changedBy) = 0; // 3
    virtual void AutoAttach() = 0;            // 4
    virtual void AutoDetach() = 0;            // 5
    // A disabled observer is skipped by broadcasts.
    virtual void SetEnabled(bool16 enabled) = 0;             // 6
    virtual bool16 IsEnabled() const = 0;                    // 7
    virtual void SetAttachIID(const PMIID& observerIID) = 0; // 8
    // The interface ID the observer attaches under.
    virtual PMIID GetAttachIID() const = 0; // 9
    virtual void LazyUpdate(ISubject* subject, const PMIID& protocol,
                            const LazyNotificationData* data) = 0; // 10
};
