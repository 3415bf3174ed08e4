#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "BackEndFixture.h"
#include "RecordingReceiver.h"
#include "bridge/BackEndBridge.h"

using RiloInternal::kInterpreterIdle;
using RiloInternal::kInterpreterRunning;
using RiloInternal::kInterpreterShutdownRequested;

namespace
{
const std::string kEcho = RequestText("diag.echo", "{\"a\":1}");
const std::string kNotStarted = "error -1000 can't start Ostrel, please contact Support";
} // namespace

TEST_F(BackEndTest, MissingFolderNeverLoadsAndEveryRequestFails)
{
    SetBackEndHome(WideString(""));
    for (int round = 0; round < 2; ++round)
    {
        RawCall call(kEcho);
        ASSERT_TRUE(call.WaitUntilEnded());
        EXPECT_EQ(call.receiver.reply, kNotStarted);
        EXPECT_EQ(call.receiver.state, RiloInternal::kRpcStateDone);
    }
    EXPECT_FALSE(Host().IsInterpreterLoaded());
    EXPECT_FALSE(OutputHas("RiLo: can't load"));
}

TEST_F(BackEndTest, MissingLibraryIsReportedAndRetriedByTheNextRequest)
{
    BackEndHome::Options options = Embed("introspect");
    options.withInterpreter = false;
    UseHome(options);
    const std::string expected =
        "RiLo: can't load '" + fHome->LibraryPath(RiloInternal::kPythonLibraryFileName) + "': ";
    for (int round = 1; round <= 2; ++round)
    {
        RawCall call(kEcho);
        ASSERT_TRUE(call.WaitUntilEnded());
        EXPECT_EQ(call.receiver.reply, kNotStarted);
        const auto lines = output.Lines();
        int loads = 0;
        for (const auto& line : lines)
            loads += line.rfind(expected, 0) == 0 && line.find("[126]\n") != std::string::npos;
        EXPECT_EQ(loads, round) << output.All();
        EXPECT_EQ(Host().State(), kInterpreterIdle);
    }
    EXPECT_TRUE(OutputHas("Ostrel: can't start\n"));
}

TEST_F(BackEndTest, LibraryLackingOneEntryPointFailsTheStart)
{
    BackEndHome::Options options = Embed("introspect");
    options.interpreter = VELTRO_FAKE_PYTHON_INCOMPLETE;
    UseHome(options);
    RawCall call(kEcho);
    ASSERT_TRUE(call.WaitUntilEnded());
    EXPECT_EQ(call.receiver.reply, kNotStarted);
    EXPECT_TRUE(OutputHas("Py_GetExecPrefix")) << output.All();
    EXPECT_TRUE(OutputHas("[127]\n"));
    EXPECT_TRUE(OutputHas("Ostrel: can't start\n"));
    EXPECT_FALSE(Host().IsInterpreterLoaded());
}

TEST_F(BackEndTest, LibraryOfAnotherVersionIsNotConfigured)
{
    BackEndHome::Options options = Embed("introspect");
    options.interpreter = VELTRO_FAKE_PYTHON_OTHER_VERSION;
    UseHome(options);
    RawCall call(kEcho);
    ASSERT_TRUE(call.WaitUntilEnded());
    EXPECT_EQ(call.receiver.reply, kNotStarted);
    EXPECT_TRUE(OutputHas("interpreter 3.12.1 (fake) is not 3.11")) << output.All();
    EXPECT_TRUE(OutputHas("Ostrel: can't start\n"));
    EXPECT_FALSE(Host().IsInterpreterLoaded());
}

TEST_F(BackEndTest, EmbedWithoutCallableEntryFailsTheStart)
{
    UseHome(Embed("not_callable"));
    RawCall call(kEcho);
    ASSERT_TRUE(call.WaitUntilEnded());
    EXPECT_EQ(call.receiver.reply, kNotStarted);
    EXPECT_TRUE(OutputHas("Ostrel: can't find server entry point\n"));
    EXPECT_TRUE(OutputHas("Ostrel: can't start\n"));
    EXPECT_FALSE(Host().IsInterpreterLoaded());
    EXPECT_EQ(Host().State(), kInterpreterIdle);
}

TEST_F(BackEndTest, MissingEmbedModuleIsReportedWithItsTraceback)
{
    UseHome(BackEndHome::Options());
    RawCall call(kEcho);
    ASSERT_TRUE(call.WaitUntilEnded());
    EXPECT_EQ(call.receiver.reply, kNotStarted);
    EXPECT_TRUE(OutputHas(" can't import Ostrel.\n\n")) << output.All();
    EXPECT_TRUE(OutputHas("ModuleNotFoundError"));
}

// The interpreter cannot be initialised twice in a process whose first initialisation
// failed half-way, so this one runs in a child process of its own.
TEST_F(BackEndTest, MissingStandardLibraryFailsTheInitialisation)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    BackEndHome::Options options = Embed("introspect");
    options.withStandardLibrary = false;
    UseHome(options);
    EXPECT_EXIT(
        {
            bool reported = false;
            {
                RawCall call(kEcho);
                reported = call.WaitUntilEnded() && call.receiver.reply == kNotStarted &&
                           OutputHas("Rilo: Error while initializing Ostrel (Py)\n") &&
                           OutputHas("Ostrel: can't start\n");
            }
            // Leaves as a process should: nothing running, so that the sanitizers' checks
            // at exit see a clean end.
            std::exit(reported && WaitUntilIdle() && !Host().IsInterpreterLoaded() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(BackEndTest, InterpreterIsIsolatedInTheBackEndFolder)
{
    UseHome(Embed("introspect"));
    RawCall call(RequestText("introspect", "{}"));
    ASSERT_TRUE(call.WaitUntilEnded());
    const std::string& reply = call.receiver.reply;
    const std::string lib = fHome->Path() + "/lib";
    EXPECT_NE(reply.find("\"path\": [\"" + lib + "\", \"" + lib + "/library.zip\"]"), std::string::npos)
        << reply;
    EXPECT_NE(reply.find("\"site\": false"), std::string::npos);
    EXPECT_NE(reply.find("\"isolated\": 1"), std::string::npos);
    // Every module that came from a file came from the back end's folder.
    EXPECT_EQ(reply.find("/usr/lib/python3"), std::string::npos) << reply;
}

TEST_F(BackEndTest, ShutdownWithoutRequestsLeavesNothingToFinalize)
{
    UseLaidOutBackEnd();
    RequestBackEndShutdown();
    EXPECT_EQ(Host().State(), kInterpreterIdle);
    EXPECT_FALSE(Host().IsInterpreterLoaded());
}

TEST_F(BackEndTest, ShutdownFinalizesOnceTheLastCallIsReleased)
{
    UseLaidOutBackEnd();
    auto call = std::make_unique<RawCall>(kEcho);
    ASSERT_TRUE(call->WaitUntilEnded());
    EXPECT_EQ(Host().State(), kInterpreterRunning);
    RequestBackEndShutdown();
    EXPECT_EQ(Host().State(), kInterpreterShutdownRequested);
    EXPECT_TRUE(Host().IsInterpreterLoaded());
    call.reset();
    EXPECT_EQ(Host().State(), kInterpreterIdle);
    EXPECT_FALSE(Host().IsInterpreterLoaded());

    // The next request starts it again.
    RawCall again(kEcho);
    ASSERT_TRUE(again.WaitUntilEnded());
    EXPECT_NE(again.receiver.reply.find("\"result\""), std::string::npos) << again.receiver.reply;
}

TEST_F(BackEndTest, RequestDuringPendingShutdownKeepsTheInterpreter)
{
    UseLaidOutBackEnd();
    auto first = std::make_unique<RawCall>(kEcho);
    ASSERT_TRUE(first->WaitUntilEnded());
    RequestBackEndShutdown();
    ASSERT_EQ(Host().State(), kInterpreterShutdownRequested);
    auto second = std::make_unique<RawCall>(kEcho);
    EXPECT_EQ(Host().State(), kInterpreterRunning);
    ASSERT_TRUE(second->WaitUntilEnded());
    first.reset();
    second.reset();
    EXPECT_EQ(Host().State(), kInterpreterRunning);
    EXPECT_TRUE(Host().IsInterpreterLoaded());
}

// The back end has imported threading: finalising on the worker's thread would never return.
TEST_F(BackEndTest, UnloadWhileARequestIsInFlightFinalizesAfterItOnThisThread)
{
    UseLaidOutBackEnd();
    auto call = std::make_unique<RawCall>(RequestText("diag.sleep", "{\"ms\":300}"));
    // The call goes away while its worker is inside the back end; the unload's flush then
    // detaches that worker, which still counts as active.
    call.reset();
    RequestBackEndShutdown();
    EXPECT_EQ(Host().State(), kInterpreterShutdownRequested);
    EXPECT_EQ(Host().ActiveRequests(), 1);
    EXPECT_TRUE(Host().IsInterpreterLoaded());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Host().State(), kInterpreterIdle);
    EXPECT_FALSE(Host().IsInterpreterLoaded());
}

TEST_F(BackEndTest, DetachedWorkersAlwaysBringTheCountToZero)
{
    UseLaidOutBackEnd();
    for (int round = 0; round < 40; ++round)
    {
        auto call = std::make_unique<RawCall>(
            RequestText("diag.sleep", "{\"ms\":" + std::to_string(round % 4) + "}"));
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (round % 5)));
        call.reset();
        RiloInternal::FlushDispatcherEvents();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Host().ActiveRequests() != 0 && std::chrono::steady_clock::now() < deadline)
    {
        PollRPCEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(Host().ActiveRequests(), 0);
}
