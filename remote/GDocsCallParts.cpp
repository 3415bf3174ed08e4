/*
 * Builds the params of a call and interprets what comes back. The add functions create or reuse a
 * member by key and fill it with a borrowed text, a shared block or a parsed JSON value. The
 * remaining helpers look up reply members, fill in error statuses and derive the texts that
 * identify a document from its URI.
 */
#include "remote/GDocsCallParts.h"

#include "ErrorUtils.h"
#include "URI.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "foundation/JsonValue.h"
#include "model/VeltroID.h"
#include "remote/LinkURI.h"

void AddTextParam(JsonValue& params, std::string_view key, std::string_view text)
{
    params.GetOrAddMember(key).SetStringRefView(text);
}

void AddBlockParam(JsonValue& params, std::string_view key, const CountedBlock* block)
{
    // Shared, never freed by the params: the block stays the caller's.
    params.GetOrAddMember(key).ShareStringBlock(const_cast<CountedBlock*>(block));
}

void AddJsonTextParam(JsonValue& params, std::string_view key, const std::string& text)
{
    // Returning before the member is requested leaves the key out of the params altogether.
    if (text.empty())
        return;
    params.GetOrAddMember(key).ParseUtf8(text);
}

JsonValue* FindMutableMember(JsonValue& object, std::string_view key)
{
    // GetOrAddMember is reached only for a key that exists, so a lookup does not add to the reply.
    if (object.GetKind() != kJsonObject || !object.HasMember(key))
        return nullptr;
    return &object.GetOrAddMember(key);
}

void SetUnexpectedReplyError(RLRemoteServiceStatus& status)
{
    status.code = kVTUnexpectedReplyError;
    status.message = ErrorUtils::PMGetErrorString(kVTUnexpectedReplyError);
}

void SetCancelledError(RLRemoteServiceStatus& status)
{
    status.code = kRemoteServiceCancelledError;
    status.message = ErrorUtils::PMGetErrorString(kRemoteServiceCancelledError);
}

std::string GetURIParam(const URI& uri, bool wholeTextUnlessLink)
{
    // With the flag false, a URI that is no link also goes to GetLinkURIResourcePath.
    if (wholeTextUnlessLink && !IsGDocsLinkURI(uri))
        return uri.GetURI().GetUTF8String();
    return GetLinkURIResourcePath(uri);
}

std::string GetCompanionID(const std::string& uriParam)
{
    // Only the first colon counts: "a:b:c" gives "b:c".
    const size_t colon = uriParam.find(':');
    return colon == std::string::npos ? uriParam : uriParam.substr(colon + 1);
}
