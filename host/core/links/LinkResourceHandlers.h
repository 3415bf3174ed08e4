#pragma once
#include <string>
#include <utility>
#include <vector>

#include "ILinkResourceHandler.h"
#include "InterfacePtr.h"
#include "URI.h"

class IK2ServiceProvider;
class ILinkResourceHelperHandler;

namespace Host
{
// The Links machinery's handlers: one handler of each scheme, made through its provider's
// factory on first use and kept for the session, so that what a handler keeps between requests
// (a read stream) serves the next request of any document. Cleared at quit, before the
// plug-ins that made them go.
class LinkResourceHandlers
{
public:
    LinkResourceHandlers() = default;
    LinkResourceHandlers(const LinkResourceHandlers&) = delete;
    LinkResourceHandlers& operator=(const LinkResourceHandlers&) = delete;
    ~LinkResourceHandlers();

    // The scheme's handler with a reference for the caller; nil when no provider serves the
    // scheme (compared without regard to ASCII case) or its factory makes none.
    ILinkResourceHandler* Query(const URI& uri);
    // Releases every kept handler.
    void Clear();

private:
    std::vector<std::pair<std::u16string, InterfacePtr<ILinkResourceHandler>>> fHandlers;
};

// The provider (its boss carries ILinkResourceFactory) that serves the URI's scheme, with a
// reference; nil when none does.
IK2ServiceProvider* QueryLinkResourceProvider(const URI& uri);
// The current runtime's kept handler for the URI (see LinkResourceHandlers::Query).
ILinkResourceHandler* QueryLinkResourceHandler(const URI& uri);
// A new helper handler (the Links panel's icons) of the URI's provider, with a reference; nil
// when no provider serves the scheme or its factory makes none.
ILinkResourceHelperHandler* QueryLinkResourceHelperHandler(const URI& uri);
} // namespace Host
