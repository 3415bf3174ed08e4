#pragma once
#include "HostIDs.h"
#include "IDFile.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "ReservedSlots.h"
#include "UIDRef.h"

// A database of UIDs: the session workspace and each document. UID 0 is no object. The
// database object is the host's; AddRef and Release do not end it (closing does), so raw
// pointers to it are held and compared, and DBUtils::IsValidDataBase tells whether one is still
// open.
class IDataBase : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_IDATABASE;

    enum DataBaseKind : int32
    {
        kSessionWorkspaceDataBase = 1,
        kDocumentDataBase = 2,
    };

    // A new object of that class; UID 0 when the class is unknown. Inside a command its
    // creation is undone with the command.
    virtual UID NewUID(ClassID objectClass) = 0; // 3
    virtual bool16 DeleteUID(UID uid) = 0;       // 4
    // With a reference added; nil when the UID is not valid or lacks the interface.
    virtual IPMUnknown* Instantiate(UID uid, PMIID interfaceID) = 0; // 5
    virtual int32 GetDataBaseKind() const = 0;                       // 6
    virtual bool16 IsValidUID(UID uid) const = 0;                    // 7
    virtual UID GetRootUID() const = 0;                              // 8
    // kInvalidClass when the UID holds no object.
    virtual ClassID GetClass(UID uid) const = 0; // 9
    virtual int32 CountUIDs() const = 0;         // 10
    // The n-th valid UID in ascending order.
    virtual UID GetNthUID(int32 index) const = 0; // 11
    virtual PMString GetName() const = 0;         // 12
    HOST_RESERVED_SLOTS(13, 4);
    virtual bool16 IsModified() const = 0; // 17
    HOST_RESERVED_SLOTS(18, 3);
    // The file it was opened from or last saved to; nil when it has none.
    virtual const IDFile* GetSysFile() const = 0; // 21
    HOST_RESERVED_SLOTS(22, 6);
    virtual void SetModified(bool16 modified) = 0; // 28
};

namespace DBUtils
{
// False for nil and for a database that was closed.
HOST_API bool16 IsValidDataBase(const IDataBase* database);
} // namespace DBUtils

// The object (boss) an interface belongs to: its database and UID (a null UIDRef for objects
// outside databases), its class.
HOST_API IDataBase* GetDataBase(const IPMUnknown* object);
HOST_API UID GetUID(const IPMUnknown* object);
HOST_API UIDRef GetUIDRef(const IPMUnknown* object);
HOST_API ClassID GetClass(const IPMUnknown* object);
