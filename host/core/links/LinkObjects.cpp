/*
 * Holds a document's links and link resources as persistent objects and finds them by class. A
 * link joins an object's UID to a resource's UID and keeps a copy of the resource's stamp from the
 * moment it was last marked up to date. The manager keeps no list: it searches the database on
 * every call. The two functions at the end create these objects, and the setters call PreDirty
 * before they touch a persistent field.
 */
#include "links/LinkObjects.h"

#include "IDataBase.h"
#include "ILinkResourceHandler.h"
#include "IPMStream.h"
#include "IStoryLinkObject.h"
#include "IStoryModificationRecord.h"
#include "InterfacePtr.h"
#include "database/ObjectsOfClasses.h"
#include "links/LinkResourceHandlers.h"

namespace Host
{
void LinkResourceImpl::SetValues(const URI& uri, int32 state, const WideString& stamp, uint64 modificationTime,
                                 uint64 size)
{
    // Must come before the first assignment, so that the database can keep the old values for
    // undo.
    PreDirty();
    fURI = uri;
    fState = state;
    fStamp = stamp;
    fModificationTime = modificationTime;
    fSize = size;
}

void LinkResourceImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    // One routine serves both directions: the locals start with the current values, and each
    // transfer either writes them or replaces them. The order of the transfers is the stored
    // format, so changing it would make existing data unreadable.
    WideString uri = fURI.GetURI();
    int32 state = fState;
    WideString stamp = fStamp;
    // The unsigned values travel as int64 and are cast back after reading.
    int64 time = static_cast<int64>(fModificationTime), size = static_cast<int64>(fSize);
    uri.ReadWrite(stream);
    stream->XferInt32(state);
    stamp.ReadWrite(stream);
    stream->XferInt64(time);
    stream->XferInt64(size);
    // The fields are set only after a complete read, so a broken stream leaves the object as it
    // was.
    if (!stream->IsReading() || stream->GetStreamState() != IPMStream::kStreamStateGood)
        return;
    fURI = URI(uri);
    fState = state;
    fStamp = stamp;
    fModificationTime = static_cast<uint64>(time);
    fSize = static_cast<uint64>(size);
}

WideString LinkResourceImpl::GetName(bool16 forUI) const
{
    InterfacePtr<ILinkResourceHandler> handler(QueryLinkResourceHandler(fURI));
    // Without a handler for the scheme, the whole URI serves as the name.
    if (!handler)
        return fURI.GetURI();
    return handler->GetShortName(UIDRef(::GetDataBase(this), ::GetUID(this)), fURI, forUI);
}

int32 LinkImpl::GetObjectModificationState() const
{
    IDataBase* database = ::GetDataBase(this);
    InterfacePtr<IStoryModificationRecord> record(database, fObject, IID_ISTORYMODIFICATIONRECORD);
    InterfacePtr<IStoryLinkObject> linkObject(database, fObject, IID_ISTORYLINKOBJECT);
    // A change to text, formatting or anything else counts. An object with neither interface is
    // reported as unmodified.
    const bool recordSays = record && (!record->TextUnchanged() || !record->FormattingUnchanged() ||
                                       !record->OtherUnchanged());
    return recordSays || (linkObject && linkObject->IsLocallyModified()) ? 1 : 0;
}

void LinkImpl::SetUpToDate(bool16 upToDate)
{
    PreDirty();
    fUpToDate = upToDate ? kTrue : kFalse;
    // Marking a link as not up to date keeps the old stamp, which still tells the version it last
    // matched.
    if (!upToDate)
        return;
    InterfacePtr<ILinkResource> resource(::GetDataBase(this), fResource, IID_ILINKRESOURCE);
    // The stamp is taken from fResource, so Connect must have run before.
    fStoredStamp = resource ? resource->GetStamp() : WideString();
}

void LinkImpl::Connect(UID object, UID resource)
{
    // Stamp and flag are left alone here; after connecting to another resource they stay those of
    // the old one until SetUpToDate is called.
    PreDirty();
    fObject = object;
    fResource = resource;
}

void LinkImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    UID resource = fResource, object = fObject;
    WideString stamp = fStoredStamp;
    bool16 upToDate = fUpToDate;
    // XferReference tells the stream that these are references to other objects, not plain
    // numbers.
    stream->XferReference(resource);
    stream->XferReference(object);
    stamp.ReadWrite(stream);
    stream->XferBool(upToDate);
    if (!stream->IsReading() || stream->GetStreamState() != IPMStream::kStreamStateGood)
        return;
    fResource = resource;
    fObject = object;
    fStoredStamp = stamp;
    fUpToDate = upToDate ? kTrue : kFalse;
}

std::vector<UID> LinkManagerImpl::OfClass(ClassID objectClass) const
{
    // Nothing is cached, so an index into this list is good only until a link or resource is made
    // or deleted.
    return ObjectsOfClasses(::GetDataBase(this), {objectClass});
}

UID LinkManagerImpl::Nth(ClassID objectClass, int32 n) const
{
    const std::vector<UID> found = OfClass(objectClass);
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // 3 objects, 2 gives the last and 3 gives kInvalidUID.
    return n >= 0 && static_cast<size_t>(n) < found.size() ? found[static_cast<size_t>(n)] : kInvalidUID;
}

UID LinkManagerImpl::FindResource(const URI& uri) const
{
    IDataBase* database = ::GetDataBase(this);
    for (const UID uid : OfClass(kLinkResourceBoss))
    {
        InterfacePtr<ILinkResource> resource(database, uid, IID_ILINKRESOURCE);
        // The first match wins; the URIs are compared as they stand.
        if (resource && resource->GetURI() == uri)
            return uid;
    }
    return kInvalidUID;
}

void LinkManagerImpl::QueryLinksOfResource(UID resource, int32, UIDList& out) const
{
    IDataBase* database = ::GetDataBase(this);
    // Whatever the caller's list held is replaced, and it is bound to this database even when no
    // link is found.
    out = UIDList(database);
    for (const UID uid : OfClass(kLinkBoss))
    {
        InterfacePtr<ILink> link(database, uid, IID_ILINK);
        if (link && link->GetResource() == resource)
            out.Append(uid);
    }
}

UIDRef FindOrCreateLinkResource(IDataBase* document, const URI& uri)
{
    if (!document)
        return UIDRef::gNull;
    InterfacePtr<ILinkManager> manager(document, document->GetRootUID(), IID_ILINKMANAGER);
    UID found = manager ? manager->FindResource(uri) : kInvalidUID;
    if (found == kInvalidUID)
    {
        // The new resource has an empty stamp and zero time and size until something asks its
        // handler or sets them.
        found = document->NewUID(kLinkResourceBoss);
        InterfacePtr<ILinkResource> resource(document, found, IID_ILINKRESOURCE);
        if (auto* impl = dynamic_cast<LinkResourceImpl*>(resource.get()))
            impl->SetValues(uri, ILinkResource::kStatusUnknown, WideString(), 0, 0);
    }
    return UIDRef(document, found);
}

UIDRef CreateLink(IDataBase* document, UID object, UID resource)
{
    // Makes a new link on every call, even when the pair is already linked; a caller that wants
    // only one must look first, as LinkStoryTo does. The document must not be null.
    const UID uid = document->NewUID(kLinkBoss);
    InterfacePtr<ILink> link(document, uid, IID_ILINK);
    auto* impl = dynamic_cast<LinkImpl*>(link.get());
    if (!impl)
        return UIDRef::gNull;
    // Connect goes first, because SetUpToDate copies the stamp of the connected resource.
    impl->Connect(object, resource);
    impl->SetUpToDate(kTrue);
    // The import just read the resource: it is current.
    InterfacePtr<ILinkResource> linked(document, resource, IID_ILINKRESOURCE);
    // Only an unknown state is raised to current; one already determined, such as out of date, is
    // kept. The other values are passed back unchanged.
    if (auto* resourceImpl = dynamic_cast<LinkResourceImpl*>(linked.get()))
        if (resourceImpl->GetState() == ILinkResource::kStatusUnknown)
            resourceImpl->SetValues(resourceImpl->GetURI(), ILinkResource::kCurrent, resourceImpl->GetStamp(),
                                    resourceImpl->GetModificationTime(), resourceImpl->GetSize());
    return UIDRef(document, uid);
}
} // namespace Host
