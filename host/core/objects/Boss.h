#pragma once
#include <atomic>
#include <deque>
#include <map>
#include <vector>

#include "IPMUnknown.h"
#include "ImplementationRegistration.h"

namespace Host
{
class Database;
class ObjectModel;

// An object of the object model: a class and the implementations of its interfaces, made on
// first use. One reference count serves every interface. An object outside databases ends
// with its last reference; an object of a database lives while the database is open (and, when
// references are still held at closing, until the last one goes).
class Boss final : public IPMUnknown
{
public:
    struct Instance
    {
        PMIID interfaceID;
        ImplementationID implementation;
        const ImplementationRegistration* node;
        IPMUnknown* object;
    };

    Boss(const ObjectModel& model, ClassID objectClass, Database* database, UID uid);
    Boss(const Boss&) = delete;
    Boss& operator=(const Boss&) = delete;

    IPMUnknown* QueryInterface(PMIID interfaceID) const override;
    void AddRef() const override;
    void Release() const override;

    ClassID GetClass() const { return fClass; }
    Database* GetDataBase() const { return fDataBase; }
    UID GetUID() const { return fUID; }
    int32 GetRefCount() const { return fRefCount.load(); }
    const std::deque<Instance>& Instances() const { return fInstances; }

    // The boss an interface belongs to (asked through IID_IOWNER), when it is a live boss.
    static Boss* FromInterface(const IPMUnknown* object);
    static bool IsLive(const Boss* boss);
    static int32 CountLive();

    // The instance of an implementation: the one made for that ID, or (for an invalid ID) the
    // one whose object is the given pointer.
    const Instance* FindInstance(ImplementationID id, const IPMUnknown* object) const;
    // Makes the implementation of the interface when it is not made yet.
    const Instance* Materialize(PMIID interfaceID) const;
    // Makes every persistent implementation of the class.
    void MaterializePersistent() const;

    // Persistent data: every persistent implementation of the class, made when needed, and the
    // kept data of implementations this run does not have.
    struct Segment
    {
        ImplementationID implementation;
        std::vector<uint8> bytes;
    };
    std::vector<Segment> CaptureSegments() const;
    // Reads each segment into its implementation (made for it); segments of implementations
    // the class does not have here are kept as they are and written back by CaptureSegments.
    void RestoreSegments(const std::vector<Segment>& segments);
    bool WriteInstance(const Instance& instance, std::vector<uint8>& bytes) const;
    void ReadInstance(const Instance& instance, const std::vector<uint8>& bytes) const;

    // The database closes: ends the object now, or leaves it to its last reference.
    void DetachFromDataBase();
    // Ends the object whatever its count (the host's own objects at the end of a run).
    void Destroy() const;

private:
    ~Boss();

    const ObjectModel& fModel;
    const ClassID fClass;
    Database* fDataBase;
    const UID fUID;
    mutable std::atomic<int32> fRefCount{0};
    // A deque: an instance made while another is being read must not move the others.
    mutable std::deque<Instance> fInstances;
    std::map<ImplementationID, std::vector<uint8>> fForeignSegments;
    mutable bool fDying = false;
};
} // namespace Host
