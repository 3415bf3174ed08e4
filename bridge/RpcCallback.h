#pragma once
#include "HostTypes.h"
#include "bridge/RiloRPC.h"

class RiloPacket;

namespace RiloInternal
{
// Call states, as the transport reports them.
enum RpcCallState : int32
{
    kRpcStateCreated = 0,
    kRpcStateSending = 1,
    kRpcStateWaiting = 2, // never produced by the in-process transport
    kRpcStateReceiving = 3,
    kRpcStateDone = 4,
    kRpcStateCancelling = 5,
    kRpcStateCancelled = 6,
};

// The events of one request's transport. The worker reports them to its dispatch record;
// the record hands them on to the call's receiver on the polling thread.
class RPC_callback : public Rilo::RPC
{
public:
    virtual void OnSent(uint64 bytes) = 0;
    virtual void OnExpectedSize(uint64 bytes) = 0;
    // The holder takes its own reference when it keeps the packet.
    virtual void OnReplyChunk(RiloPacket* packet) = 0;
    virtual void OnState(int32 state) = 0;
    virtual int32 OnError(int32 code, const char* message) = 0;

protected:
    ~RPC_callback() = default;
};
} // namespace RiloInternal
