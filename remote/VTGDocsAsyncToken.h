#pragma once
#include <string>

#include "WideString.h"
#include "bridge/RLRPCAsyncRequest.h"
#include "bridge/RLRemoteServiceAsyncToken.h"

class JsonValue;

// One asynchronous metadata request of the Google Docs service, with what its reply is read
// with: the account the link names, the account of the session, and the resource path sent.
class VTGDocsAsyncToken final : public RLRemoteServiceAsyncToken
{
public:
    // Starts the request. The method's text must outlive the token.
    VTGDocsAsyncToken(const char* method, const JsonValue& params, const WideString& linkAccount,
                      const std::string& resourcePath, const WideString& sessionAccount);
    // An unfinished request is abandoned: its results are dropped.
    ~VTGDocsAsyncToken() override = default;

    void Cancel() override
    {
        fCancelled = true;
        fRequest.Cancel();
    }
    bool IsDone() override { return fRequest.IsDone(); }
    // Whether the owner cancelled the request, whatever the reply had reached by then.
    bool WasCancelled() const { return fCancelled; }

    const RLRPCAsyncRequest& GetRequest() const { return fRequest; }
    const WideString& GetLinkAccount() const { return fLinkAccount; }
    const WideString& GetSessionAccount() const { return fSessionAccount; }
    const std::string& GetResourcePath() const { return fResourcePath; }

private:
    RLRPCAsyncRequest fRequest;
    WideString fLinkAccount;
    WideString fSessionAccount;
    std::string fResourcePath;
    bool fCancelled = false;
};
