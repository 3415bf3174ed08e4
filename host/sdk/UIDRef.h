#pragma once
#include "IDType.h"

class IDataBase;

// An object of a database: the database and the object's UID there.
class HOST_API UIDRef
{
public:
    UIDRef() = default;
    UIDRef(IDataBase* database, UID uid) : fDataBase(database), fUID(uid) {}

    IDataBase* GetDataBase() const { return fDataBase; }
    UID GetUID() const { return fUID; }
    // Null: no database or UID 0.
    bool IsNull() const { return fDataBase == nil || fUID == kInvalidUID; }
    // The database is open and holds the UID.
    bool ExistsInDB() const;

    bool operator==(const UIDRef& other) const { return fDataBase == other.fDataBase && fUID == other.fUID; }
    bool operator!=(const UIDRef& other) const { return !(*this == other); }

    static const UIDRef gNull;

private:
    IDataBase* fDataBase = nil;
    UID fUID;
};

extern HOST_API const UIDRef kInvalidUIDRef;
