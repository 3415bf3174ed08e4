/*
 * Carries one call from request text to parsed reply. Start hands the text to the transport, whose
 * callbacks move the state and store the reply packet, while SetState tells the owner. GetResult
 * parses the stored packet and checks it against the request's id. A request that cannot be sent
 * and a reply that cannot be used both become JSON-RPC error replies, so callers read them like an
 * error from the back end.
 */
#include "bridge/RiloJsonRPCInternal.h"

#include <new>

#include "bridge/JsonRpcReply.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "bridge/RiloJsonRPC.h"
#include "bridge/BackEndBridge.h"
#include "bridge/TransportMessages.h"

namespace Rilo
{
void MakeErrorReplyValue(JsonValue& reply, const JsonValue& requestId, int32 code, const char* message)
{
    reply = JsonValue(kJsonObject);
    reply.GetOrAddMember("jsonrpc").SetStringRefCStr("2.0");
    reply.GetOrAddMember("id").AssignCopy(requestId);
    JsonValue& error = reply.GetOrAddMember("error");
    error.GetOrAddMember("code").SetInt64(code);
    error.GetOrAddMember("message").SetString(message ? message : "", -1);
}

std::string MakeErrorReplyText(const JsonValue& requestId, int32 code, const char* message)
{
    JsonValue reply;
    MakeErrorReplyValue(reply, requestId, code, message);
    std::string text;
    reply.WriteUtf8(text);
    return text;
}

JsonRPCInternal::JsonRPCInternal(JsonRPC& owner, const JsonValue& request)
    : fOwner(owner), fRequestId(request.FindMember("id"))
{
}

JsonRPCInternal::~JsonRPCInternal()
{
    // The dispatch was started with this object as its receiver, so it is given up before the
    // members its callbacks use are gone.
    RiloInternal::DestroyDispatch(fDispatch);
    fDispatch = nullptr;
}

void JsonRPCInternal::Start(const std::string& requestText)
{
    // The call ends inside Start: the error reply is stored as if it had been delivered, the state
    // goes through receiving to done, and fDispatch stays null.
    if (requestText.empty())
    {
        const RiloPacketRef reply =
            MakeErrorReply(kRPCPacketGenerationError, RiloInternal::kPacketGenerationMessage);
        // If even the error reply could not be made, the call still ends as done, and GetResult
        // then answers false.
        if (reply)
            OnReplyChunk(reply.Get());
        SetState(RiloInternal::kRpcStateDone, false);
        return;
    }
    // The transport has its own copy of the bytes by the time the lender goes.
    const RiloPacketLender request(requestText.data(), requestText.size());
    if (!request.Get())
    {
        // Without a packet the call takes the empty-text path above, so this goes one level deep
        // and no further.
        Start(std::string());
        return;
    }
    fDispatch = RiloInternal::StartDispatch(request.Get(), this);
}

void JsonRPCInternal::Cancel()
{
    // A call that never reached the transport has nothing to cancel.
    if (fDispatch)
        RiloInternal::CancelDispatch(fDispatch);
}

bool JsonRPCInternal::GetResult(JsonValue& reply) const
{
    if (!fReply)
        return false;
    // Parsed straight from the delivered bytes: long strings land in their own blocks,
    // which the caller can take over.
    JsonValue parsed;
    // The packet is kept and parsed anew on each call, so the result can be asked for more than
    // once.
    const bool readable = parsed.ParseUtf8(std::string_view(fReply->Data(), fReply->Size()));
    const char* fault =
        readable ? RiloInternal::FindReplyFault(parsed, fRequestId) : RiloInternal::kReplyNotJson;
    // A fault replaces the whole reply, so nothing of an unreadable or mismatched one reaches the
    // caller.
    if (fault)
        MakeErrorReplyValue(reply, fRequestId, kBackEndRequestFailedError, fault);
    else
        reply = std::move(parsed);
    return true;
}

void JsonRPCInternal::SetState(int32 state, bool notifyAlways)
{
    const bool changed = state != fState;
    fState = state;
    // notifyAlways passes on progress within one state. Two calls of OnReceived in a row notify
    // the owner twice, while two of OnReplyChunk notify it at most once.
    if (changed || notifyAlways)
        fOwner.OnProgress();
}

void JsonRPCInternal::OnSent(uint64)
{
    SetState(RiloInternal::kRpcStateSending, true);
}

void JsonRPCInternal::OnExpectedSize(uint64)
{
    SetState(RiloInternal::kRpcStateReceiving, false);
}

void JsonRPCInternal::OnReplyChunk(RiloPacket* packet)
{
    // The same packet may be reported again; its reference is then already held, and a new one is
    // taken just for a different packet.
    if (packet != fReply.Get())
        fReply = RiloPacketRef::Share(packet);
    SetState(RiloInternal::kRpcStateReceiving, false);
}

void JsonRPCInternal::OnState(int32 state)
{
    SetState(state, true);
}

int32 JsonRPCInternal::OnError(int32 code, const char*)
{
    // The transport turns its errors into replies itself.
    return code;
}

void JsonRPCInternal::OnReceived(uint64)
{
    SetState(RiloInternal::kRpcStateReceiving, true);
}

RiloPacketRef JsonRPCInternal::MakeErrorReply(int32 code, const char* message)
{
    try
    {
        const std::string text = MakeErrorReplyText(fRequestId, code, message);
        return RiloPacketRef::CopyOf(text.data(), text.size());
    }
    catch (const std::bad_alloc&)
    {
        // An empty reference tells Start that memory ran out, and keeps the exception from leaving
        // this function.
        return RiloPacketRef();
    }
}
} // namespace Rilo
