/*
 * Checks that the one-time initialisation succeeds for eight callers at once and for a later one.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ui/ArCurlGlobal.h"

// The one-time initialisation holds when many threads ask at once.
TEST(CurlGlobal, InitialisesOnceForAllCallers)
{
    std::vector<std::thread> threads;
    // Ints, because threads writing neighbouring packed bits of a bool vector would race.
    std::vector<int> results(8, 0);
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&results, i] { results[i] = ArEnsureCurlGlobalInit() ? 1 : 0; });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(results, std::vector<int>(8, 1));
    EXPECT_TRUE(ArEnsureCurlGlobalInit());
}
