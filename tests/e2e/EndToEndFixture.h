/*
 * Frames each end-to-end test: the home is set before it, and afterwards the back end is shut down
 * and the home cleared, so the next test begins with a settled host. Tests build parameters with
 * Json, send them through the client, and pass a RecordingProgress to see the code and message or
 * to cancel the call.
 */
#pragma once
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "WideString.h"
#include "bridge/BackEndBridge.h"
#include "support/WaitUntil.h"
#include "bridge/RLRemoteServiceProgress.h"
#include "foundation/JsonValue.h"

// Calls through the public client into the back end as the build laid it out.
class EndToEndTest : public ::testing::Test
{
protected:
    // Runs before the suite's first SetUp, since the interpreter copies the environment when it
    // starts.
    static void SetUpTestSuite() { setenv("OSTREL_DIAGNOSTICS", "1", 1); }
    void SetUp() override { SetBackEndHome(WideString(VELTRO_OSTREL_HOME)); }
    void TearDown() override
    {
        RequestBackEndShutdown();
        // Waits for a settled host rather than for the idle state, so a test whose back end never
        // started passes too. The home is cleared only after that.
        EXPECT_TRUE(WaitUntil(
            []
            {
                auto& host = RiloInternal::BackEndBridge::Instance().Host();
                return host.ActiveRequests() == 0 &&
                       host.State() != RiloInternal::kInterpreterShutdownRequested;
            }));
        SetBackEndHome(WideString(""));
    }

    static JsonValue Json(const std::string& text)
    {
        JsonValue value;
        // Bad text is recorded as a failure, but the test goes on with the value as the parser
        // left it.
        EXPECT_TRUE(value.ParseUtf8(text)) << text;
        return value;
    }
    static std::string Text(const JsonValue& value)
    {
        std::string text;
        value.WriteUtf8(text);
        return text;
    }
};

// Writes down the states it is told; cancels once asked often enough.
class RecordingProgress : public RLRemoteServiceProgress
{
public:
    // A negative count never cancels. With 3, the first two questions answer false and the third
    // and later ones true; 0 and 1 both cancel at the first.
    explicit RecordingProgress(int cancelAfterRounds = -1) : fCancelAfter(cancelAfterRounds) {}
    void SetState(uint32 state) override { states.push_back(state); }
    bool IsCancelled() override
    {
        ++rounds;
        if (fCancelAfter < 0 || rounds < fCancelAfter)
            return false;
        code = kRemoteServiceCancelledError;
        message.SetCString("cancelled by the user");
        return true;
    }
    std::vector<uint32> states;
    int rounds = 0;

private:
    int fCancelAfter;
};
