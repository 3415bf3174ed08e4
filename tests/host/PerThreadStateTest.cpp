/*
 * Checks state that belongs to one thread: values stored under thread-local keys, and the global
 * error with its string. Each test sets a value on the main thread, looks at it from a second
 * thread, joins that thread and then compares, so the captured locals are never used by both at
 * once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "ErrorUtils.h"
#include "IDThreading.h"
#include "PMString.h"
#include "support/HostFixture.h"

namespace
{
using PerThreadState = HostFixture;

TEST_F(PerThreadState, ThreadLocalValuesAreSeparatePerThreadAndGoWithTheirKey)
{
    const IDThreading::ThreadLocalKey plain = IDThreading::PublicThreadLocalStorageAllocKey();
    const IDThreading::ThreadLocalKey shared = IDThreading::PublicThreadLocalSmartPointerAllocKey();
    int mine = 1;
    IDThreading::PublicThreadLocalStorageSet(plain, &mine);
    IDThreading::PublicThreadLocalSmartPointerSet(shared, std::make_shared<int>(10));
    // Both start out non-null, so the null results below must have come from the other thread's
    // reads.
    void* seenPlain = &mine;
    std::shared_ptr<void> seenShared = std::make_shared<int>(0);
    std::thread other(
        [&]
        {
            seenPlain = IDThreading::PublicThreadLocalStorageGet(plain);
            seenShared = IDThreading::PublicThreadLocalSmartPointerGet(shared);
            int theirs = 2;
            // Stored under the same key as the main thread's pointer, which must still be &mine
            // after the join.
            IDThreading::PublicThreadLocalStorageSet(plain, &theirs);
        });
    other.join();
    EXPECT_EQ(seenPlain, nullptr);
    EXPECT_EQ(seenShared, nullptr);
    EXPECT_EQ(IDThreading::PublicThreadLocalStorageGet(plain), &mine);
    EXPECT_EQ(*std::static_pointer_cast<int>(IDThreading::PublicThreadLocalSmartPointerGet(shared)), 10);

    IDThreading::PublicThreadLocalStorageFreeKey(plain);
    IDThreading::PublicThreadLocalSmartPointerFreeKey(shared);
    EXPECT_EQ(IDThreading::PublicThreadLocalStorageGet(plain), nullptr);
    const IDThreading::ThreadLocalKey next = IDThreading::PublicThreadLocalStorageAllocKey();
    // A freed key is not handed out again at once, so a stale copy of it does not reach the new
    // key's values.
    EXPECT_NE(next, plain);
    EXPECT_EQ(IDThreading::PublicThreadLocalStorageGet(next), nullptr);
    IDThreading::PublicThreadLocalStorageFreeKey(next);
}

TEST_F(PerThreadState, TheGlobalErrorIsPerThreadAndFallsBackToTheErrorString)
{
    ErrorUtils::PMSetGlobalErrorCode(kCancel);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorString().GetUTF8String(), "The operation was cancelled.");
    // Starts at a value other than kSuccess, so the check proves that the thread really read a
    // code.
    ErrorCode seen = -1;
    std::thread([&] { seen = ErrorUtils::PMGetGlobalErrorCode(); }).join();
    EXPECT_EQ(seen, kSuccess);
    const PMString message("Nothing to send.");
    // A message given with the code takes the place of the code's own string, as the cancel case
    // above shows it without one.
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &message);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorString(), message);
    ErrorUtils::PMClearGlobalError();
    EXPECT_TRUE(ErrorUtils::PMGetGlobalErrorString().IsEmpty());
    EXPECT_TRUE(ErrorUtils::PMGetErrorString(0x7E0099).IsEmpty()) << "nobody owns it";
}
} // namespace
