#include "remote/VTGDocsLinkResourceHandler.h"

#include "IUIDData.h"
#include "IURIData.h"
#include "UtilsBoss.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "model/IVeltroUtils.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"
#include "platform/Clock.h"
#include "remote/LinkStamps.h"
#include "remote/LinkURI.h"
#include "remote/RemoteAssetReadStream.h"
#include "remote/VTRemoteAsset.h"

bool16 VTGDocsLinkResourceHandler::HasResourcePath(const UIDRef&, const URI& uri)
{
    return GetLinkURIResourcePath(uri).empty() ? kFalse : kTrue;
}

bool16 VTGDocsLinkResourceHandler::IsSameResource(const URI& a, const URI& b)
{
    return GetLinkURIResourcePath(a) == GetLinkURIResourcePath(b) ? kTrue : kFalse;
}

WideString VTGDocsLinkResourceHandler::GetShortName(const UIDRef&, const URI& uri, bool16 forUI)
{
    return forUI ? GetLinkURIDisplayName(uri) : GetLinkURIResourcePathWide(uri);
}

WideString VTGDocsLinkResourceHandler::GetLongName(const UIDRef&, const URI& uri, bool16)
{
    return GetLinkURIEditURL(uri);
}

bool16 VTGDocsLinkResourceHandler::AreEquivalentStamps(const WideString& a, const WideString& b)
{
    return AreLinkStampsEquivalent(a, b) ? kTrue : kFalse;
}

bool16 VTGDocsLinkResourceHandler::HasAccount(const UIDRef&, const URI& uri)
{
    return GetLinkURIAccount(uri).IsEmpty() ? kFalse : kTrue;
}

bool VTGDocsLinkResourceHandler::IsCachedStreamCurrent(const UIDRef& resource, const URI& uri) const
{
    if (!fCachedStream || IsRemoteAssetStreamInvalid(fCachedStream.get()))
        return false;
    InterfacePtr<IURIData> cachedURI(fCachedStream, UseDefaultIID());
    InterfacePtr<IUIDData> cachedResource(fCachedStream, UseDefaultIID());
    // The rebase applies the stream's resource: another resource with the same URI (the same
    // document placed in another document) must get a stream of its own.
    if (!cachedURI || !(cachedURI->GetURI() == uri) || !cachedResource || cachedResource->GetRef() != resource)
        return false;
    return true;
}

IPMStream* VTGDocsLinkResourceHandler::CreateReadStream(const UIDRef& resource, const URI& uri)
{
    if (!IsCachedStreamCurrent(resource, uri))
    {
        fCachedStream.reset();
        fStreamTick = 0;
        fCachedStream.reset(CreateRemoteAssetStream(resource, uri));
        if (!fCachedStream)
        {
            InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
            RLRemoteServiceStatus status;
            status.code = kVTStreamCreationError;
            if (utils)
                utils->ReportServiceError(kStreamMissingInterfacesError, PMString("1399GCF"), uri, status);
            return nil;
        }
    }
    const uint64 now = Platform::GetTickCount64();
    fStreamTick = now == 0 ? 1 : now;
    fCachedStream->Seek(0, IPMStream::kSeekFromStart);
    fCachedStream->AddRef();
    return fCachedStream.get();
}

VT_REGISTER_IMPLEMENTATION(VTGDocsLinkResourceHandler, kVTGDocsLinkResourceHandlerImpl);
