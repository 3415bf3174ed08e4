/*
 * Supplies the do-nothing defaults of observers, responders to lazy updates and lazy notification
 * data, so a subclass overrides only what it needs.
 */
#include "CObserver.h"

#include "LazyNotificationData.h"

CObserver::CObserver(IPMUnknown* boss, const PMIID& observerIID)
    : CPMUnknown<IObserver>(boss), fAttachIID(observerIID)
{
}

CObserver::~CObserver() = default;

void CObserver::Update(const ClassID&, ISubject*, const PMIID&, void*) {}

void CObserver::AutoAttach() {}

void CObserver::AutoDetach() {}

void CObserver::LazyUpdate(ISubject*, const PMIID&, const LazyNotificationData*) {}

void LazyNotificationData::Combine(const LazyNotificationData*) {}

void LazyNotificationData::Clear() {}

// LazyNotifications::DeliverAll skips data that reports empty, so this default lets a broadcast
// through unless a subclass says otherwise.
bool16 LazyNotificationData::IsEmpty() const
{
    return kFalse;
}

LazyNotificationData::~LazyNotificationData() = default;

void LazyNotificationData::Describe() const {}
