/*
 * Tests the object model: how interfaces of one boss share a lifetime, how classes and
 * implementations are registered, and how objects live in a database. The number of live
 * TestLifetime objects, compared with a value taken at the start, shows when implementations are
 * made and destroyed. Database tests compare numbered access with the list Capture returns, or the
 * hyperlink table with the objects just created and removed. The last test looks at the interfaces
 * the session offers and at its workspace object.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "HostHyperlinkIDs.h"
#include "IDataBase.h"
#include "IHyperlinkTable.h"
#include "IObjectModel.h"
#include "InterfacePtr.h"
#include "ISession.h"
#include "database/Database.h"
#include "objects/Boss.h"
#include "session/DocumentManager.h"
#include "support/HostFixture.h"

using namespace HostTest;

namespace
{
// Checked at compile time: a mixed-up kind of ID must fail to build instead of reaching a lookup
// as a plausible number.
static_assert(!std::is_convertible<ClassID, PMIID>::value, "kinds of IDs do not mix");
static_assert(!std::is_convertible<uint32, ImplementationID>::value, "a number is no ID of a kind");
static_assert(!std::is_same<ServiceID, PMIID>::value, "services and interfaces are separate spaces");

class ObjectModel : public HostFixture
{
};

TEST_F(ObjectModel, InterfacesOfABossShareOneCountAndReachTheirSiblings)
{
    // Other objects may be alive already, so later checks use the difference from this count.
    const int before = LiveLifetimes();
    InterfacePtr<ITestValues> values(CreateObject2<ITestValues>(kTestObjectBoss));
    ASSERT_TRUE(values);
    values->SetNumber(31);
    {
        InterfacePtr<ITestLifetime> lifetime(values, UseDefaultIID());
        ASSERT_TRUE(lifetime);
        // The 31 was set through the other interface, so reading it here proves that both belong
        // to the same boss.
        EXPECT_EQ(lifetime->Sibling(), 31);
        // One reference each from values and lifetime, counted together on the boss and not per
        // interface.
        EXPECT_EQ(Host::Boss::FromInterface(values)->GetRefCount(), 2);
        EXPECT_EQ(GetClass(lifetime), kTestObjectBoss);
        // Asking again gives the same implementation object.
        InterfacePtr<ITestLifetime> again(values, IID_ITESTLIFETIME);
        EXPECT_EQ(again.get(), lifetime.get());
    }
    // The inner pointers are gone, but the implementation stays because values still holds the
    // boss.
    EXPECT_EQ(LiveLifetimes(), before + 1);
    // Asking for IID_IOWNER yields the boss itself, not one of its implementations.
    EXPECT_EQ(InterfacePtr<IPMUnknown>(values, IID_IOWNER).get(),
              static_cast<IPMUnknown*>(Host::Boss::FromInterface(values)));
    EXPECT_FALSE(InterfacePtr<IPMUnknown>(values, PMIID(0x7E00FF)));
    values.reset();
    EXPECT_EQ(LiveLifetimes(), before) << "the boss ends with its last reference, with every implementation";
}

TEST_F(ObjectModel, ImplementationsAreMadeOnFirstUseOnly)
{
    const int before = LiveLifetimes();
    InterfacePtr<ITestValues> values(CreateObject2<ITestValues>(kTestObjectBoss));
    EXPECT_EQ(LiveLifetimes(), before);
    // Only the interface asked for has been instantiated; TestLifetime would be made on its first
    // query.
    EXPECT_EQ(Host::Boss::FromInterface(values)->Instances().size(), 1u);
}

TEST_F(ObjectModel, ADerivedClassHasItsParentsInterfacesAndItsOwn)
{
    InterfacePtr<ITestValues> values(CreateObject2<ITestValues>(kTestDerivedBoss));
    ASSERT_TRUE(values);
    EXPECT_TRUE(InterfacePtr<IStringData>(values, IID_ISTRINGDATA));
    EXPECT_FALSE(CreateObject(kTestDerivedBoss, PMIID(0x7E00FF)));
    EXPECT_FALSE(CreateObject(ClassID(0x7E02FF), IID_ITESTVALUES)) << "an unknown class";
}

TEST_F(ObjectModel, RegistrationsAndClassesRefuseClashes)
{
    Host::ObjectModel& model = fRuntime->Objects();
    // A second node with an implementation ID already taken, offered by another plug-in, so the
    // clash lies in the ID alone.
    static const ImplementationRegistration again =
        MakeImplementationRegistration<TestLifetime>(kTestLifetimeImpl);
    std::string problem;
    EXPECT_FALSE(model.RegisterImplementation(PluginID(0x7D0000), &again, &problem));
    EXPECT_NE(problem.find("registered already"), std::string::npos) << problem;

    problem.clear();
    EXPECT_FALSE(model.DefineClass({kTestObjectBoss, kInvalidClass, kTestPluginID, "again", {}}, &problem));
    // An add-in may not take an interface or an implementation the class has already.
    problem.clear();
    // The call reports failure, yet entries are judged one by one: the first clashes by interface,
    // the second by implementation, and the third is kept. The checks below confirm all three
    // outcomes.
    EXPECT_FALSE(model.AddInterfaces(kTestObjectBoss, PluginID(0x7D0000),
                                     {{IID_ITESTVALUES, kTestLifetimeImpl, PluginID(0x7D0000)},
                                      {PMIID(0x7E00F0), kTestValuesImpl, PluginID(0x7D0000)},
                                      {PMIID(0x7E00F1), kStringDataImpl, PluginID(0x7D0000)}},
                                     &problem));
    EXPECT_EQ(model.ResolveImplementation(kTestObjectBoss, PMIID(0x7E00F1)), kStringDataImpl);
    EXPECT_EQ(model.ResolveImplementation(kTestObjectBoss, IID_ITESTVALUES), kTestValuesImpl);
    EXPECT_FALSE(model.ResolveImplementation(kTestObjectBoss, PMIID(0x7E00F0)).IsValid());

    // The same number in other kinds means other things.
    EXPECT_FALSE(model.FindClass(ClassID(kTestValuesImpl.Get())));
    // These totals depend on what the fixture registers for the test plug-in, so adding an
    // implementation there means changing them.
    EXPECT_EQ(model.CountImplementations(kTestPluginID), 7);
    EXPECT_EQ(model.CountPersistentImplementations(kTestPluginID), 3);
}

TEST_F(ObjectModel, DatabaseObjectsLiveWithTheirDatabaseAndOutliveItWhileHeld)
{
    Host::Database* document = fRuntime->Documents().NewDocument();
    const UID uid = document->NewUID(kTestObjectBoss);
    ASSERT_TRUE(uid.IsValid());
    EXPECT_EQ(document->GetClass(uid), kTestObjectBoss);
    EXPECT_EQ(document->GetClass(UID(999)), kInvalidClass);
    // NewUID refuses a class the model does not know and hands back an invalid UID.
    EXPECT_FALSE(document->NewUID(ClassID(0x7E02FF)).IsValid());

    const int before = LiveLifetimes();
    {
        InterfacePtr<ITestLifetime> lifetime(UIDRef(document, uid), IID_ITESTLIFETIME);
        ASSERT_TRUE(lifetime);
        EXPECT_EQ(GetUIDRef(lifetime), UIDRef(document, uid));
    }
    EXPECT_EQ(LiveLifetimes(), before + 1) << "an object of a database stays while the database is open";

    InterfacePtr<ITestLifetime> held(UIDRef(document, uid), IID_ITESTLIFETIME);
    // Closing ends the database but not an object somebody still holds; that one loses its link to
    // the database and goes with its last reference.
    fRuntime->Documents().CloseDocument(document);
    EXPECT_FALSE(DBUtils::IsValidDataBase(document));
    EXPECT_FALSE(UIDRef(document, uid).ExistsInDB());
    EXPECT_EQ(LiveLifetimes(), before + 1) << "still held";
    EXPECT_EQ(GetDataBase(held), nullptr);
    held.reset();
    EXPECT_EQ(LiveLifetimes(), before);
    EXPECT_FALSE(InterfacePtr<ITestLifetime>(UIDRef(document, uid), IID_ITESTLIFETIME));
}

// Known and foreign objects numbered together in UID order, as Capture lists them, however a
// walk is broken off by a step back or by objects added and removed on its way.
TEST_F(ObjectModel, TheNthUIDFollowsAdditionsAndRemovalsOfKnownAndForeignObjects)
{
    Host::Database* document = fRuntime->Documents().NewDocument();
    // A class the model does not know. CreateObject on the database still accepts it, unlike
    // NewUID.
    const ClassID foreign(0x7E02FF);
    // Every third object is foreign: i = 0, 3, ... 18 gives 7 foreign and 13 known ones, mixed in
    // UID order.
    for (int i = 0; i < 20; ++i)
        document->CreateObject(i % 3 ? kTestObjectBoss : foreign);
    // The reference order, read afresh from a capture on each call.
    const auto stored = [document]
    {
        std::vector<UID> uids;
        for (const Host::ObjectImage& image : document->Capture().objects)
            uids.push_back(image.uid);
        return uids;
    };
    const auto walked = [document]
    {
        std::vector<UID> uids;
        for (int32 i = 0, count = document->CountUIDs(); i < count; ++i)
            uids.push_back(document->GetNthUID(i));
        return uids;
    };
    EXPECT_EQ(walked(), stored());

    const std::vector<UID> before = stored();
    // Reading index 12 and then 4 forces the numbering to cope with a position behind the one it
    // reached last.
    EXPECT_EQ(document->GetNthUID(12), before[12]);
    EXPECT_EQ(document->GetNthUID(4), before[4]) << "a step back";
    for (const ClassID kind : {kTestObjectBoss, foreign})
    {
        SCOPED_TRACE(kind == foreign ? "foreign" : "known");
        const std::vector<UID> now = stored();
        // Looks for an object of the wanted kind at index 1 to 9, which keeps it well before the
        // walk's place at 12.
        size_t early = 1;
        while (early < 10 && document->GetClass(now[early]) != kind)
            ++early;
        ASSERT_LT(early, 10u);
        EXPECT_EQ(document->GetNthUID(12), now[12]);
        ASSERT_TRUE(document->RemoveObject(now[early]));
        // With one earlier object gone, everything after it moves down by one, so index 12 holds
        // the former 13. Removing that one too brings the former 14 to index 12.
        EXPECT_EQ(document->GetNthUID(12), now[13]) << "a removal before the walk's place";
        ASSERT_TRUE(document->RemoveObject(now[13]));
        EXPECT_EQ(document->GetNthUID(12), now[14]) << "the removal of the walk's place";
        // Created again under its old UID, the object returns to its old place near the front and
        // pushes the former 14 up to index 13.
        document->CreateObject(kind, now[early]);
        EXPECT_EQ(document->GetNthUID(13), now[14]) << "an addition before it";
    }
    document->CreateObject(kTestObjectBoss);
    EXPECT_EQ(walked(), stored());

    const int32 count = document->CountUIDs();
    EXPECT_EQ(document->GetNthUID(count - 1), stored().back());
    // An index past the end or below zero gives the invalid UID.
    EXPECT_EQ(document->GetNthUID(count), kInvalidUID);
    EXPECT_EQ(document->GetNthUID(-1), kInvalidUID);
}

// The table counts the document's hyperlinks as they are now, however often it was asked before.
TEST_F(ObjectModel, TheHyperlinkTableFollowsHyperlinksMadeAndRemoved)
{
    Host::Database* document = fRuntime->Documents().NewDocument();
    InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->CountHyperlinks(), 0);
    const UID first = document->NewUID(kHyperlinkBoss);
    EXPECT_EQ(table->CountHyperlinks(), 1);
    const UID second = document->NewUID(kHyperlinkBoss);
    // An object of another class must not be counted, so the total stays at the two hyperlinks.
    document->NewUID(kTestObjectBoss);
    EXPECT_EQ(table->CountHyperlinks(), 2);
    EXPECT_EQ(table->GetNthHyperlink(1), second);
    ASSERT_TRUE(document->RemoveObject(first));
    EXPECT_EQ(table->CountHyperlinks(), 1);
    // Numbering closes up after a removal: the second hyperlink moves from index 1 to 0, and index
    // 1 becomes invalid.
    EXPECT_EQ(table->GetNthHyperlink(0), second);
    EXPECT_EQ(table->GetNthHyperlink(1), kInvalidUID);
}

TEST_F(ObjectModel, SessionCarriesTheHostInterfacesAndTheWorkspaceIsClass8705)
{
    ISession* session = GetExecutionContextSession();
    ASSERT_NE(session, nullptr);
    EXPECT_NE(session->GetActiveContext(), nullptr);
    const UIDRef workspace = session->GetWorkspaceRef();
    EXPECT_EQ(workspace.GetDataBase()->GetClass(workspace.GetUID()), kWorkspaceBoss);
    // The workspace is the root object of its own database.
    EXPECT_EQ(workspace.GetDataBase()->GetRootUID(), workspace.GetUID());
    // The ID is added to the failure text because the loop would otherwise not show which
    // interface is absent.
    for (const PMIID id : {IID_IOBJECTMODELREGISTRATION, IID_ISYSTEMINFO, IID_IPLUGINLIST,
                           IID_IK2SERVICEREGISTRY, IID_ISESSIONFLAGS, IID_ICOMMANDPROCESSOR})
        EXPECT_TRUE(InterfacePtr<IPMUnknown>(session, id)) << id.Get();
}
} // namespace
