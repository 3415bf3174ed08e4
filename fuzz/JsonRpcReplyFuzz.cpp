// Arbitrary reply texts through the client's reply handling: a reply either passes the
// checks or is a fault, an error that is no success never reads as success, and shortening
// traceback paths only ever removes text.
#include <cstdlib>
#include <string>
#include <string_view>

#include "bridge/JsonRpcReply.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "foundation/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string shortened = RiloInternal::ShortenTracebackPaths(text);
    if (shortened.size() > text.size())
        std::abort();
    if (text.find("File \"") == std::string::npos && shortened != text)
        std::abort();

    JsonValue reply;
    if (!reply.ParseUtf8(text))
        return 0;
    JsonValue id;
    id.SetUInt64(3);
    const char* fault = RiloInternal::FindReplyFault(reply, id);
    const bool success = IsReplySuccess(reply);
    if (success && !reply.HasMember("result"))
        std::abort();
    if (!fault && !reply.HasMember("result") && !reply.HasMember("error"))
        std::abort();

    RLRemoteServiceStatus status;
    ExtractReplyError(status, reply);
    const bool hasError = reply.HasMember("error") && reply.FindMember("error").GetKind() != kJsonNull;
    if (hasError && !success && status.code == 0)
        std::abort();
    if (!hasError && status.code != kRemoteServiceNoStatus)
        std::abort();
    return 0;
}
