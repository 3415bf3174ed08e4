#pragma once
#include <memory>

#include "HostTypes.h"

class JsonValue;
class RLRemoteServiceStatus;
namespace Rilo
{
class JsonRPC;
}

// An asynchronous back-end call: callers poll (PollRPCEvents) and then ask IsDone.
class RLRPCAsyncRequest
{
public:
    // Builds the request and starts it. The method's text must outlive the call.
    RLRPCAsyncRequest(const char* method, const JsonValue& params);
    // Does not cancel: an unfinished call is abandoned and its results are dropped.
    virtual ~RLRPCAsyncRequest();
    RLRPCAsyncRequest(const RLRPCAsyncRequest&) = delete;
    RLRPCAsyncRequest& operator=(const RLRPCAsyncRequest&) = delete;

    void Cancel();
    [[nodiscard]] bool IsDone() const;
    // Only when done: the reply, with its error (if any) in the status. False otherwise.
    bool GetResult(JsonValue& reply, RLRemoteServiceStatus& status) const;

private:
    std::unique_ptr<Rilo::JsonRPC> fCall;
};
