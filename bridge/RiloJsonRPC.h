#pragma once
#include <memory>

#include "HostTypes.h"
#include "bridge/RiloRPC.h"

class JsonValue;

namespace Rilo
{
class JsonRPCInternal;

// One JSON-RPC call. Its state moves as the transport's events are delivered by polls
// (PollRPCEvents), on the polling thread.
class JsonRPC : public RPC
{
public:
    // Writes the request's text and hands it to the transport, which starts the worker.
    explicit JsonRPC(const JsonValue& request);
    // An unfinished call is abandoned: its worker runs out and its results are dropped.
    virtual ~JsonRPC();
    JsonRPC(const JsonRPC&) = delete;
    JsonRPC& operator=(const JsonRPC&) = delete;

    // Called whenever the call's state or progress changes.
    virtual void OnProgress();

    void Cancel();
    // 0 created, 1 sending, 2 waiting, 3 receiving, 4 done, 5 cancelling, 6 cancelled.
    int32 GetState() const;
    // The delivered reply, parsed. A reply that is no JSON-RPC reply to this request comes
    // back as an error reply that says so. False, the value untouched, when no reply was
    // delivered.
    [[nodiscard]] bool GetResult(JsonValue& reply) const;

private:
    std::unique_ptr<JsonRPCInternal> fInternal;
};
} // namespace Rilo
