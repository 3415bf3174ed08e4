/*
 * Drives the script argument store through two nested Save calls and two Restore calls, and checks
 * that each Restore brings back the arguments of the latest Save still open.
 */
#include <gtest/gtest.h>

#include "IScriptArgs.h"
#include "PMString.h"
#include "UtilsBoss.h"
#include "support/HostFixture.h"

namespace
{
using ScriptArguments = HostFixture;

TEST_F(ScriptArguments, TheStoreSavesAndRestoresInNests)
{
    Utils<IScriptArgs> store;
    ASSERT_TRUE(store);
    store->Set(PMString("a"), PMString("1"));
    // Keeps a=1. The second Save below keeps a=2 and b=3, so the two saved states differ in both a
    // value and the number of names.
    store->Save();
    store->Set(PMString("a"), PMString("2"));
    store->Set(PMString("b"), PMString("3"));
    store->Save();
    store->Set(PMString("c"), PMString("4"));
    store->Restore();
    // Setting c came after the second Save, so this Restore drops it and leaves a=2 and b=3, two
    // arguments.
    EXPECT_EQ(store->GetArguments().size(), 2u);
    EXPECT_EQ(store->Get(PMString("a")).GetUTF8String(), "2");
    store->Restore();
    ASSERT_EQ(store->GetArguments().size(), 1u);
    EXPECT_EQ(store->Get(PMString("a")).GetUTF8String(), "1");
    // The outer state never held b. Asking for a name that is not defined gives an empty string,
    // so IsDefined is what tells a missing argument from an empty one.
    EXPECT_FALSE(store->IsDefined(PMString("b")));
    EXPECT_TRUE(store->Get(PMString("b")).IsEmpty());
}
} // namespace
