#pragma once
#include <string>

#include "HostTypes.h"

class JsonValue;
class RLRemoteServiceStatus;

// True when the reply is an object with a "result" member and either no "error" member or
// one whose code is 0 or not a number.
bool IsReplySuccess(const JsonValue& reply);
// "error"."code" rounded and clamped to 32 bits; 0 without an error or a numeric code.
int32 GetReplyErrorCode(const JsonValue& reply);
// When the reply has an "error" member (null aside): its code and message, with the file
// paths of traceback lines shortened, go into the status. An error that is not a success
// never leaves a success code there.
void ExtractReplyError(RLRemoteServiceStatus& status, const JsonValue& reply);

namespace RiloInternal
{
// Cuts the quoted file paths of traceback lines to start at the back end's folder (or at
// one of the interpreter's own folders).
std::string ShortenTracebackPaths(std::string message);

// What makes a parsed reply no JSON-RPC reply to the request with that id, or null.
const char* FindReplyFault(const JsonValue& reply, const JsonValue& requestId);

constexpr const char* kReplyNotJson = "request failed: the back end's reply is not JSON";
constexpr const char* kReplyWithoutOutcome =
    "request failed: the back end's reply holds neither a result nor an error";
constexpr const char* kReplyForAnotherRequest =
    "request failed: the back end's reply answers another request";
} // namespace RiloInternal
