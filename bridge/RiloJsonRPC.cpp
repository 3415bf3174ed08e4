/*
 * Writes the request as text, starts the call through JsonRPCInternal and forwards the later
 * questions and the cancel to it.
 */
#include "bridge/RiloJsonRPC.h"

#include <new>
#include <string>

#include "bridge/RiloJsonRPCInternal.h"
#include "foundation/JsonValue.h"

namespace Rilo
{
JsonRPC::JsonRPC(const JsonValue& request) : fInternal(std::make_unique<JsonRPCInternal>(*this, request))
{
    std::string text;
    try
    {
        request.WriteUtf8(text);
    }
    catch (const std::bad_alloc&)
    {
        // Drops whatever was written before memory ran out; Start takes an empty text as a failed
        // request and stores an error reply.
        text.clear();
    }
    fInternal->Start(text);
}

JsonRPC::~JsonRPC() = default;

void JsonRPC::OnProgress() {}

void JsonRPC::Cancel()
{
    fInternal->Cancel();
}

int32 JsonRPC::GetState() const
{
    return fInternal->GetState();
}

bool JsonRPC::GetResult(JsonValue& reply) const
{
    return fInternal->GetResult(reply);
}
} // namespace Rilo
