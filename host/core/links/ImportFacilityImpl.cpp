#include "links/ImportFacilityImpl.h"

#include <vector>

#include "ErrorUtils.h"
#include "IImportProvider.h"
#include "IK2ServiceProvider.h"
#include "IK2ServiceRegistry.h"
#include "ILinkResourceFactory.h"
#include "ILinkResourceHandler.h"
#include "IPMStream.h"
#include "ISession.h"
#include "InterfacePtr.h"

namespace Host
{
namespace
{
IK2ServiceRegistry* QueryRegistry()
{
    ISession* session = GetExecutionContextSession();
    return session ? static_cast<IK2ServiceRegistry*>(session->QueryInterface(IID_IK2SERVICEREGISTRY)) : nil;
}

bool SameScheme(const WideString& a, const WideString& b)
{
    if (a.NumUTF16TextChars() != b.NumUTF16TextChars())
        return false;
    for (int32 i = 0; i < a.NumUTF16TextChars(); ++i)
    {
        UTF16TextChar x = a.UnitAt(i), y = b.UnitAt(i);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<UTF16TextChar>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<UTF16TextChar>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

void SetErrorUnlessSet(ErrorCode code)
{
    if (ErrorUtils::PMGetGlobalErrorCode() == kSuccess)
        ErrorUtils::PMSetGlobalErrorCode(code);
}
} // namespace

IPMStream* QueryReadStreamForURI(const UIDRef& resource, const URI& uri)
{
    InterfacePtr<IK2ServiceRegistry> registry(QueryRegistry());
    const WideString scheme = uri.GetComponent(URI::kScheme);
    for (int32 i = 0, count = registry ? registry->GetServiceProviderCount(kLinkResourceService) : 0; i < count; ++i)
    {
        InterfacePtr<IK2ServiceProvider> provider(registry->QueryNthServiceProvider(kLinkResourceService, i));
        InterfacePtr<ILinkResourceFactory> factory(provider, UseDefaultIID());
        if (!factory)
            continue;
        std::vector<WideString> schemes;
        factory->GetSchemes(schemes);
        for (const WideString& served : schemes)
        {
            if (!SameScheme(served, scheme))
                continue;
            InterfacePtr<IPMUnknown> object(factory->CreateHandler());
            InterfacePtr<ILinkResourceHandler> handler(object, UseDefaultIID());
            IPMStream* stream = handler ? handler->CreateReadStream(resource, uri) : nil;
            if (!stream)
                SetErrorUnlessSet(kFailure);
            return stream;
        }
    }
    ErrorUtils::PMSetGlobalErrorCode(kNoLinkResourceProviderError);
    return nil;
}

void ImportFacilityImpl::Import(const URI& uri, IDataBase* database, bool16, int32 uiFlags, int32, bool16,
                                bool16)
{
    fImported = UIDRef::gNull;
    if (!database)
    {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return;
    }
    InterfacePtr<IPMStream> stream(QueryReadStreamForURI(UIDRef::gNull, uri));
    if (!stream)
        return;
    InterfacePtr<IK2ServiceRegistry> registry(QueryRegistry());
    for (int32 i = 0, count = registry ? registry->GetServiceProviderCount(kImportProviderService) : 0; i < count;
         ++i)
    {
        InterfacePtr<IK2ServiceProvider> provider(registry->QueryNthServiceProvider(kImportProviderService, i));
        InterfacePtr<IImportProvider> importer(provider, UseDefaultIID());
        if (!importer || importer->CanImportStream(stream.get()) != IImportProvider::kFullImport)
            continue;
        UIDRef imported;
        PMString formatName;
        importer->ImportThis(database, stream.get(), uiFlags, &imported, nil, &formatName);
        if (ErrorUtils::PMGetGlobalErrorCode() == kSuccess)
            fImported = imported;
        return;
    }
    SetErrorUnlessSet(kNoImportProviderError);
}
} // namespace Host
