// The back-end bridge through the real embedded interpreter and the laid-out back end:
// a trivial synchronous round trip (bounded below by the wait's first 1 ms sleep), 1,000
// asynchronous requests with 32 in flight, the time from a cancel to the caller's return,
// and a 10 MB document passed through (its copies counted; most of its time is the back end
// writing the reply).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "WideString.h"
#include "bridge/BackEndBridge.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcSync.h"
#include "bridge/RLRPCAsyncRequest.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "bridge/RiloPacket.h"
#include "foundation/CountedBlock.h"
#include "foundation/JsonValue.h"
#include "host/core/memory/AllocatorStats.h"
#include "RunBenchmarks.h"

namespace
{
using Clock = std::chrono::steady_clock;

// The callers pass literal JSON, at most with a number put in, so the outcome of the parse is not
// looked at here.
JsonValue Json(const std::string& text)
{
    JsonValue value;
    value.ParseUtf8(text);
    return value;
}

// Returns at once when no request is active. Otherwise it polls events between its looks at the
// count, and it has no time limit: a request that never ends keeps it here.
void WaitUntilIdle()
{
    auto& host = RiloInternal::BackEndBridge::Instance().Host();
    while (host.ActiveRequests() != 0)
    {
        PollRPCEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void SyncRoundTrip(benchmark::State& state)
{
    const JsonValue params = Json("{}");
    const Clock::time_point start = Clock::now();
    for (auto _ : state)
    {
        JsonRpcExchange exchange = CallJsonRpcSync("diag.echo", params, nullptr);
        if (!IsReplySuccess(exchange.reply))
        {
            state.SkipWithError("the back end did not answer");
            break;
        }
    }
    // The mean covers the whole loop on the wall clock: 100 round trips in 130 ms give wall_ms 1.3
    // and above_floor_ms 0.3.
    const double meanMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                          static_cast<double>(state.iterations());
    // Each round trip sleeps 1 ms before its first poll: what the call costs above that.
    state.counters["wall_ms"] = meanMs;
    state.counters["above_floor_ms"] = meanMs - 1.0;
}

// Keeps a sliding window of requests: each pass tops the window up, polls once, then collects
// whatever has finished, in any order. Making and destroying the requests is part of the measured
// time.
void AsyncThroughput(benchmark::State& state)
{
    const int total = 1000;
    const size_t inFlight = static_cast<size_t>(state.range(0));
    const JsonValue params = Json("{\"n\":1}");
    for (auto _ : state)
    {
        std::vector<std::unique_ptr<RLRPCAsyncRequest>> running;
        int started = 0, finished = 0, failed = 0;
        while (finished < total)
        {
            // With 32 in flight the first pass starts 32 requests, and later passes start as many
            // as the last one collected. Once 1,000 are started the window only drains.
            while (running.size() < inFlight && started < total)
            {
                running.push_back(std::make_unique<RLRPCAsyncRequest>("diag.echo", params));
                ++started;
            }
            PollRPCEvents();
            // The index moves on only past a request still running. Removing one puts the last
            // request in its place, and that one has to be looked at under the same index.
            for (size_t i = 0; i < running.size();)
            {
                if (!running[i]->IsDone())
                {
                    ++i;
                    continue;
                }
                JsonValue reply;
                RLRemoteServiceStatus status;
                running[i]->GetResult(reply, status);
                // A failed reply still counts as finished, or the outer loop would never reach its
                // total.
                failed += !IsReplySuccess(reply);
                ++finished;
                running[i] = std::move(running.back());
                running.pop_back();
            }
            std::this_thread::yield();
        }
        if (failed)
            state.SkipWithError("some requests failed");
    }
    // Two iterations in half a second count as 2,000 requests and give 4,000 per second.
    state.counters["requests_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * total, benchmark::Counter::kIsRate);
}

// Cancels on its first question and notes when.
class CancellingProgress : public RLRemoteServiceProgress
{
public:
    // The time is taken anew at every question, so the last one asked is what the caller measures
    // from.
    bool IsCancelled() override
    {
        cancelledAt = Clock::now();
        code = kRemoteServiceCancelledError;
        return true;
    }
    Clock::time_point cancelledAt;
};

// Only the stretch from the cancel to the return is reported as the iteration's time. What the
// call spent before it asked about cancelling is left out.
void CancelToReturn(benchmark::State& state)
{
    const JsonValue params = Json("{\"ms\":300}");
    for (auto _ : state)
    {
        CancellingProgress progress;
        JsonRpcExchange exchange = CallJsonRpcSync("diag.sleep", params, &progress);
        const double seconds = std::chrono::duration<double>(Clock::now() - progress.cancelledAt).count();
        state.SetIterationTime(seconds);
    }
    // A cancelled call can return while its request is still active, so the rest are waited out
    // here and do not run into the next benchmark.
    WaitUntilIdle();
}

void TenMegabyteDocument(benchmark::State& state)
{
    const uint64 size = 10 * 1000 * 1000;
    const JsonValue params = Json("{\"bytes\":" + std::to_string(size) + "}");
    uint64 copies = 0, copiedBytes = 0, blocks = 0, calls = 0;
    double parseSeconds = 0;
    for (auto _ : state)
    {
        // These counters are running totals, so each round takes the difference. They are read
        // before the request is made, which brings its own copies and blocks into the count.
        const uint64 copiesBefore = RiloPacket::Copies();
        const uint64 bytesBefore = RiloPacket::CopiedBytes();
        const uint64 blocksBefore = HostAllocatorStats::Allocations();
        // Polled without pause: the synchronous wait's schedule would hide the cost.
        RLRPCAsyncRequest request("diag.bigdoc", params);
        while (!request.IsDone())
        {
            PollRPCEvents();
            std::this_thread::yield();
        }
        JsonValue reply;
        RLRemoteServiceStatus status;
        const Clock::time_point parseStart = Clock::now();
        request.GetResult(reply, status);
        parseSeconds += std::chrono::duration<double>(Clock::now() - parseStart).count();
        // The block leaves the reply together with its ownership, so a document that arrived whole
        // is freed at the end of the round, after the counters are read.
        CountedBlock* document = reply.GetOrAddMember("result").ReleaseStringBlock();
        if (!document || document->length != size)
        {
            state.SkipWithError("the document did not arrive whole");
            break;
        }
        copies += RiloPacket::Copies() - copiesBefore;
        copiedBytes += RiloPacket::CopiedBytes() - bytesBefore;
        blocks += HostAllocatorStats::Allocations() - blocksBefore;
        ++calls;
        FreeCountedBlock(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
    // Only rounds with a whole document are counted; when the first one fails, there is nothing to
    // divide by.
    if (calls)
    {
        // Per call: the transport's copies (request and reply) and the host blocks made.
        state.counters["packet_copies"] = static_cast<double>(copies) / calls;
        state.counters["copied_MB"] = static_cast<double>(copiedBytes) / calls / 1e6;
        state.counters["host_blocks"] = static_cast<double>(blocks) / calls;
        // Of the time: reading the reply into its value, on the caller's thread.
        state.counters["parse_ms"] = parseSeconds * 1000 / calls;
    }
}
} // namespace

int main(int argc, char** argv)
{
    // The environment and the home folder have to be set before the first call, which starts the
    // interpreter.
    setenv("OSTREL_DIAGNOSTICS", "1", 1);
    SetBackEndHome(WideString(VELTRO_BINARY_DIR "/plugins/Veltro Resources/ostrel"));
    // Started once, outside every measurement.
    CallJsonRpcSync("diag.echo", Json("{}"), nullptr);

    // Real time is used because the calling thread mostly sleeps or waits, and its CPU time would
    // show little of the round trip.
    benchmark::RegisterBenchmark("Bridge_SyncRoundTrip", SyncRoundTrip)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Bridge_Async1000", AsyncThroughput)
        ->Arg(32)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    // The count is fixed because the library otherwise repeats until the reported times add up to
    // its minimum. At 100 microseconds a round, half a second would take 5,000 rounds, each far
    // longer on the clock than what it reports.
    benchmark::RegisterBenchmark("Bridge_CancelToReturn", CancelToReturn)
        ->UseManualTime()
        ->Iterations(20)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Bridge_10MBDocument", TenMegabyteDocument)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);

    if (const int failed = RunRegisteredBenchmarks(argc, argv); failed != 0)
        return failed;

    // Active requests are drained before the shutdown is asked for, and again after it.
    WaitUntilIdle();
    RequestBackEndShutdown();
    WaitUntilIdle();
    return 0;
}
