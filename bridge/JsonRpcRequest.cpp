/*
 * Fills a request object with the envelope members and numbers the requests one after the other.
 * The host's application text is gathered on first use, kept in a static buffer and referred to by
 * later requests. That buffer, its length and the id counter are shared by all builds without a
 * lock.
 */
#include "bridge/JsonRpcRequest.h"

#include <cstring>

#include "bridge/ApplicationInfo.h"
#include "bridge/WideText.h"
#include "foundation/JsonValue.h"

namespace
{
// Touched only on the thread that builds requests.
uint32 gNextRequestId = 0;
// The extra byte leaves room for the terminator when the text fills all 63 bytes.
char gApplicationInfo[kApplicationInfoCapacity + 1] = {};
size_t gApplicationInfoLength = 0;

// The host's three texts, one after the other, each only when the whole of it still fits.
void BuildApplicationInfo()
{
    const RiloInternal::HostApplicationInfo info = RiloInternal::ReadHostApplicationInfo();
    size_t length = 0;
    for (const std::u16string* text : {&info.name, &info.version, &info.build})
    {
        const std::string utf8 = RiloInternal::Utf8FromUtf16(*text);
        // length stays within the capacity, so the subtraction cannot wrap. With 60 bytes used, a
        // 5-byte text is skipped whole, while a 3-byte text after it still goes in.
        if (utf8.size() > kApplicationInfoCapacity - length)
            continue;
        std::memcpy(gApplicationInfo + length, utf8.data(), utf8.size());
        length += utf8.size();
    }
    gApplicationInfo[length] = '\0';
    gApplicationInfoLength = length;
}
} // namespace

void BuildJsonRpcRequest(JsonValue& request, const char* method, const JsonValue& params)
{
    // Length zero stands for "not built yet", so if the host gives three empty texts it is asked
    // again at the next request.
    if (gApplicationInfoLength == 0)
        BuildApplicationInfo();
    request.GetOrAddMember("jsonrpc").SetString("2.0", 3);
    request.GetOrAddMember("method").SetStringRefCStr(method ? method : "");
    request.GetOrAddMember("id").SetUInt64(gNextRequestId++);
    request.GetOrAddMember("params").AssignCopy(params);
    request.GetOrAddMember("client").SetStringRefCStr(kRiloClientName);
    request.GetOrAddMember("appinfo").SetStringRef(gApplicationInfo, gApplicationInfoLength);
}

namespace RiloInternal
{
void ResetRequestEnvelopeForTesting(uint32 nextId)
{
    gNextRequestId = nextId;
    gApplicationInfoLength = 0;
    gApplicationInfo[0] = '\0';
}
} // namespace RiloInternal
