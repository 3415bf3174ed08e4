/*
 * Checks that the adapter from MakeHyperlinkFacadeAdapter turns a call on its one interface into a
 * call on the right virtual slot of the host facade, whose layout depends on the version 0, 1 or
 * 2. The fake facade returns the slot number of the operation called, so an expected slot is
 * compared directly with the returned ErrorCode. Queries, references and the last arguments land
 * in globals shared by the tests. Before Acquire, gVersion has to match the version given to the
 * adapter, because QueryFacade picks the fake by it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "IHyperlinkFacade.h"
#include "support/VirtualSlot.h"
#include "workflows/HyperlinkFacadeAdapter.h"

namespace
{
using Facade::Block32;
using Facade::Value16;

int gQueries = 0;
// References outstanding on the fakes: a query or an AddRef adds one, a Release takes one. A test
// that leaves it above zero can upset a later one.
int gReferences = 0;
UIDList gLastList;
uint16 gLastFlag = 0;

// A host facade of one layout whose every operation answers the slot it sits at in that
// layout, so that what the adapter returns tells which host slot it called.
template <class Layout> class SlotFacade : public Layout
{
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nil; }
    void AddRef() const override { ++gReferences; }
    // Only counts: the fakes are global objects, so reaching zero must not delete them.
    void Release() const override { --gReferences; }

    // Naming the member through Layout makes the number depend on the layout: SetSourceHidden
    // gives 17 for 21_0 and 21_2 but 18 for 21_1.
    template <class M> static ErrorCode Slot(M member) { return VirtualSlot(member); }

    ErrorCode CreateHyperlink(Value16, Value16, void*, int16, int16, int16, int32, int32, int32, int32,
                              void*) override
    {
        return Slot(&Layout::CreateHyperlink);
    }
    ErrorCode UpdateDestinations(UIDList list, uint16 flag) override
    {
        // Kept so that a test can compare the arguments that crossed the adapter.
        // RefreshHyperlinks overwrites the list too, so compare right after the call.
        gLastList = list;
        gLastFlag = flag;
        return Slot(&Layout::UpdateDestinations);
    }
    ErrorCode SetSourceHidden(UIDList) override { return Slot(&Layout::SetSourceHidden); }
    ErrorCode SetSourceAppearance(Value16, int64, int64, void*, void*, int32, int16) override
    {
        return Slot(&Layout::SetSourceAppearance);
    }
    ErrorCode SetHyperlinkAppearance(Value16, int64, int64, int32, void*, void*, int16) override
    {
        return Slot(&Layout::SetHyperlinkAppearance);
    }
    ErrorCode SetHyperlinkName(Value16, int64, int64) override { return Slot(&Layout::SetHyperlinkName); }
    ErrorCode RefreshHyperlinks(UIDList list) override
    {
        gLastList = list;
        return Slot(&Layout::RefreshHyperlinks);
    }
    ErrorCode SetHyperlinkVisible(Value16, int64, int64, int16) override { return Slot(&Layout::SetHyperlinkVisible); }
    ErrorCode DeleteHyperlinks(UIDList) override { return Slot(&Layout::DeleteHyperlinks); }
    ErrorCode CreateURLDestination(Value16, int64, int64, void*, int16, int16, int32) override
    {
        return Slot(&Layout::CreateURLDestination);
    }
    ErrorCode CreateTextAnchor(Value16, int64, int64, void*, void*, int32) override
    {
        return Slot(&Layout::CreateTextAnchor);
    }
    ErrorCode SetDestination(Value16, int64, Value16, int16, int32, int16, void*) override
    {
        return Slot(&Layout::SetDestination);
    }
    ErrorCode CreatePageDestination(Value16, int64, int64, int16, void*, int32, Block32, int32) override
    {
        return Slot(&Layout::CreatePageDestination);
    }
    ErrorCode EditPageDestination(Value16, int64, int64, void*, int32, Block32, int32) override
    {
        return Slot(&Layout::EditPageDestination);
    }
    ErrorCode CreatePageItemSource(Value16, int64, Value16, int16, void*, int16, int32, int16, Block32) override
    {
        return Slot(&Layout::CreatePageItemSource);
    }
    ErrorCode SetDestinationProperties(int64, int64, int64, int64, int64) override
    {
        return Slot(&Layout::SetDestinationProperties);
    }
};

class Facade21_0 final : public SlotFacade<Facade::IHyperlinkFacade_21_0>
{
};
// The shared operations after UpdateDestinations sit one slot later here than in the other two
// layouts: DeleteHyperlinks is at 33 instead of 32.
class Facade21_1 final : public SlotFacade<Facade::IHyperlinkFacade_21_1>
{
public:
    ErrorCode ConvertSources(UIDList) override { return Slot(&Facade::IHyperlinkFacade_21_1::ConvertSources); }
};
// ValidateHyperlinks takes slot 49, past SetDestinationProperties at 48, so the shared operations
// keep the slots they have in 21_0.
class Facade21_2 final : public SlotFacade<Facade::IHyperlinkFacade_21_2>
{
public:
    ErrorCode ValidateHyperlinks(UIDList) override
    {
        return Slot(&Facade::IHyperlinkFacade_21_2::ValidateHyperlinks);
    }
};

Facade21_0 g21_0;
Facade21_1 g21_1;
Facade21_2 g21_2;
int gVersion = 0;

// The reference counted here belongs to the caller, who gives it back with Release. Each cast
// names the layout's own interface before the pointer becomes an IPMUnknown. A gVersion other than
// 0 and 1 gives the 21_2 fake.
IPMUnknown* QueryFacade()
{
    ++gQueries;
    ++gReferences;
    if (gVersion == 0)
        return static_cast<Facade::IHyperlinkFacade_21_0*>(&g21_0);
    if (gVersion == 1)
        return static_cast<Facade::IHyperlinkFacade_21_1*>(&g21_1);
    return static_cast<Facade::IHyperlinkFacade_21_2*>(&g21_2);
}

IPMUnknown* QueryNothing()
{
    return nil;
}

TEST(HyperlinkFacadeAdapter, EachOperationReachesItsHostSlotInTheThreeLayouts)
{
    const Value16 v;
    const Block32 b;
    struct Case
    {
        // Serves only to name the row in a failure message.
        int adapterSlot;
        int slot21_0and21_2;
        int slot21_1;
        // Takes the adapter's view, so one table runs unchanged on the three versions. The lambdas
        // hold v and b by reference and must not outlive the test.
        std::function<ErrorCode(Facade::IHyperlinkFacade*)> call;
    };
    const Case cases[] = {
        {0, 3, 3, [&](Facade::IHyperlinkFacade* f) { return f->CreateHyperlink(v, v, nullptr, 0, 0, 0, 0, 0, 0, 0, nullptr); }},
        {1, 23, 24, [&](Facade::IHyperlinkFacade* f) { return f->SetHyperlinkName(v, 0, 0); }},
        {2, 26, 27, [&](Facade::IHyperlinkFacade* f) { return f->RefreshHyperlinks(UIDList()); }},
        {3, 17, 18, [&](Facade::IHyperlinkFacade* f) { return f->SetSourceHidden(UIDList()); }},
        {4, 18, 19, [&](Facade::IHyperlinkFacade* f) { return f->SetSourceAppearance(v, 0, 0, nullptr, nullptr, 0, 0); }},
        {5, 16, 16, [&](Facade::IHyperlinkFacade* f) { return f->UpdateDestinations(UIDList(), 1); }},
        {6, 32, 33, [&](Facade::IHyperlinkFacade* f) { return f->DeleteHyperlinks(UIDList()); }},
        {7, 34, 35, [&](Facade::IHyperlinkFacade* f) { return f->CreateTextAnchor(v, 0, 0, nullptr, nullptr, 0); }},
        {8, 28, 29, [&](Facade::IHyperlinkFacade* f) { return f->SetHyperlinkVisible(v, 0, 0, 0); }},
        {9, 37, 38, [&](Facade::IHyperlinkFacade* f) { return f->CreatePageDestination(v, 0, 0, 0, nullptr, 0, b, 0); }},
        {10, 38, 39, [&](Facade::IHyperlinkFacade* f) { return f->EditPageDestination(v, 0, 0, nullptr, 0, b, 0); }},
        {11, 43, 44, [&](Facade::IHyperlinkFacade* f) { return f->CreatePageItemSource(v, 0, v, 0, nullptr, 0, 0, 0, b); }},
        {12, 33, 34, [&](Facade::IHyperlinkFacade* f) { return f->CreateURLDestination(v, 0, 0, nullptr, 0, 0, 0); }},
        {13, 36, 37, [&](Facade::IHyperlinkFacade* f) { return f->SetDestination(v, 0, v, 0, 0, 0, nullptr); }},
        {14, 48, 49, [&](Facade::IHyperlinkFacade* f) { return f->SetDestinationProperties(0, 0, 0, 0, 0); }},
        {15, 19, 20, [&](Facade::IHyperlinkFacade* f) { return f->SetHyperlinkAppearance(v, 0, 0, 0, nullptr, nullptr, 0); }},
    };
    for (const int version : {0, 1, 2})
    {
        gVersion = version;
        std::unique_ptr<HyperlinkFacadeUse> adapter = MakeHyperlinkFacadeAdapter(version, &QueryFacade);
        ASSERT_TRUE(adapter->Acquire());
        for (const Case& c : cases)
            EXPECT_EQ(c.call(adapter->View()), version == 1 ? c.slot21_1 : c.slot21_0and21_2)
                << "adapter slot " << c.adapterSlot << " on 21." << version;
        adapter->Drop();
    }
    EXPECT_EQ(VirtualSlot(&Facade::IHyperlinkFacade_21_2::ValidateHyperlinks), 49);
    // Each version acquired and dropped once, so a reference kept or given back twice shows here
    // as a nonzero count.
    EXPECT_EQ(gReferences, 0);
}

TEST(HyperlinkFacadeAdapter, TheListAndFlagArriveAsGiven)
{
    gVersion = 1;
    std::unique_ptr<HyperlinkFacadeUse> adapter = MakeHyperlinkFacadeAdapter(1, &QueryFacade);
    ASSERT_TRUE(adapter->Acquire());
    UIDList list;
    list.Append(UID(7));
    list.Append(UID(9));
    // Slot 16 belongs to UpdateDestinations in all three layouts, so this shows only that the call
    // arrived; the two checks after it cover the arguments.
    EXPECT_EQ(adapter->View()->UpdateDestinations(list, 1), 16);
    EXPECT_EQ(gLastList, list);
    EXPECT_EQ(gLastFlag, 1);
    adapter->Drop();
}

TEST(HyperlinkFacadeAdapter, HoldsTheHostFacadeOnlyWhileInUse)
{
    gVersion = 2;
    // Other tests use the same counters, so they start over here to make the exact counts below
    // hold.
    gQueries = gReferences = 0;
    std::unique_ptr<HyperlinkFacadeUse> adapter = MakeHyperlinkFacadeAdapter(2, &QueryFacade);
    ASSERT_TRUE(adapter->Acquire());
    ASSERT_TRUE(adapter->Acquire());
    EXPECT_EQ(gQueries, 1) << "a second use takes a reference to the facade held";
    // The query brought one reference and the second Acquire added the other.
    EXPECT_EQ(gReferences, 2);
    adapter->Drop();
    EXPECT_EQ(gReferences, 1);
    adapter->Drop();
    EXPECT_EQ(gReferences, 0);
    EXPECT_EQ(adapter->GetUseCount(), 0);
    // View() still gives an object to call after the last Drop. The operation itself refuses; had
    // it reached the fake, the answer would be 16.
    EXPECT_EQ(adapter->View()->UpdateDestinations(UIDList(), 1), kFailure) << "nothing held, nothing called";
    adapter->Drop();
    EXPECT_EQ(adapter->GetUseCount(), 0) << "a release too many changes nothing";
    ASSERT_TRUE(adapter->Acquire());
    EXPECT_EQ(gQueries, 2) << "after the last release the facade is queried again";
    adapter->Drop();

    // An Acquire that fails must leave no use behind: the Drop after it has nothing to release and
    // the count stays at 0.
    std::unique_ptr<HyperlinkFacadeUse> without = MakeHyperlinkFacadeAdapter(0, &QueryNothing);
    EXPECT_FALSE(without->Acquire());
    EXPECT_EQ(without->View()->RefreshHyperlinks(UIDList()), kFailure);
    without->Drop();
    EXPECT_EQ(without->GetUseCount(), 0);
}
} // namespace
