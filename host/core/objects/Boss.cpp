/*
 * Builds an object out of its class's implementations and manages their shared lifetime and
 * persistent bytes. QueryInterface goes through Materialize, which makes an implementation on
 * first request and keeps it in fInstances until Destroy. CaptureSegments and RestoreSegments move
 * persistent data out and in, with fForeignSegments holding bytes that have no instance to read
 * them. A set of live bosses, guarded by a mutex, lets a boss pointer be checked without
 * dereferencing it.
 */
#include "objects/Boss.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "IPMStream.h"
#include "database/Database.h"
#include "objects/ObjectModel.h"
#include "streams/MemoryStream.h"

namespace Host
{
namespace
{
std::mutex gLiveMutex;
std::unordered_set<const Boss*>& LiveBosses()
{
    static std::unordered_set<const Boss*> live;
    return live;
}
} // namespace

Boss::Boss(const ObjectModel& model, ClassID objectClass, Database* database, UID uid)
    : fModel(model), fClass(objectClass), fDataBase(database), fUID(uid)
{
    std::lock_guard<std::mutex> lock(gLiveMutex);
    LiveBosses().insert(this);
}

Boss::~Boss()
{
    std::lock_guard<std::mutex> lock(gLiveMutex);
    LiveBosses().erase(this);
}

bool Boss::IsLive(const Boss* boss)
{
    std::lock_guard<std::mutex> lock(gLiveMutex);
    return LiveBosses().count(boss) != 0;
}

int32 Boss::CountLive()
{
    std::lock_guard<std::mutex> lock(gLiveMutex);
    return static_cast<int32>(LiveBosses().size());
}

Boss* Boss::FromInterface(const IPMUnknown* object)
{
    if (!object)
        return nullptr;
    IPMUnknown* owner = object->QueryInterface(IID_IOWNER);
    if (!owner)
        return nullptr;
    // The cast is only a guess until IsLive finds the address in the set, since another kind of
    // object may answer IID_IOWNER too.
    Boss* boss = static_cast<Boss*>(owner);
    if (!IsLive(boss))
    {
        owner->Release();
        return nullptr;
    }
    // Gives back the reference that QueryInterface took: the result is borrowed, and the caller
    // must keep the object alive by other means.
    boss->Release();
    return boss;
}

const Boss::Instance* Boss::FindInstance(ImplementationID id, const IPMUnknown* object) const
{
    for (const Instance& instance : fInstances)
    {
        if (id.IsValid() ? instance.implementation == id : instance.object == object)
            return &instance;
    }
    return nullptr;
}

const Boss::Instance* Boss::Materialize(PMIID interfaceID) const
{
    for (const Instance& instance : fInstances)
        if (instance.interfaceID == interfaceID)
            return &instance;
    // While the boss is dying, instances not yet destroyed are still found above, but no new one
    // is made.
    if (fDying)
        return nullptr;
    const ImplementationID implementation = fModel.ResolveImplementation(fClass, interfaceID);
    const RegisteredImplementation* registered = fModel.FindImplementation(implementation);
    if (!registered)
        return nullptr;
    IPMUnknown* object = registered->node->create(const_cast<Boss*>(this));
    if (!object)
        return nullptr;
    // The constructor may have asked for the same interface (through a sibling).
    for (const Instance& instance : fInstances)
        if (instance.interfaceID == interfaceID)
        {
            // The first object wins, so that repeated queries for an interface give the same
            // pointer.
            registered->node->destroy(object);
            return &instance;
        }
    // Stored before its bytes are read, so that a query for the same interface from inside
    // readWrite finds it instead of making another.
    fInstances.push_back(Instance{interfaceID, implementation, registered->node, object});
    const Instance* made = &fInstances.back();
    auto kept = const_cast<Boss*>(this)->fForeignSegments.find(implementation);
    if (kept != fForeignSegments.end() && made->node->readWrite)
    {
        // Taken out of the map first: from here on the instance holds this data, and
        // CaptureSegments must not write it twice.
        std::vector<uint8> bytes = std::move(kept->second);
        const_cast<Boss*>(this)->fForeignSegments.erase(kept);
        ReadInstance(*made, bytes);
        made = FindInstance(implementation, nullptr);
    }
    return made;
}

void Boss::MaterializePersistent() const
{
    for (const InterfaceBinding& binding : fModel.AllInterfaces(fClass))
    {
        const RegisteredImplementation* registered = fModel.FindImplementation(binding.implementation);
        if (registered && registered->node->readWrite)
            Materialize(binding.interfaceID);
    }
}

IPMUnknown* Boss::QueryInterface(PMIID interfaceID) const
{
    if (interfaceID == IID_IOWNER)
    {
        AddRef();
        return const_cast<Boss*>(this);
    }
    const Instance* instance = Materialize(interfaceID);
    if (!instance)
        return nullptr;
    AddRef();
    return instance->object;
}

void Boss::AddRef() const
{
    fRefCount.fetch_add(1);
}

void Boss::Release() const
{
    // At zero an object outside databases ends, while one in a database stays until
    // DetachFromDataBase. A count that falls below zero is set back to 0 and ends nothing; neither
    // do releases made while Destroy runs.
    const int32 left = fRefCount.fetch_sub(1) - 1;
    if (left > 0 || fDying)
        return;
    if (left < 0)
    {
        fRefCount.store(0);
        return;
    }
    if (!fDataBase)
        Destroy();
}

void Boss::Destroy() const
{
    if (fDying)
        return;
    fDying = true;
    while (!fInstances.empty())
    {
        // Newest first, and off the list before its destroy call, so that a lookup made from a
        // destructor cannot return the object being destroyed.
        Instance last = fInstances.back();
        fInstances.pop_back();
        last.node->destroy(last.object);
    }
    delete this;
}

void Boss::DetachFromDataBase()
{
    // With the database cleared, the last Release will end the object. At a count of zero no
    // Release is to come, so it ends here.
    fDataBase = nullptr;
    if (fRefCount.load() <= 0)
        Destroy();
}

bool Boss::WriteInstance(const Instance& instance, std::vector<uint8>& bytes) const
{
    if (!instance.node->readWrite)
        return false;
    bytes.clear();
    MemoryStream stream(&bytes);
    // The same readWrite function serves both directions; the stream it is given decides whether
    // it writes or reads.
    instance.node->readWrite(instance.object, &stream, instance.implementation);
    return true;
}

void Boss::ReadInstance(const Instance& instance, const std::vector<uint8>& bytes) const
{
    if (!instance.node->readWrite)
        return;
    MemoryStream stream(bytes.data(), bytes.size());
    instance.node->readWrite(instance.object, &stream, instance.implementation);
}

std::vector<Boss::Segment> Boss::CaptureSegments() const
{
    std::vector<Segment> segments;
    for (const InterfaceBinding& binding : fModel.AllInterfaces(fClass))
    {
        const RegisteredImplementation* registered = fModel.FindImplementation(binding.implementation);
        if (!registered || !registered->node->readWrite)
            continue;
        // Making the instance here can use up kept bytes, which is why the kept segments are added
        // after this loop.
        const Instance* instance = Materialize(binding.interfaceID);
        if (!instance)
            continue;
        Segment segment{instance->implementation, {}};
        WriteInstance(*instance, segment.bytes);
        segments.push_back(std::move(segment));
    }
    for (const auto& [implementation, bytes] : fForeignSegments)
        segments.push_back(Segment{implementation, bytes});
    return segments;
}

void Boss::RestoreSegments(const std::vector<Segment>& segments)
{
    const std::vector<InterfaceBinding> bindings = fModel.AllInterfaces(fClass);
    for (const Segment& segment : segments)
    {
        const auto binding = std::find_if(bindings.begin(), bindings.end(),
                                          [&](const InterfaceBinding& b)
                                          { return b.implementation == segment.implementation; });
        const RegisteredImplementation* registered =
            binding == bindings.end() ? nullptr : fModel.FindImplementation(segment.implementation);
        if (!registered || !registered->node->readWrite)
        {
            fForeignSegments[segment.implementation] = segment.bytes;
            continue;
        }
        if (const Instance* existing = FindInstance(segment.implementation, nullptr))
        {
            // The implementation may exist already, for instance because reading an earlier
            // segment asked for it; its values are then overwritten in place.
            ReadInstance(*existing, segment.bytes);
            continue;
        }
        // Parked here so that Materialize reads the bytes right after making the instance. If none
        // is made they stay, and CaptureSegments writes them back.
        fForeignSegments[segment.implementation] = segment.bytes;
        Materialize(binding->interfaceID);
    }
}
} // namespace Host
