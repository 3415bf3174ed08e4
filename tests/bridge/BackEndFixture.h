#pragma once
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "bridge/BackEndBridge.h"
#include "support/WaitUntil.h"
#include "support/BackEndHome.h"
#include "support/DebugCapture.h"

// Each test makes its own back-end folder and leaves the interpreter shut down.
class BackEndTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { setenv("OSTREL_DIAGNOSTICS", "1", 1); }

    void UseHome(const BackEndHome::Options& options)
    {
        fHome =
            std::make_unique<BackEndHome>(VELTRO_OSTREL_HOME, RiloInternal::kPythonLibraryFileName, options);
        SetBackEndHome(fHome->WidePath());
    }
    // The back end as the build laid it out.
    void UseLaidOutBackEnd() { SetBackEndHome(WideString(VELTRO_OSTREL_HOME)); }
    static BackEndHome::Options Embed(const std::string& fixture)
    {
        BackEndHome::Options options;
        options.embedModule = std::string(VELTRO_FIXTURES_DIR) + "/" + fixture + "/embed.py";
        return options;
    }

    void TearDown() override
    {
        RequestBackEndShutdown();
        EXPECT_TRUE(WaitUntilIdle());
        SetBackEndHome(WideString(""));
    }

    static RiloInternal::InterpreterHost& Host() { return RiloInternal::BackEndBridge::Instance().Host(); }

    // Polls until no request is active and the interpreter is shut down or never started.
    static bool WaitUntilIdle()
    {
        return WaitUntil(
            [] {
                return Host().ActiveRequests() == 0 &&
                       Host().State() != RiloInternal::kInterpreterShutdownRequested;
            });
    }

    bool OutputHas(const std::string& text) const { return output.All().find(text) != std::string::npos; }

    DebugCapture output;
    std::unique_ptr<BackEndHome> fHome;
};
