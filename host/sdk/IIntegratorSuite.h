#pragma once
#include <utility>
#include <vector>

#include "HostIDs.h"
#include "IPMUnknown.h"

// The interfaces of one ID that the concrete selection objects of the current selection carry,
// in the order of those objects, one reference each; the references go with the collection.
class SuiteCollection
{
public:
    SuiteCollection() = default;
    // Takes over one reference of each interface; nil entries are dropped.
    explicit SuiteCollection(std::vector<IPMUnknown*> adopted)
    {
        for (IPMUnknown* entry : adopted)
            if (entry)
                fEntries.push_back(entry);
    }
    ~SuiteCollection() { ReleaseAll(); }
    SuiteCollection(SuiteCollection&& other) noexcept : fEntries(std::move(other.fEntries)) { other.fEntries.clear(); }
    SuiteCollection& operator=(SuiteCollection&& other) noexcept
    {
        if (this != &other)
        {
            ReleaseAll();
            fEntries = std::move(other.fEntries);
            other.fEntries.clear();
        }
        return *this;
    }
    SuiteCollection(const SuiteCollection&) = delete;
    SuiteCollection& operator=(const SuiteCollection&) = delete;

    int32 Length() const { return static_cast<int32>(fEntries.size()); }
    // The index must be below the length. T is the interface the collection was asked for.
    template <class T> T* At(int32 index) const { return static_cast<T*>(fEntries[static_cast<size_t>(index)]); }

private:
    void ReleaseAll()
    {
        for (IPMUnknown* entry : fEntries)
            entry->Release();
        fEntries.clear();
    }
    std::vector<IPMUnknown*> fEntries;
};

// On the selection manager's object: the interfaces of the concrete selection objects.
class IIntegratorSuite : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IINTEGRATORSUITE;

    // Empty when nothing of the current selection carries the interface.
    virtual SuiteCollection CreateObjectList(PMIID interfaceID) const = 0; // 3
};
