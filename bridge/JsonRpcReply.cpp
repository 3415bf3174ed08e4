/*
 * Judges a parsed JSON-RPC reply and turns its error into a status. FindReplyFault tests the
 * reply's shape and id, IsReplySuccess tells whether it succeeded, and ExtractReplyError fills the
 * status, using GetReplyErrorCode for the number and ShortenTracebackPaths for the text. Nothing
 * here keeps state between calls.
 */
#include "bridge/JsonRpcReply.h"

#include <climits>

#include "bridge/RLRemoteServiceStatus.h"
#include "foundation/JsonValue.h"

namespace
{
bool IsNumber(const JsonValue& value)
{
    const JsonKind kind = value.GetKind();
    return kind == kJsonInt64 || kind == kJsonUInt64 || kind == kJsonDouble;
}

int32 ClampToInt32(int64 value)
{
    // A plain cast would turn 4294967296 into 0, which reads as no error; clamped, it becomes
    // 2147483647.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32>(value);
}

bool IsSlash(char c)
{
    return c == '/' || c == '\\';
}

bool SameId(const JsonValue& a, const JsonValue& b)
{
    if (IsNumber(a) && IsNumber(b))
    {
        if (a.GetKind() == kJsonDouble || b.GetKind() == kJsonDouble)
            return a.GetDouble() == b.GetDouble();
        // Equal ids may be stored in different integer kinds, so 5 matches 5 in either. Comparing
        // signs first keeps -1 apart from 18446744073709551615.
        const bool aNegative = a.GetKind() == kJsonInt64 && a.GetInt64() < 0;
        const bool bNegative = b.GetKind() == kJsonInt64 && b.GetInt64() < 0;
        return aNegative == bNegative &&
               (aNegative ? a.GetInt64() == b.GetInt64() : a.GetUInt64() == b.GetUInt64());
    }
    if (a.GetKind() != b.GetKind())
        return false;
    if (a.GetKind() == kJsonString)
        return a.GetString() == b.GetString();
    // Two nulls match; booleans, arrays and objects never do, even when identical.
    return a.GetKind() == kJsonNull;
}
} // namespace

int32 GetReplyErrorCode(const JsonValue& reply)
{
    const JsonValue& code = reply.FindMember("error").FindMember("code");
    return IsNumber(code) ? ClampToInt32(code.GetInt64()) : 0;
}

bool IsReplySuccess(const JsonValue& reply)
{
    // An "error" of null beside a result still passes, because without a numeric code
    // GetReplyErrorCode gives 0.
    return reply.GetKind() == kJsonObject && reply.HasMember("result") &&
           (!reply.HasMember("error") || GetReplyErrorCode(reply) == 0);
}

void ExtractReplyError(RLRemoteServiceStatus& status, const JsonValue& reply)
{
    const JsonValue& error = reply.FindMember("error");
    if (!reply.HasMember("error") || error.GetKind() == kJsonNull)
        return;
    // The text comes from "message", or from the error itself when that is a bare string.
    std::string_view text = error.FindMember("message").GetString();
    if (text.empty() && error.GetKind() == kJsonString)
        text = error.GetString();
    const std::string message = RiloInternal::ShortenTracebackPaths(std::string(text));
    status.message.SetUTF8(message.data(), message.size());
    status.message.SetTranslatable(kFalse);
    // A reply with both a result and an error of code 0 keeps code 0 here, though its message is
    // still recorded.
    status.code = GetReplyErrorCode(reply);
    // An error without a usable code must not read as success.
    if (status.code == 0 && !IsReplySuccess(reply))
        status.code = kBackEndRequestFailedError;
}

namespace RiloInternal
{
// Works on its own copy of the text. For example, File "/opt/app/ostrel/core.py" becomes File
// "ostrel/core.py": the path starts at 6, the folder is found at 15, and the 9 characters between
// are erased.
std::string ShortenTracebackPaths(std::string message)
{
    static const char kOpening[] = "File \"";
    static const char* const kFolders[] = {"ArPySDK", "arpy3sdk", "Python310", "arpysdk", "Python27"};
    const size_t openingLength = sizeof kOpening - 1;

    size_t from = 0;
    for (;;)
    {
        const size_t opening = message.find(kOpening, from);
        if (opening == std::string::npos)
            break;
        const size_t pathStart = opening + openingLength;
        size_t lineEnd = message.find_first_of("\r\n", pathStart);
        if (lineEnd == std::string::npos)
            lineEnd = message.size();

        size_t cut = std::string::npos;
        const size_t ostrel = message.find("ostrel", pathStart);
        // The name counts only on the same line and right after a slash, so a folder such as
        // "myostrel" is not cut in the middle.
        if (ostrel != std::string::npos && ostrel < lineEnd && ostrel > 0 && IsSlash(message[ostrel - 1]))
            cut = ostrel;
        else
        {
            for (const char* folder : kFolders)
            {
                const size_t found = message.find(folder, pathStart);
                if (found == std::string::npos)
                    continue;
                if (found < lineEnd && found > 0 && IsSlash(message[found - 1]))
                    cut = found;
                break;
            }
        }
        if (cut != std::string::npos)
            message.erase(pathStart, cut - pathStart);
        // Moving past this opening guarantees progress even when nothing was cut; the line end is
        // found afresh each round because erasing shifts it.
        from = pathStart;
    }
    return message;
}

const char* FindReplyFault(const JsonValue& reply, const JsonValue& requestId)
{
    const bool hasResult = reply.HasMember("result");
    const bool hasError = reply.HasMember("error") && reply.FindMember("error").GetKind() != kJsonNull;
    // A null error counts as absent, so without a result it is no outcome.
    if (reply.GetKind() != kJsonObject || (!hasResult && !hasError))
        return kReplyWithoutOutcome;
    const JsonValue& id = reply.FindMember("id");
    // An error may come without the id (it could not be read from the request).
    if (!SameId(id, requestId) && !(hasError && !hasResult && id.GetKind() == kJsonNull))
        return kReplyForAnotherRequest;
    return nullptr;
}
} // namespace RiloInternal
