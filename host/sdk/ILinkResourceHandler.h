#pragma once
#include "HostIDs.h"
#include "IPMUnknown.h"
#include "ReservedSlots.h"
#include "UIDRef.h"
#include "URI.h"
#include "WideString.h"

class IPMStream;

// The application a link's original is to be edited with; all zero means none was chosen.
struct ApplicationInfo
{
    int32 creator = 0;
    int32 fileType = 0;
    int32 version = 0;
    bool operator==(const ApplicationInfo& other) const
    {
        return creator == other.creator && fileType == other.fileType && version == other.version;
    }
};
constexpr ApplicationInfo kNullAppInfo{};

// The questions the Links machinery asks a scheme's provider about one resource (35903). Only
// the slots the stand-in host calls are named; the rest keep the later ones at their slots.
class ILinkResourceHandler : public IPMUnknown
{
public:
    static constexpr PMIID kDefaultIID = IID_ILINKRESOURCEHANDLER;

    virtual bool16 Init(const UIDRef& resource, const URI& uri) = 0;            // 3
    virtual bool16 HasResourcePath(const UIDRef& resource, const URI& uri) = 0; // 4
    virtual bool16 IsSameResource(const URI& a, const URI& b) = 0;              // 5
    virtual void Reserved6() {}
    virtual WideString GetShortName(const UIDRef& resource, const URI& uri, bool16 forUI) = 0; // 7
    virtual WideString GetLongName(const UIDRef& resource, const URI& uri, bool16 forUI) = 0;  // 8
    virtual void Reserved9() {}
    virtual bool16 AreEquivalentStamps(const WideString& a, const WideString& b) = 0; // 10
    virtual bool16 HasAccount(const UIDRef& resource, const URI& uri) = 0;            // 11
    HOST_RESERVED_SLOTS(12, 3);
    // A read stream over the resource's bytes with a reference for the caller; nil on failure
    // (the handler has then set the global error).
    virtual IPMStream* CreateReadStream(const UIDRef& resource, const URI& uri) = 0; // 15
    HOST_RESERVED_SLOTS(16, 8);
    // Edits the resource's original (in the given application, or the default one).
    virtual ErrorCode OpenInEditor(const UIDRef& resource, const URI& uri, const ApplicationInfo& application) = 0; // 24
};
