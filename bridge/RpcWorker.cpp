#include "bridge/PythonApi.h"

#include "bridge/RpcWorker.h"

#include <atomic>
#include <cstdlib>

#include <boost/chrono.hpp>
#include <boost/thread/thread.hpp>

#include "bridge/InterpreterHost.h"
#include "bridge/RLRemoteServiceStatus.h"
#include "bridge/TransportMessages.h"

namespace RiloInternal
{
namespace
{
std::atomic<int> gFailingWorkerStarts{0};

// The worker's last event: the state the call ends in.
void PostFinalStateLocked(RPC* rpc) REQUIRES(rpc->mutex)
{
    if (rpc->dispatch)
        rpc->dispatch->OnState(rpc->cancelled ? kRpcStateCancelled : kRpcStateDone);
    rpc->leaving.store(true, std::memory_order_release);
}

void PostErrorLocked(RPC* rpc, int32 code, const char* message) REQUIRES(rpc->mutex)
{
    if (rpc->dispatch)
        rpc->dispatch->OnError(code, message);
}

// Records the entry function's outcome. Under the interpreter lock too.
void PostOutcomeLocked(RPC* rpc, PyObject* result) REQUIRES(rpc->mutex)
{
    RPC_callback* dispatch = rpc->dispatch;
    if (!dispatch)
        return;
    dispatch->OnSent(rpc->request->Size());
    dispatch->OnState(kRpcStateReceiving);

    const char* failure = kRequestFailedMessage;
    if (result)
    {
        Py_ssize_t length = 0;
        const char* text = gPython.PyUnicode_AsUTF8AndSize(result, &length);
        if (text)
        {
            dispatch->OnExpectedSize(static_cast<uint64>(length));
            // The one copy of the reply, made while the interpreter's string is still alive
            // and before any other thread can see the packet.
            const RiloPacketRef reply = RiloPacketRef::CopyOf(text, static_cast<uint64>(length));
            if (reply)
                dispatch->OnReplyChunk(reply.Get());
            else
                dispatch->OnError(kRPCPacketGenerationError, kPacketGenerationMessage);
            return;
        }
        // Anything but a string is the back end failing, not text to read.
        failure = kReplyNotTextMessage;
    }
    char* description = FormatPythonException(failure);
    dispatch->OnError(kBackEndRequestFailedError, description ? description : failure);
    std::free(description);
}

// The worker's end: when it was detached, it owns its request and ends its count.
void FinishWorker(RPC* rpc, bool ownsItself)
{
    if (!ownsItself)
        return;
    InterpreterHost& host = rpc->host;
    delete rpc;
    host.EndRequest();
}
} // namespace

RPC::RPC(RiloPacketRef requestPacket, InterpreterHost& interpreter)
    : request(std::move(requestPacket)), host(interpreter)
{
}

RPC::~RPC() = default;

void RunRpcWorker(RPC* rpc)
{
    PyObject* entry = rpc->host.EntryFunction();
    bool ownsItself = false;
    if (!entry)
    {
        {
            Veltro::MutexLock lock(rpc->mutex);
            if (!rpc->cancelled)
                PostErrorLocked(rpc, kBackEndStartError, kBackEndStartMessage);
            PostFinalStateLocked(rpc);
            ownsItself = rpc->detached;
        }
        FinishWorker(rpc, ownsItself);
        return;
    }

    {
        Veltro::MutexLock lock(rpc->mutex);
        // After a cancel the call's state only moves on to its end.
        if (!rpc->cancelled && rpc->dispatch)
            rpc->dispatch->OnState(kRpcStateSending);
    }

    // The back end runs outside the request mutex: a cancel never waits for it.
    const PyGILState_STATE interpreterLock = gPython.PyGILState_Ensure();
    PyObject* result = gPython._PyObject_CallFunction_SizeT(entry, "s#", rpc->request->Data(),
                                                            static_cast<Py_ssize_t>(rpc->request->Size()));
    {
        Veltro::MutexLock lock(rpc->mutex);
        if (!rpc->cancelled)
            PostOutcomeLocked(rpc, result);
        gPython.PyErr_Clear();
        gPython.Py_DecRef(result);
        gPython.PyGILState_Release(interpreterLock);
        PostFinalStateLocked(rpc);
        ownsItself = rpc->detached;
    }
    FinishWorker(rpc, ownsItself);
}

bool StartRpcWorker(RPC& rpc)
{
    int failing = gFailingWorkerStarts.load();
    while (failing > 0 && !gFailingWorkerStarts.compare_exchange_weak(failing, failing - 1))
    {
    }
    if (failing > 0)
        return false;
    try
    {
        rpc.worker = std::make_unique<boost::thread>(&RunRpcWorker, &rpc);
        return true;
    }
    catch (...)
    {
        rpc.worker.reset();
        return false;
    }
}

bool IsWorkerRunning(RPC* rpc)
{
    boost::thread* worker = rpc ? rpc->worker.get() : nullptr;
    if (!worker)
        return false;
    // Still inside the back end or before its last event: it cannot be joined now, and the
    // caller, which may hold the dispatcher mutex, should not wait for it.
    if (worker->joinable() && !rpc->leaving.load(std::memory_order_acquire))
        return true;
    if (worker->joinable() &&
        !worker->try_join_until(boost::chrono::steady_clock::now() + boost::chrono::milliseconds(10)))
        return true;
    rpc->worker.reset();
    return false;
}

void ReleaseRpc(std::unique_ptr<RPC> rpc)
{
    if (!rpc)
        return;
    if (IsWorkerRunning(rpc.get()))
    {
        Veltro::MutexLock lock(rpc->mutex);
        if (!rpc->leaving)
        {
            // The worker runs out on its own, posts nothing more, frees its request and
            // ends its count when it has left the interpreter.
            rpc->cancelled = true;
            rpc->dispatch = nullptr;
            rpc->detached = true;
            rpc->worker->detach();
            rpc->worker.reset();
            static_cast<void>(rpc.release()); // the thread owns it now
            return;
        }
    }
    // It has posted its last event and only returns now.
    if (rpc->worker)
        rpc->worker->join();
    rpc->worker.reset();
    InterpreterHost& host = rpc->host;
    rpc.reset();
    host.EndRequest();
}

void FailNextWorkerStartsForTesting(int count)
{
    gFailingWorkerStarts.store(count);
}
} // namespace RiloInternal
