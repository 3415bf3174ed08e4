#pragma once
// Waiting in tests for what other threads do: the back end's workers, the idle tasks.
#include <chrono>
#include <thread>

#include "bridge/BackEndBridge.h"

// What happens between two tests of the condition: delivering the back end's events on this
// thread (as the host's idle loop would), or nothing but a short sleep.
enum class WhileWaiting
{
    kPollBackEnd,
    kOnlySleep,
};

// Tests the condition about every millisecond until it holds; false once the timeout has
// passed without it.
template <typename Condition>
[[nodiscard]] bool WaitUntil(Condition done, std::chrono::milliseconds timeout = std::chrono::seconds(30),
                             WhileWaiting between = WhileWaiting::kPollBackEnd)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (between == WhileWaiting::kPollBackEnd)
            PollRPCEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
