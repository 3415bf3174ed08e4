#pragma once
#include "IDType.h"
#include "ImplementationRegistration.h"

class ISession;

// Base of a library's plug-in object, the one object its GetPlugIn returns.
//
// Decision on the slot numbering: the plug-in object is no IPMUnknown and counts its virtual
// methods from its own slot 0: Load is slot 0 and Unload slot 1 (the first two, which plug-ins
// override), the base's own operations follow, and GetPluginID is slot 5. The destructor comes
// last (one slot in these tables; two vtable entries under the Itanium ABI).
//
// The host, for each library: GetPlugIn, then RegisterImplementations with the session (which
// hands the library's node list to the object model through session interface 260), then, once
// every library is registered and every resource file read, Load; Unload at quit.
class HOST_API PlugIn
{
public:
    // The list head is the library's own; nodes are put at its front by static initialisers,
    // so it must be read when registering, not when the plug-in object is built.
    PlugIn(PluginID id, ImplementationRegistration* const* registrationList);

    // The base's load succeeds exactly when the implementations were registered.
    virtual bool16 Load(ISession* session);                                // 0
    virtual bool16 Unload();                                               // 1
    virtual bool16 RegisterImplementations(ISession* session);             // 2
    virtual const ImplementationRegistration* GetRegistrationList() const; // 3
    virtual bool16 IsRegistered() const;                                   // 4
    virtual PluginID GetPluginID() const;                                  // 5
    virtual ~PlugIn();                                                     // 6

    PlugIn(const PlugIn&) = delete;
    PlugIn& operator=(const PlugIn&) = delete;

private:
    PluginID fPluginID;
    ImplementationRegistration* const* fRegistrationList;
    bool16 fRegistered = kFalse;
};

// The one export of a plug-in library.
extern "C" typedef PlugIn* (*GetPlugInFunction)();
