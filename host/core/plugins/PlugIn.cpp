/*
 * Base behaviour of a plug-in: it hands its registration list to the session's registration
 * interface and remembers that this happened. Load answers with that memory, so
 * RegisterImplementations has to succeed first.
 */
#include "PlugIn.h"

#include "IObjectModelRegistration.h"
#include "ISession.h"
#include "InterfacePtr.h"

PlugIn::PlugIn(PluginID id, ImplementationRegistration* const* registrationList)
    : fPluginID(id), fRegistrationList(registrationList)
{
}

PlugIn::~PlugIn() = default;

bool16 PlugIn::Load(ISession*)
{
    return fRegistered;
}

bool16 PlugIn::Unload()
{
    return kTrue;
}

bool16 PlugIn::RegisterImplementations(ISession* session)
{
    InterfacePtr<IObjectModelRegistration> registration(session, IID_IOBJECTMODELREGISTRATION);
    if (!registration)
        return kFalse;
    registration->RegisterImplementations(fPluginID, GetRegistrationList());
    fRegistered = kTrue;
    return kTrue;
}

// The constructor keeps a pointer to the list pointer and it is followed here on each call, so a
// list set after construction is still seen.
const ImplementationRegistration* PlugIn::GetRegistrationList() const
{
    return fRegistrationList ? *fRegistrationList : nil;
}

bool16 PlugIn::IsRegistered() const
{
    return fRegistered;
}

PluginID PlugIn::GetPluginID() const
{
    return fPluginID;
}
