/*
 * Checks when the embedded interpreter is loaded, kept and finalised. Requests start it on demand,
 * and a start that fails must leave the host idle with nothing loaded so that the next request can
 * try again. A shutdown request takes effect only when no call or worker holds the interpreter any
 * longer, and a new request made before then cancels it. The tests therefore hold calls in
 * unique_ptrs where the moment of release matters, and compare the host's state before and after
 * it.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// Every start that fails leaves nothing loaded, says why, and is tried again whole by the
// next request, which fails the same way.
TEST_F(BackEndTest, StartsThatFailLeaveNothingLoadedAndAreRetriedByTheNextRequest)
{
    // One way to spoil a start, with the texts that the failed start has to write.
    struct Case
    {
        const char* name;
        bool withHome;
        BackEndHome::Options options;
        std::vector<std::string> messages; // each written once by every failed start
    };
    const std::string lib = "/lib/";
    BackEndHome::Options noLibrary = Embed("introspect");
    noLibrary.withInterpreter = false;
    BackEndHome::Options incomplete = Embed("introspect");
    incomplete.interpreter = VELTRO_FAKE_PYTHON_INCOMPLETE;
    BackEndHome::Options otherVersion = Embed("introspect");
    otherVersion.interpreter = VELTRO_FAKE_PYTHON_OTHER_VERSION;
    BackEndHome::Options noArchive = Embed("introspect");
    noArchive.withStandardLibrary = false;
    // Begins with the quote that closes the path in the message, so together with lib and a file
    // name it matches the end of the path, as in "/lib/library.zip': missing or not a file [126]".
    const std::string missing = "': missing or not a file [126]\n";
    // The cases with an Embed fixture and one changed option differ from a working folder in that
    // option alone, so their message can be put down to it.
    const Case cases[] = {
        {"no back-end folder", false, {}, {}},
        {"no interpreter library", true, noLibrary, {lib + RiloInternal::kPythonLibraryFileName + missing}},
        {"library lacking an entry point", true, incomplete, {"Py_GetExecPrefix", "[127]\n"}},
        {"library of another version", true, otherVersion, {"interpreter 3.12.1 (fake) is not 3.11"}},
        {"no standard library", true, noArchive, {lib + "library.zip" + missing}},
        {"no module embed", true, {}, {lib + "embed.py" + missing}},
        {"embed failing to import",
         true,
         Embed("import_fails"),
         {" can't import Ostrel.\n\n", "ModuleNotFoundError"}},
        {"embed without a callable entry",
         true,
         Embed("not_callable"),
         {"Ostrel: can't find server entry point\n"}},
    };
    for (const Case& c : cases)
    {
        // The capture runs through the whole test, so each case notes where its own output begins;
        // otherwise messages of earlier cases would be counted again.
        const size_t firstLine = output.Lines().size();
        // How often the case's own output holds the text.
        const auto occurrences = [&](const std::string& text)
        {
            const std::vector<std::string> lines = output.Lines();
            std::string written;
            // The lines are joined because an expected text can run over a line break, as " can't
            // import Ostrel.\n\n" does.
            for (size_t i = firstLine; i < lines.size(); ++i)
                written += lines[i];
            int count = 0;
            for (size_t at = written.find(text); at != std::string::npos; at = written.find(text, at + 1))
                ++count;
            return count;
        };
        if (c.withHome)
            UseHome(c.options);
        else
            SetBackEndHome(WideString(""));
        // The second round shows that the failure isn't remembered: each message has to occur once
        // after round 1 and twice after round 2, so a request that was refused without a new start
        // would fail the count.
        for (int round = 1; round <= 2; ++round)
        {
            RawCall call(kEcho);
            ASSERT_TRUE(call.WaitUntilEnded()) << c.name;
            EXPECT_EQ(call.receiver.reply, kNotStarted) << c.name;
            EXPECT_EQ(call.receiver.state, RiloInternal::kRpcStateDone) << c.name;
            EXPECT_EQ(Host().State(), kInterpreterIdle) << c.name;
            EXPECT_FALSE(Host().IsInterpreterLoaded()) << c.name;
            EXPECT_EQ(occurrences("Ostrel: can't start\n"), round) << c.name << ": " << output.All();
            for (const std::string& message : c.messages)
                EXPECT_EQ(occurrences(message), round) << c.name << ": " << message << "\n" << output.All();
        }
        // OutputHas searches the output of the whole test, not just of this case, so this check
        // relies on the case without a folder being first in the table.
        if (!c.withHome)
        {
            EXPECT_FALSE(OutputHas("RiLo: can't load")) << output.All();
        }
    }
}

// A start that found the folder broken leaves nothing behind: once the folder is mended,
// the next request starts the back end, without a restart of the host.
TEST_F(BackEndTest, AMendedBackEndFolderStartsWithTheNextRequest)
{
    UseHome(Embed("introspect"));
    const std::filesystem::path archive = fHome->Path() + "/lib/library.zip";
    const std::filesystem::path aside = fHome->Path() + "/lib/library.zip.aside";
    // Only the archive is moved, and within the same folder, so that renaming it back mends the
    // home without a new SetBackEndHome.
    std::filesystem::rename(archive, aside);
    {
        RawCall broken(kEcho);
        ASSERT_TRUE(broken.WaitUntilEnded());
        EXPECT_EQ(broken.receiver.reply, kNotStarted);
        EXPECT_FALSE(Host().IsInterpreterLoaded());
    }
    std::filesystem::rename(aside, archive);
    RawCall mended(kEcho);
    ASSERT_TRUE(mended.WaitUntilEnded());
    EXPECT_NE(mended.receiver.reply.find("\"result\""), std::string::npos)
        << mended.receiver.reply << output.All();
    EXPECT_EQ(Host().State(), kInterpreterRunning);
}

TEST_F(BackEndTest, InterpreterIsIsolatedInTheBackEndFolder)
{
    UseHome(Embed("introspect"));
    RawCall call(RequestText("introspect", "{}"));
    ASSERT_TRUE(call.WaitUntilEnded());
    const std::string& reply = call.receiver.reply;
    const std::string lib = fHome->Path() + "/lib";
    // The search text includes both brackets of the list, so a third entry, before or after these
    // two, would make it fail.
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
    // No request was made, so no interpreter was started and the host is idle at once instead of
    // waiting in the shutdown-requested state.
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
    // The request has ended, but the call object still exists and holds the interpreter, so the
    // shutdown can only be noted.
    EXPECT_EQ(Host().State(), kInterpreterShutdownRequested);
    EXPECT_TRUE(Host().IsInterpreterLoaded());
    // Releasing the last call does the finalising before reset returns, which is why the state is
    // checked next without a wait.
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
    // The new request takes back the pending shutdown as soon as it is made, before its reply is
    // there.
    EXPECT_EQ(Host().State(), kInterpreterRunning);
    ASSERT_TRUE(second->WaitUntilEnded());
    first.reset();
    second.reset();
    // Both calls are gone and the interpreter still runs, so the earlier shutdown was dropped and
    // not merely put off; TearDown asks for a new one.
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
    // WaitUntilIdle wants no active request and also a state other than shutdown requested, so its
    // success means that the finalising is over, not just the worker.
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Host().State(), kInterpreterIdle);
    EXPECT_FALSE(Host().IsInterpreterLoaded());
}

TEST_F(BackEndTest, DetachedWorkersAlwaysBringTheCountToZero)
{
    UseLaidOutBackEnd();
    // The sleep takes 4 values (0 to 3 ms) and the delay 5 (0 to 2000 microseconds), so 40 rounds
    // go through all 20 pairs twice and drop the call at different points of its worker's life.
    for (int round = 0; round < 40; ++round)
    {
        auto call = std::make_unique<RawCall>(
            RequestText("diag.sleep", "{\"ms\":" + std::to_string(round % 4) + "}"));
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (round % 5)));
        call.reset();
        RiloInternal::FlushDispatcherEvents();
    }
    // A single worker that failed to count itself out would keep this above zero until the wait
    // gives up.
    EXPECT_TRUE(WaitUntil([] { return Host().ActiveRequests() == 0; }));
}
