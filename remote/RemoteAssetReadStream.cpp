/*
 * Makes read streams for remote documents and tells whether one has failed. The stream object gets
 * its lazy bytes, resource and URI before it is opened, so a later download finds them in place.
 */
#include "remote/RemoteAssetReadStream.h"

#include "IObjectModel.h"
#include "IPMStream.h"
#include "IUIDData.h"
#include "IURIData.h"
#include "IXferBytesHolder.h"
#include "InterfacePtr.h"
#include "model/VeltroID.h"
#include "remote/VTRemoteAssetLazyXferBytes.h"

IPMStream* CreateRemoteAssetStream(const UIDRef& resource, const URI& uri)
{
    InterfacePtr<IPMStream> stream(CreateObject2<IPMStream>(kVTRemoteAssetStreamBoss, IID_IPMSTREAM));
    InterfacePtr<IXferBytesHolder> holder(stream, UseDefaultIID());
    InterfacePtr<IUIDData> resourceData(stream, UseDefaultIID());
    InterfacePtr<IURIData> uriData(stream, UseDefaultIID());
    if (!stream || !holder || !resourceData || !uriData)
        return nil;
    holder->SetXferBytes(new VTRemoteAssetLazyXferBytes(stream.get()));
    resourceData->Set(resource);
    uriData->Set(uri);
    // forget() hands the reference to the caller; when opening fails, the InterfacePtr releases
    // the stream instead.
    return stream->Open() ? stream.forget() : nil;
}

bool IsRemoteAssetStreamInvalid(const IPMStream* stream)
{
    InterfacePtr<IXferBytesHolder> holder(stream, UseDefaultIID());
    // A dynamic_cast of null gives null, so missing bytes and bytes of another type both count as
    // invalid.
    const auto* bytes = holder ? dynamic_cast<const VTRemoteAssetLazyXferBytes*>(holder->GetXferBytes()) : nullptr;
    return bytes == nullptr || bytes->HasFailed();
}
