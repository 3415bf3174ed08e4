#pragma once
#include <string>
#include <string_view>

#include "foundation/CountedBlock.h"

class JsonValue;
class RLRemoteServiceStatus;
class URI;

// The pieces every "gdocs" call is made of: params that refer to the caller's texts and blocks
// without copying them, and results taken out of the reply.

// A borrowed string member: the text must outlive the params.
void AddTextParam(JsonValue& params, std::string_view key, std::string_view text);
// A string member that reads the caller's block without owning it; null reads as empty.
void AddBlockParam(JsonValue& params, std::string_view key, const CountedBlock* block);
// A JSON text: nothing when empty, else the member holds what the text's first value parses to
// (what the parser built, should it stop early).
void AddJsonTextParam(JsonValue& params, std::string_view key, const std::string& text);

// The member of an object, for taking its block; null when absent.
JsonValue* FindMutableMember(JsonValue& object, std::string_view key);

// A reply without the members the method needs.
void SetUnexpectedReplyError(RLRemoteServiceStatus& status);
// A call that its owner cancelled.
void SetCancelledError(RLRemoteServiceStatus& status);

// What "uri" carries: a link's resource path, else (where the method allows) the URI's text.
std::string GetURIParam(const URI& uri, bool wholeTextUnlessLink);
// The document ID of a resource path: the text after its first ':' (all of it without one).
std::string GetCompanionID(const std::string& uriParam);
