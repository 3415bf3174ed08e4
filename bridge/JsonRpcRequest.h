#pragma once
#include "HostTypes.h"
#include "foundation/ProductVersion.h"

class JsonValue;

// The product that every request names as its "client".
constexpr const char* kRiloClientName = "Veltro " VELTRO_VERSION_TEXT;
// The application-information text holds at most this many bytes of UTF-8.
constexpr size_t kApplicationInfoCapacity = 63;

// Fills the request object with the envelope: "jsonrpc", "method" (referred to, not
// copied: the text must outlive the request), "id" (0, 1, 2 ... per process), a copy of
// "params", "client" and "appinfo". Only on the thread that builds requests.
void BuildJsonRpcRequest(JsonValue& request, const char* method, const JsonValue& params);

namespace RiloInternal
{
// For tests: the next request gets this id, and the application text is built again.
void ResetRequestEnvelopeForTesting(uint32 nextId);
} // namespace RiloInternal
