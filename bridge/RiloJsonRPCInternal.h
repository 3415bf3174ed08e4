#pragma once
#include <string>

#include "bridge/Dispatcher.h"
#include "bridge/RiloPacket.h"
#include "foundation/JsonValue.h"

namespace Rilo
{
class JsonRPC;

// The state of one call and the receiver of its transport events.
class JsonRPCInternal final : public RiloInternal::Dispatcher::Callback
{
public:
    JsonRPCInternal(JsonRPC& owner, const JsonValue& request);
    ~JsonRPCInternal();
    JsonRPCInternal(const JsonRPCInternal&) = delete;
    JsonRPCInternal& operator=(const JsonRPCInternal&) = delete;

    // Hands the request text to the transport; an empty text ends the call at once with
    // the local error 27, without a worker.
    void Start(const std::string& requestText);
    void Cancel();
    int32 GetState() const { return fState; }
    [[nodiscard]] bool GetResult(JsonValue& reply) const;

    void OnSent(uint64 bytes) override;
    void OnExpectedSize(uint64 bytes) override;
    void OnReplyChunk(RiloPacket* packet) override;
    void OnState(int32 state) override;
    int32 OnError(int32 code, const char* message) override;
    void OnReceived(uint64 bytes) override;
    RiloPacketRef MakeErrorReply(int32 code, const char* message) override;

private:
    void SetState(int32 state, bool notifyAlways);

    JsonRPC& fOwner;
    JsonValue fRequestId;
    int32 fState = RiloInternal::kRpcStateCreated;
    RiloInternal::DispatchRPC* fDispatch = nullptr;
    RiloPacketRef fReply;
};

// The local error reply {"jsonrpc", "id", "error": {"code", "message"}}, as a value and as
// compact text.
void MakeErrorReplyValue(JsonValue& reply, const JsonValue& requestId, int32 code, const char* message);
std::string MakeErrorReplyText(const JsonValue& requestId, int32 code, const char* message);
} // namespace Rilo
