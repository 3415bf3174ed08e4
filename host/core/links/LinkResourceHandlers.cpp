/*
 * Finds the code that serves a URI by its scheme. A search through the registered link resource
 * providers gives a factory, and the factory makes handlers. Handlers for reading are kept, one
 * per scheme, in a list that belongs to the runtime and is shared by later calls; helper handlers
 * are made anew each time. Pointers are returned with a reference that the caller releases.
 */
#include "links/LinkResourceHandlers.h"

#include "HostRuntime.h"
#include "IK2ServiceProvider.h"
#include "IK2ServiceRegistry.h"
#include "ILinkResourceFactory.h"
#include "ILinkResourceHandler.h"
#include "ILinkResourceHelperHandler.h"
#include "ISession.h"

namespace Host
{
namespace
{
// Schemes are compared without regard to case, so "FILE" and "file" must give the same key. Only A
// to Z change, by adding 32; other characters stay as they are.
std::u16string LowerScheme(const WideString& scheme)
{
    std::u16string lower = scheme.Units();
    for (char16_t& unit : lower)
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit + 32);
    return lower;
}

// Expects the scheme already in lower case, since only the factory's own names are lowered here.
bool Serves(ILinkResourceFactory* factory, const std::u16string& scheme)
{
    std::vector<WideString> schemes;
    factory->GetSchemes(schemes);
    for (const WideString& served : schemes)
        if (LowerScheme(served) == scheme)
            return true;
    return false;
}
} // namespace

LinkResourceHandlers::~LinkResourceHandlers()
{
    // Clearing explicitly releases the handlers while the list is already empty, which plain
    // member destruction would not do.
    Clear();
}

IK2ServiceProvider* QueryLinkResourceProvider(const URI& uri)
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IK2ServiceRegistry> registry(
        session ? static_cast<IK2ServiceRegistry*>(session->QueryInterface(IID_IK2SERVICEREGISTRY)) : nil);
    const std::u16string scheme = LowerScheme(uri.GetComponent(URI::kScheme));
    for (int32 i = 0, count = registry ? registry->GetServiceProviderCount(kLinkResourceService) : 0; i < count; ++i)
    {
        InterfacePtr<IK2ServiceProvider> provider(registry->QueryNthServiceProvider(kLinkResourceService, i));
        InterfacePtr<ILinkResourceFactory> factory(provider, UseDefaultIID());
        // The first provider in registry order that names the scheme wins. forget hands its
        // reference to the caller instead of releasing it on return.
        if (factory && Serves(factory.get(), scheme))
            return provider.forget();
    }
    return nil;
}

ILinkResourceHandler* LinkResourceHandlers::Query(const URI& uri)
{
    const std::u16string scheme = LowerScheme(uri.GetComponent(URI::kScheme));
    for (const auto& [served, handler] : fHandlers)
        if (served == scheme)
        {
            // The list keeps its own reference, so the caller needs a second one.
            handler->AddRef();
            return handler.get();
        }
    InterfacePtr<IK2ServiceProvider> provider(QueryLinkResourceProvider(uri));
    InterfacePtr<ILinkResourceFactory> factory(provider, UseDefaultIID());
    InterfacePtr<IPMUnknown> object(factory ? factory->CreateHandler() : nil);
    InterfacePtr<ILinkResourceHandler> handler(
        static_cast<ILinkResourceHandler*>(object ? object->QueryInterface(IID_ILINKRESOURCEHANDLER) : nil));
    // A failure isn't remembered: the next call for this scheme searches the providers again.
    if (!handler)
        return nil;
    // The list takes a reference of its own, and the local one then goes to the caller.
    fHandlers.emplace_back(scheme, handler);
    return handler.forget();
}

void LinkResourceHandlers::Clear()
{
    // A handler's destructor may ask the host for things: the list is empty by then.
    std::vector<std::pair<std::u16string, InterfacePtr<ILinkResourceHandler>>> handlers;
    // The references are released when the local vector goes out of scope; a handler that a caller
    // still holds lives on.
    handlers.swap(fHandlers);
}

ILinkResourceHelperHandler* QueryLinkResourceHelperHandler(const URI& uri)
{
    InterfacePtr<IK2ServiceProvider> provider(QueryLinkResourceProvider(uri));
    InterfacePtr<ILinkResourceFactory> factory(provider, UseDefaultIID());
    InterfacePtr<IPMUnknown> object(factory ? factory->CreateHelperHandler() : nil);
    return static_cast<ILinkResourceHelperHandler*>(
        object ? object->QueryInterface(IID_ILINKRESOURCEHELPERHANDLER) : nil);
}

ILinkResourceHandler* QueryLinkResourceHandler(const URI& uri)
{
    Runtime* runtime = Runtime::Current();
    // Without a running host there is no list to ask, and callers treat the nil as no provider for
    // the scheme.
    return runtime ? runtime->LinkHandlers().Query(uri) : nil;
}
} // namespace Host
