/*
 * Holds one database pointer beside a vector of UIDs, so every UID in the list is read as
 * belonging to that database. Order is kept and duplicates are not filtered out.
 */
#pragma once
#include <algorithm>
#include <vector>

#include "UIDRef.h"

// A database and UIDs of it in order: the item lists of commands, lists of links.
class UIDList
{
public:
    UIDList() = default;
    explicit UIDList(IDataBase* database) : fDataBase(database) {}
    explicit UIDList(const UIDRef& ref) : fDataBase(ref.GetDataBase())
    {
        // A reference with an invalid UID gives an empty list that still has its database.
        if (ref.GetUID() != kInvalidUID)
            fUIDs.push_back(ref.GetUID());
    }

    IDataBase* GetDataBase() const { return fDataBase; }
    int32 Length() const { return static_cast<int32>(fUIDs.size()); }
    bool IsEmpty() const { return fUIDs.empty(); }
    // The index is not checked; it must be from 0 to Length() - 1.
    UID At(int32 index) const { return fUIDs[static_cast<size_t>(index)]; }
    UID operator[](int32 index) const { return At(index); }
    UIDRef GetRef(int32 index) const { return UIDRef(fDataBase, At(index)); }
    UID First() const { return fUIDs.empty() ? kInvalidUID : fUIDs.front(); }
    // Index of the UID, or -1.
    int32 Location(UID uid) const
    {
        const auto it = std::find(fUIDs.begin(), fUIDs.end(), uid);
        return it == fUIDs.end() ? -1 : static_cast<int32>(it - fUIDs.begin());
    }
    bool Contains(UID uid) const { return Location(uid) >= 0; }

    void Append(UID uid) { fUIDs.push_back(uid); }
    // A reference of another database is not appended; false then.
    bool Append(const UIDRef& ref)
    {
        // Only an empty list without a database takes over the reference's.
        if (fDataBase == nil && fUIDs.empty())
            fDataBase = ref.GetDataBase();
        if (ref.GetDataBase() != fDataBase)
            return false;
        fUIDs.push_back(ref.GetUID());
        return true;
    }
    // Out-of-range indexes are clamped: with three UIDs, -1 inserts at the front and 9 at the end.
    void Insert(int32 index, UID uid) { fUIDs.insert(fUIDs.begin() + std::clamp(index, 0, Length()), uid); }
    void Remove(int32 index)
    {
        if (index >= 0 && index < Length())
            fUIDs.erase(fUIDs.begin() + index);
    }
    // The database stays set, so references of another one are still refused afterwards.
    void Clear() { fUIDs.clear(); }

    bool operator==(const UIDList& other) const
    {
        return fDataBase == other.fDataBase && fUIDs == other.fUIDs;
    }
    bool operator!=(const UIDList& other) const { return !(*this == other); }

private:
    IDataBase* fDataBase = nil;
    std::vector<UID> fUIDs;
};
