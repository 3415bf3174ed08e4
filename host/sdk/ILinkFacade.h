#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDList.h"
#include "UIDRef.h"
#include "URI.h"
#include "WideString.h"

class IDataBase;

// The Links machinery's operations on link resources and links (35927, on the utilities
// object). Each change is made on the database directly, so inside a command or sequence it is
// undone with it. Failures return 1 and leave everything as it was.
class ILinkFacade : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKFACADE;
    // The document's resource for the URI (an existing one is reused), its UID in out. 1 for a
    // nil database or an empty URI. The client ID and format name are the caller's tags.
    virtual ErrorCode CreateResource(IDataBase* database, const URI& uri, int32 clientID,
                                     const WideString& formatName, UID& out) = 0; // 3
    HOST_RESERVED_SLOTS(4, 14);
    // A link from the object to the resource, up to date with it, its UID in out. 1 when the
    // object or the resource is no object of the database (the parent and the flag are the
    // host's: pass nil and false).
    virtual ErrorCode CreateLink(IDataBase* database, IPMUnknown* parent, int32 clientID, UID object, UID resource,
                                 bool16 flag, UID& out) = 0; // 18
    // Deletes the links of the list and, with deleteResources, their resources that no other
    // link uses. 1 when an entry is no link; links before it are then deleted.
    virtual ErrorCode RemoveLinks(const UIDList& links, bool16 deleteResources, bool16 flag) = 0; // 19
    HOST_RESERVED_SLOTS(20, 18);
    // Marks each link of the list up to date (its object holds what its resource now holds:
    // the link takes the resource's stamp) or out of date. Entries that are no links are
    // skipped. 0 always.
    virtual ErrorCode MarkLinksUpToDate(const UIDList& links, bool16 upToDate) = 0; // 38
    // Whether the link is out of date with a resource that can be read again.
    virtual bool16 CanUpdateLink(const UIDRef& link) = 0; // 39
};
