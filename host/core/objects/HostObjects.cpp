/*
 * Implements the free functions and the object model facade through which callers reach bosses,
 * databases and services. Most of them find the current Runtime or the owning boss and forward the
 * question, answering nil, false or an invalid ID when there is none. The facade looks the runtime
 * up whenever it needs it, so one static instance serves whichever runtime is current. An
 * interface obtained through a boss's QueryInterface comes with a reference that the caller must
 * release.
 */
#include "CPMUnknown.h"
#include "IDataBase.h"
#include "IK2ServiceRegistry.h"
#include "IObjectModel.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

#include "HostRuntime.h"
#include "commands/CommandEngine.h"
#include "database/Database.h"
#include "objects/Boss.h"
#include "objects/ObjectModel.h"
#include "objects/ObjectModelFacade.h"
#include "services/ServiceRegistry.h"

const UIDRef UIDRef::gNull;
const UIDRef kInvalidUIDRef;

bool UIDRef::ExistsInDB() const
{
    // The order matters: the pointer may name a closed database, so IsOpen is asked before
    // anything is called on it.
    return !IsNull() && Host::Database::IsOpen(fDataBase) && fDataBase->IsValidUID(fUID);
}

namespace HostPersistence
{
// Marks the object's database modified and notes the changed instance with the command engine.
// Objects outside an open database are ignored.
void PreDirty(const IPMUnknown* boss, const IPMUnknown* implementation, ImplementationID id, bool16)
{
    Host::Boss* owner = Host::Boss::FromInterface(boss);
    if (!owner)
        return;
    Host::Database* database = owner->GetDataBase();
    if (!database || !Host::Database::IsOpen(database))
        return;
    database->MarkModified();
    // Null while the implementation is still being constructed, since Materialize lists it only
    // afterwards; the database is then marked, but no data change is noted.
    const Host::Boss::Instance* instance = owner->FindInstance(id, implementation);
    Host::Runtime* runtime = Host::Runtime::Current();
    if (instance && runtime)
        runtime->Commands().NoteDataChange(database, owner, *instance);
}
} // namespace HostPersistence

namespace HostObjects
{
IPMUnknown* InstantiateInterface(IDataBase* database, UID uid, PMIID interfaceID)
{
    if (!Host::Database::IsOpen(database))
        return nil;
    return database->Instantiate(uid, interfaceID);
}
} // namespace HostObjects

IDataBase* GetDataBase(const IPMUnknown* object)
{
    const Host::Boss* boss = Host::Boss::FromInterface(object);
    return boss ? boss->GetDataBase() : nil;
}

// A boss keeps its number after DetachFromDataBase, so the database is tested too: a UID means
// nothing without one.
UID GetUID(const IPMUnknown* object)
{
    const Host::Boss* boss = Host::Boss::FromInterface(object);
    return boss && boss->GetDataBase() ? boss->GetUID() : kInvalidUID;
}

UIDRef GetUIDRef(const IPMUnknown* object)
{
    const Host::Boss* boss = Host::Boss::FromInterface(object);
    return boss && boss->GetDataBase() ? UIDRef(boss->GetDataBase(), boss->GetUID()) : UIDRef();
}

ClassID GetClass(const IPMUnknown* object)
{
    const Host::Boss* boss = Host::Boss::FromInterface(object);
    return boss ? boss->GetClass() : kInvalidClass;
}

namespace Host
{
// Counts no reference, as GetObjectModelInstance hands out one static object.
IPMUnknown* ObjectModelFacade::QueryInterface(PMIID interfaceID) const
{
    return interfaceID == IID_IOBJECTMODEL ? const_cast<ObjectModelFacade*>(this) : nullptr;
}

IPMUnknown* ObjectModelFacade::CreateObject(ClassID objectClass, PMIID interfaceID)
{
    Runtime* runtime = Runtime::Current();
    if (!runtime || !runtime->Objects().FindClass(objectClass))
        return nullptr;
    // The boss starts with a count of zero, and the query below gives the caller the first
    // reference. If the class lacks the interface nobody holds one, so no Release would come to
    // end the boss and Destroy has to.
    Boss* boss = new Boss(runtime->Objects(), objectClass, nullptr, kInvalidUID);
    IPMUnknown* object = boss->QueryInterface(interfaceID);
    if (!object)
        boss->Destroy();
    return object;
}

IPMUnknown* ObjectModelFacade::CreateObjectInDataBase(IDataBase* database, ClassID objectClass,
                                                      PMIID interfaceID)
{
    if (!Database::IsOpen(database))
        return nullptr;
    const UID uid = database->NewUID(objectClass);
    return uid.IsValid() ? database->Instantiate(uid, interfaceID) : nullptr;
}

bool16 ObjectModelFacade::IsClassDefined(ClassID objectClass) const
{
    Runtime* runtime = Runtime::Current();
    return runtime && runtime->Objects().FindClass(objectClass) ? kTrue : kFalse;
}

bool16 ObjectModelFacade::ClassHasInterface(ClassID objectClass, PMIID interfaceID) const
{
    // Tells only that the class resolves the interface to an ID; whether an implementation is
    // registered under that ID is for IsImplementationRegistered to answer.
    return GetImplementationID(objectClass, interfaceID).IsValid() ? kTrue : kFalse;
}

ImplementationID ObjectModelFacade::GetImplementationID(ClassID objectClass, PMIID interfaceID) const
{
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->Objects().ResolveImplementation(objectClass, interfaceID) : kInvalidImpl;
}

bool16 ObjectModelFacade::IsImplementationRegistered(ImplementationID implementation) const
{
    Runtime* runtime = Runtime::Current();
    return runtime && runtime->Objects().FindImplementation(implementation) ? kTrue : kFalse;
}

bool16 ObjectModelFacade::IsPersistentImplementation(ImplementationID implementation) const
{
    Runtime* runtime = Runtime::Current();
    const RegisteredImplementation* registered =
        runtime ? runtime->Objects().FindImplementation(implementation) : nullptr;
    // Persistent means having a readWrite function, the same test that Boss::CaptureSegments
    // applies.
    return registered && registered->node->readWrite ? kTrue : kFalse;
}
} // namespace Host

IObjectModel* GetObjectModelInstance()
{
    static Host::ObjectModelFacade facade;
    // Nil when no runtime is current, so callers must test the result, as CreateObject does.
    return Host::Runtime::Current() ? &facade : nil;
}

IPMUnknown* CreateObject(ClassID objectClass, PMIID interfaceID)
{
    IObjectModel* model = GetObjectModelInstance();
    return model ? model->CreateObject(objectClass, interfaceID) : nil;
}

IPMUnknown* UtilsBoss::QueryUtils(PMIID interfaceID)
{
    Host::Runtime* runtime = Host::Runtime::Current();
    return runtime && runtime->UtilsObject() ? runtime->UtilsObject()->QueryInterface(interfaceID) : nil;
}

IPMUnknown* QueryServiceProvider(ServiceID service, ClassID providerClass, PMIID interfaceID)
{
    Host::Runtime* runtime = Host::Runtime::Current();
    Host::Boss* provider = runtime ? runtime->Services().Find(service, providerClass) : nullptr;
    // The caller gets the reference taken by this query; the provider returned by Find is not
    // released here.
    return provider ? provider->QueryInterface(interfaceID) : nil;
}
