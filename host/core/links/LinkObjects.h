#pragma once
#include "CPMUnknown.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ILinkResourceStateUpdateData.h"

class IPMStream;

namespace Host
{
// kLinkResourceImpl. Persistent: URI text, state, stamp, modification time, size; the check
// status is the session's (a resource read from a document starts at kFromDocument).
class LinkResourceImpl final : public CPMUnknown<ILinkResource>
{
public:
    explicit LinkResourceImpl(IPMUnknown* boss) : CPMUnknown<ILinkResource>(boss) {}

    URI GetURI() const override { return fURI; }
    int32 GetState() const override { return fState; }
    WideString GetStamp() const override { return fStamp; }
    uint64 GetModificationTime() const override { return fModificationTime; }
    uint64 GetSize() const override { return fSize; }
    WideString GetName(bool16 forUI) const override;
    int32 GetCheckStatus() const override { return fCheckStatus; }

    // The state-update command's and the import's changes (undone with their command).
    void SetValues(const URI& uri, int32 state, const WideString& stamp, uint64 modificationTime, uint64 size);
    void SetCheckStatus(int32 status) { fCheckStatus = status; }
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    URI fURI;
    int32 fState = kStatusUnknown;
    WideString fStamp;
    uint64 fModificationTime = 0;
    uint64 fSize = 0;
    int32 fCheckStatus = kFromDocument;
};

// kLinkImpl. Persistent: resource UID, object UID, stored stamp, up-to-date flag.
class LinkImpl final : public CPMUnknown<ILink>
{
public:
    explicit LinkImpl(IPMUnknown* boss) : CPMUnknown<ILink>(boss) {}

    UID GetResource() const override { return fResource; }
    UID GetObject() const override { return fObject; }
    bool16 IsUpToDate() const override { return fUpToDate; }
    void SetUpToDate(bool16 upToDate) override;
    int32 GetObjectModificationState() const override;
    WideString GetStoredStamp() const override { return fStoredStamp; }

    void Connect(UID object, UID resource);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    UID fResource;
    UID fObject;
    WideString fStoredStamp;
    bool16 fUpToDate = kFalse;
};

// kLinkManagerImpl: the document's links and resources, found by their classes.
class LinkManagerImpl final : public CPMUnknown<ILinkManager>
{
public:
    explicit LinkManagerImpl(IPMUnknown* boss) : CPMUnknown<ILinkManager>(boss) {}

    int32 CountResources() const override { return static_cast<int32>(OfClass(kLinkResourceBoss).size()); }
    UID GetNthResource(int32 n) const override { return Nth(kLinkResourceBoss, n); }
    int32 CountLinks() const override { return static_cast<int32>(OfClass(kLinkBoss).size()); }
    UID GetNthLink(int32 n) const override { return Nth(kLinkBoss, n); }
    UID FindResource(const URI& uri) const override;
    void QueryLinksOfResource(UID resource, int32 unused, UIDList& out) const override;

private:
    std::vector<UID> OfClass(ClassID objectClass) const;
    UID Nth(ClassID objectClass, int32 n) const;
};

// kLinkResourceStateUpdateDataImpl.
class LinkResourceStateUpdateDataImpl final : public CPMUnknown<ILinkResourceStateUpdateData>
{
public:
    explicit LinkResourceStateUpdateDataImpl(IPMUnknown* boss) : CPMUnknown<ILinkResourceStateUpdateData>(boss) {}
    void Set(const Values& values) override { fValues = values; }
    const Values& Get() const override { return fValues; }

private:
    Values fValues;
};

// The resource of the URI in the document, made (state unknown) when there is none; null
// without a document.
UIDRef FindOrCreateLinkResource(IDataBase* document, const URI& uri);
// A link between the object and the resource, up to date with the resource's stamp; a resource
// not asked about yet becomes current.
UIDRef CreateLink(IDataBase* document, UID object, UID resource);
} // namespace Host
