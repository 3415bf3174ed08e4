/*
 * Starts, fails, stops and unloads the back end's interpreter through real calls, and checks what
 * a caller sees at each turn. The fixture tests choose a home, send diagnostic requests, and then
 * read the state of the one host behind BackEndBridge::Instance(), so the order of request,
 * shutdown and release is what each of them is about. The last test leaves that host alone: it
 * loads a separate client library in a child process and judges it by the exit status.
 */
#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "EndToEndFixture.h"
#include "bridge/JsonRpcReply.h"
#include "bridge/JsonRpcSync.h"
#include "bridge/RLRPCAsyncRequest.h"
#include "support/BackEndHome.h"
#include "support/DebugCapture.h"

using RiloInternal::BackEndBridge;

namespace
{
// Only the embed module is replaced; the interpreter settings keep their defaults, so a caller can
// spoil one of them and know that nothing else differs.
BackEndHome::Options WithEmbed(const char* fixture)
{
    BackEndHome::Options options;
    options.embedModule = std::string(VELTRO_FIXTURES_DIR) + "/" + fixture + "/embed.py";
    return options;
}
} // namespace

// Whatever the cause, the caller gets the same code and the same message; the particular cause
// shows only in the debug output. So each case checks both places.
TEST_F(EndToEndTest, BackEndsThatCannotStartFailEveryCallWithMinus1000)
{
    struct Case
    {
        const char* name;
        BackEndHome::Options options;
        const char* output;
    };
    // This case and the next share one embed module and differ only in the interpreter: here there
    // is none, below it is a library that lacks an entry point.
    BackEndHome::Options noLibrary = WithEmbed("introspect");
    noLibrary.withInterpreter = false;
    BackEndHome::Options incomplete = WithEmbed("introspect");
    incomplete.interpreter = VELTRO_FAKE_PYTHON_INCOMPLETE;
    // A null output marks the case that gets no home folder at all: the loop then sets an empty
    // path and checks that no load was reported.
    const Case cases[] = {
        {"missing folder", BackEndHome::Options(), nullptr},
        {"missing library", noLibrary, "RiLo: can't load '"},
        {"library lacking an entry point", incomplete, "Py_GetExecPrefix"},
        {"embed without a callable entry", WithEmbed("not_callable"),
         "Ostrel: can't find server entry point"},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case and before the home is set, so that a message from an earlier
        // case cannot satisfy this one. The home below must outlive both calls, because the host
        // is pointed at its path.
        DebugCapture output;
        std::unique_ptr<BackEndHome> home;
        if (c.output)
        {
            home = std::make_unique<BackEndHome>(VELTRO_OSTREL_HOME, RiloInternal::kPythonLibraryFileName,
                                                 c.options);
            SetBackEndHome(home->WidePath());
        }
        else
            SetBackEndHome(WideString(""));
        // The second attempt shows that a failed start leaves nothing behind that would turn the
        // next call into a success or into another error.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            RecordingProgress progress;
            JsonRpcExchange exchange = CallJsonRpcSync("diag.echo", Json("{}"), &progress);
            EXPECT_FALSE(IsReplySuccess(exchange.reply)) << c.name;
            EXPECT_EQ(progress.code, kBackEndStartError) << c.name;
            EXPECT_EQ(progress.message.GetUTF8String(), "can't start Ostrel, please contact Support")
                << c.name;
        }
        // With an empty home the host must give up before it tries a library, so even the load
        // message has to be absent.
        if (c.output)
            EXPECT_NE(output.All().find(c.output), std::string::npos) << c.name << ": " << output.All();
        else
            EXPECT_EQ(output.All().find("RiLo: can't load"), std::string::npos) << output.All();
        EXPECT_FALSE(BackEndBridge::Instance().Host().IsInterpreterLoaded()) << c.name;
    }
}

// Dropping the request object does not stop the work in the back end. The shutdown therefore has
// to wait for the worker, and the host passes through the requested state before it becomes idle.
TEST_F(EndToEndTest, UnloadWhileARequestIsInFlightFinalizesOnceItHasEnded)
{
    auto request = std::make_unique<RLRPCAsyncRequest>("diag.sleep", Json(R"({"ms":300})"));
    PollRPCEvents();
    request.reset();
    RequestBackEndShutdown();
    auto& host = BackEndBridge::Instance().Host();
    // These two checks count on the 300 ms sleep still running: the shutdown is noted, but the
    // interpreter must stay loaded under the worker.
    EXPECT_EQ(host.State(), RiloInternal::kInterpreterShutdownRequested);
    EXPECT_TRUE(host.IsInterpreterLoaded());
    ASSERT_TRUE(WaitUntil([&] { return host.State() == RiloInternal::kInterpreterIdle; }));
    EXPECT_FALSE(host.IsInterpreterLoaded());
    EXPECT_EQ(host.ActiveRequests(), 0);
}

// A new call withdraws a shutdown that is still waiting, so the interpreter must not be finalized
// afterwards.
TEST_F(EndToEndTest, RequestAfterTheShutdownRequestKeepsTheBackEndRunning)
{
    auto& host = BackEndBridge::Instance().Host();
    // Held until after the second call although it is done by then; its release at the end must
    // leave the host running.
    auto pending = std::make_unique<RLRPCAsyncRequest>("diag.echo", Json("{}"));
    ASSERT_TRUE(WaitUntil([&] { return pending->IsDone(); }));
    RequestBackEndShutdown();
    ASSERT_EQ(host.State(), RiloInternal::kInterpreterShutdownRequested);

    RecordingProgress progress;
    JsonRpcExchange exchange = CallJsonRpcSync("diag.echo", Json(R"({"after":"shutdown"})"), &progress);
    EXPECT_TRUE(IsReplySuccess(exchange.reply));
    pending.reset();
    EXPECT_EQ(host.State(), RiloInternal::kInterpreterRunning);
    EXPECT_TRUE(host.IsInterpreterLoaded());
}

// The library is closed while a worker is still inside the back end: that worker later
// returns into the library's code, which must still be there. In a child process of its own,
// which must end as a process should.
TEST(BackEndUnload, AWorkerLeftInTheBackEndOutlivesTheUnloadOfItsLibrary)
{
    // In this style the child starts the test program afresh and runs only this test, instead of
    // forking a process that may already have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit codes 10, 11 and 12 tell which step failed: loading, finding the functions, or sending
    // the request. The request sleeps 8 s and the child stays until 10 s after its start, which
    // leaves up to 2 s for loading and starting before the worker's return would fall outside the
    // wait.
    EXPECT_EXIT(
        {
            setenv("OSTREL_DIAGNOSTICS", "1", 1);
            const auto started = std::chrono::steady_clock::now();
            void* library = ::dlopen(VELTRO_BRIDGE_CLIENT, RTLD_NOW | RTLD_LOCAL);
            if (!library)
                std::exit(10);
            auto setHome = reinterpret_cast<void (*)(const char*)>(::dlsym(library, "BridgeClientSetHome"));
            auto abandon =
                reinterpret_cast<bool (*)(const char*)>(::dlsym(library, "BridgeClientAbandonCall"));
            auto unload = reinterpret_cast<void (*)()>(::dlsym(library, "BridgeClientUnload"));
            if (!setHome || !abandon || !unload)
                std::exit(11);
            setHome(VELTRO_OSTREL_HOME);
            if (!abandon(R"({"jsonrpc":"2.0","id":1,"method":"diag.sleep","params":{"ms":8000}})"))
                std::exit(12);
            unload();
            ::dlclose(library);
            // Past the request's end: the worker has come back out of the back end.
            std::this_thread::sleep_until(started + std::chrono::seconds(10));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
