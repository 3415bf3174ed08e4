/*
 * Starts the request as the first member is built, then copies the accounts and resource path
 * needed to read its reply.
 */
#include "remote/VTGDocsAsyncToken.h"

VTGDocsAsyncToken::VTGDocsAsyncToken(const char* method, const JsonValue& params,
                                     const WideString& linkAccount, const std::string& resourcePath,
                                     const WideString& sessionAccount)
    : fRequest(method, params), fLinkAccount(linkAccount), fSessionAccount(sessionAccount),
      fResourcePath(resourcePath)
{
}
