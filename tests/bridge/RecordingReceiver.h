/*
 * Test support for driving the transport without the layers above it. RawCall starts a dispatch
 * for a request text and owns its record; RecordingReceiver gets the callbacks and turns them into
 * short event strings. Tests then wait on the receiver's state or on the worker itself, and
 * compare the events and the reply.
 */
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/BackEndBridge.h"
#include "support/WaitUntil.h"
#include "bridge/RiloPacket.h"
#include "bridge/RpcWorker.h"

// A call's receiver that writes down what reaches it, for tests of the transport alone.
class RecordingReceiver final : public RiloInternal::Dispatcher::Callback
{
public:
    void OnSent(uint64 bytes) override { Add("sent " + std::to_string(bytes)); }
    void OnExpectedSize(uint64 bytes) override { Add("expected " + std::to_string(bytes)); }
    void OnReceived(uint64 bytes) override { Add("received " + std::to_string(bytes)); }
    void OnReplyChunk(RiloPacket* packet) override
    {
        // The bytes are copied out of the packet, and a later chunk replaces an earlier one
        // instead of being appended.
        reply.assign(packet->Data(), packet->Size());
        Add("reply");
    }
    void OnState(int32 value) override
    {
        state = value;
        Add("state " + std::to_string(value));
        // The hook runs after the state and its event are stored, so it sees both.
        if (onState)
            onState(value);
    }
    int32 OnError(int32 code, const char*) override { return code; }
    RiloPacketRef MakeErrorReply(int32 code, const char* message) override
    {
        const std::string text = "error " + std::to_string(code) + " " + message;
        return RiloPacketRef::CopyOf(text.data(), text.size());
    }

    std::vector<std::string> events;
    std::string reply;
    std::atomic<int32> state{-1};
    std::function<void(int32)> onState;

private:
    void Add(std::string event) { events.push_back(std::move(event)); }
};

// One request through the transport, destroyed with the object.
class RawCall
{
public:
    explicit RawCall(const std::string& text) : fText(text)
    {
        // The packet is lent over fText only during this constructor. When the lender goes,
        // remaining holders get their own copy of the bytes.
        const RiloPacketLender lent(fText.data(), fText.size());
        record = RiloInternal::StartDispatch(lent.Get(), &receiver);
    }
    // The record goes before the members are destroyed, so the receiver it was given is still
    // alive here.
    ~RawCall() { RiloInternal::DestroyDispatch(record); }
    // A copy would hold the same record and destroy it a second time.
    RawCall(const RawCall&) = delete;
    RawCall& operator=(const RawCall&) = delete;

    // Polls until the call has ended (state 4 or more); false after the deadline.
    bool WaitUntilEnded()
    {
        // The state starts at -1, so a call that has reported nothing yet counts as running.
        return WaitUntil([this] { return receiver.state >= RiloInternal::kRpcStateDone; });
    }
    // Waits, without polling, until the worker has posted its last event.
    bool WaitUntilWorkerLeaves()
    {
        return WaitUntil([this] { return record->Worker()->leaving.load(); }, std::chrono::seconds(30),
                         WhileWaiting::kOnlySleep);
    }

    RecordingReceiver receiver;
    RiloInternal::DispatchRPC* record = nullptr;

private:
    std::string fText;
};

// Both texts are pasted in unescaped, so params must itself be valid JSON: "m" and "{}" give
// {"jsonrpc":"2.0","method":"m","id":1,"params":{}}.
inline std::string RequestText(const std::string& method, const std::string& params, int id = 1)
{
    return "{\"jsonrpc\":\"2.0\",\"method\":\"" + method + "\",\"id\":" + std::to_string(id) +
           ",\"params\":" + params + "}";
}
