/*
 * Checks when and to whom a subject's changes are delivered, from a plain broadcast to lazy ones
 * repeated by undo and redo. Each test attaches observers, triggers changes and compares the
 * shared log with exact text, so order and number of calls matter as much as content. Lazy data is
 * collected while a command or sequence is open and handed over when the outermost one ends;
 * without a command it waits for an idle pass. The command class here exists to broadcast from
 * inside a processed step.
 */
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "IApplication.h"
#include "ICommandProcessor.h"
#include "IObjectModel.h"
#include "ISession.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "database/Database.h"
#include "idle/IdleLoop.h"
#include "notify/LazyNotifications.h"
#include "session/DocumentManager.h"
#include "support/HostFixture.h"

using namespace HostTest;

namespace
{
constexpr PMIID kProtocol{0x7E0F01};
constexpr PMIID kOtherProtocol{0x7E0F02};

// Creates the objects after the base SetUp and releases them before the base TearDown, so their
// whole life lies within the running host. Overrides must keep that nesting.
class Notifications : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        fSubjectObject.reset(CreateObject2<ISubject>(kTestObjectBoss, IID_ISUBJECT));
        fObserverA.reset(CreateObject2<TestObserver>(kTestObserverBoss, IID_ITESTOBSERVER));
        fObserverB.reset(CreateObject2<TestObserver>(kTestObserverBoss, IID_ITESTOBSERVER));
    }
    void TearDown() override
    {
        fSubjectObject.reset();
        fObserverA.reset();
        fObserverB.reset();
        HostFixture::TearDown();
    }
    // Belongs to no document; tests that need commands or undo query the subject of a document's
    // root or of the application instead.
    InterfacePtr<ISubject> fSubjectObject;
    InterfacePtr<TestObserver> fObserverA;
    InterfacePtr<TestObserver> fObserverB;
};

TEST_F(Notifications, BroadcastsReachExactlyTheObserversOfTheProtocol)
{
    ISubject* subject = fSubjectObject;
    subject->AttachObserver(fObserverA, kProtocol, IID_ITESTOBSERVER);
    subject->AttachObserver(fObserverA, kProtocol, IID_ITESTOBSERVER);
    subject->AttachObserver(fObserverB, kOtherProtocol, IID_ITESTOBSERVER);
    EXPECT_TRUE(subject->IsAttached(fObserverA, kProtocol, IID_ITESTOBSERVER));
    // The interface ID is part of the attachment, so the same observer and protocol under
    // IID_IOBSERVER count as not attached.
    EXPECT_FALSE(subject->IsAttached(fObserverA, kProtocol, IID_IOBSERVER)) << "attached under another ID";
    EXPECT_EQ(subject->CountObservers(kProtocol), 1) << "attaching twice keeps one attachment";

    subject->Change(ClassID(5), kProtocol, nil);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Update 5/" + std::to_string(kProtocol.Get())}));

    // The log accumulates across calls, so it is emptied before each step that checks it afresh.
    Log().clear();
    fObserverA->SetEnabled(kFalse);
    subject->Change(ClassID(6), kProtocol, nil);
    EXPECT_TRUE(Log().empty()) << "a disabled observer is skipped";
    fObserverA->SetEnabled(kTrue);

    // An observer that detaches the other during the broadcast: the other is not called.
    subject->AttachObserver(fObserverB, kProtocol, IID_ITESTOBSERVER);
    static TestObserver* other = nullptr;
    // Has to be set before the broadcast, since the callback reads it at the moment it runs.
    other = fObserverB;
    fObserverA->fSubject = subject;
    fObserverA->fDetachOnUpdate = [](TestObserver* self)
    { self->fSubject->DetachObserver(other, kProtocol, IID_ITESTOBSERVER); };
    Log().clear();
    subject->Change(ClassID(7), kProtocol, this);
    // Attachment order decides this: the first observer runs before the second and takes it off
    // the list, leaving one line instead of two.
    EXPECT_EQ(Log().size(), 1u);
    fObserverA->fDetachOnUpdate = nullptr;
    subject->DetachObserver(fObserverA, kProtocol, IID_ITESTOBSERVER);
    subject->DetachObserver(fObserverB, kOtherProtocol, IID_ITESTOBSERVER);
    EXPECT_EQ(subject->CountObservers(kProtocol), 0);
}

TEST_F(Notifications, LazyBroadcastsArriveCombinedAfterTheOutermostCommand)
{
    // The lazy path is tested on a subject that lives in a document, here on its root object.
    Host::Database* document = fRuntime->Documents().NewDocument();
    InterfacePtr<ISubject> subject(document, document->GetRootUID(), IID_ISUBJECT);
    subject->AttachLazyObserver(ISubject::kLazyAttachment, fObserverA, kProtocol, IID_ITESTOBSERVER);
    subject->AttachObserver(fObserverB, kProtocol, IID_ITESTOBSERVER);

    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    subject->ModelChange(ClassID(9), kProtocol, nil, new TestLazyData({1}));
    subject->ModelChange(ClassID(9), kProtocol, nil, new TestLazyData({2, 3}));
    subject->ModelChange(ClassID(9), kOtherProtocol, nil, new TestLazyData({4}));
    // Lines so far: one for {1} and one for {2, 3}, both from the regular observer. The change on
    // the other protocol adds none.
    EXPECT_EQ(Log().size(), 2u) << "the regular observer heard both at once, the lazy one nothing yet";
    CmdUtils::EndCommandSequence(sequence);
    // Ending the sequence adds exactly one line for two lazy changes, which is the combining under
    // test. The check is an ASSERT because back() below needs a filled log.
    ASSERT_EQ(Log().size(), 3u);
    EXPECT_EQ(Log().back(), "LazyUpdate " + std::to_string(kProtocol.Get()) + " 1,2,3");

    // Outside commands they wait for the next idle pass.
    Log().clear();
    subject->ModelChange(ClassID(9), kProtocol, nil, new TestLazyData({8}));
    // The single line is the regular observer's; the lazy line with the 8 follows only after the
    // pass.
    EXPECT_EQ(Log().size(), 1u);
    fRuntime->Idle().RunPass();
    EXPECT_EQ(Log().back(), "LazyUpdate " + std::to_string(kProtocol.Get()) + " 8");
    subject->DetachLazyObserver(ISubject::kLazyAttachment, fObserverA, kProtocol, IID_ITESTOBSERVER);
    subject->DetachObserver(fObserverB, kProtocol, IID_ITESTOBSERVER);
    // After delivery and detaching, nothing may stay queued that would reach a later pass.
    EXPECT_EQ(fRuntime->Lazy().CountPending(), 0);
}

// Broadcasts lazily on its item's subject.
class LazyBroadcastCmd final : public Command
{
public:
    explicit LazyBroadcastCmd(IPMUnknown* boss) : Command(boss) {}

protected:
    void Do() override
    {
        // The subject comes from the command's item list, so the test must set a list with the
        // document root before processing.
        InterfacePtr<ISubject> subject(GetItemList()->GetRef(0), IID_ISUBJECT);
        subject->ModelChange(ClassID(9), kProtocol, this, new TestLazyData({5}));
    }
};

TEST_F(Notifications, UndoAndRedoDeliverAStepsLazyBroadcastsAgain)
{
    static const ImplementationRegistration node =
        MakeImplementationRegistration<LazyBroadcastCmd>(ImplementationID(0x7E01F0));
    // The implementation is registered before the class that names it, and both before
    // CreateCommand asks for that class.
    fRuntime->Objects().RegisterImplementation(kTestPluginID, &node, nullptr);
    fRuntime->Objects().DefineClass({ClassID(0x7E02F0),
                                     kInvalidClass,
                                     kTestPluginID,
                                     "lazy",
                                     {{IID_ICOMMAND, ImplementationID(0x7E01F0), kTestPluginID}}},
                                    nullptr);
    Host::Database* document = fRuntime->Documents().NewDocument();
    const UIDRef root(document, document->GetRootUID());
    InterfacePtr<ISubject> subject(root, IID_ISUBJECT);
    subject->AttachLazyObserver(ISubject::kLazyAttachment, fObserverA, kProtocol, IID_ITESTOBSERVER);

    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(ClassID(0x7E02F0)));
    command->SetItemList(UIDList(root));
    ASSERT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
    InterfacePtr<ICommandProcessor> processor(GetExecutionContextSession()->QueryCommandProcessor());
    // The command defines only Do, yet undoing the step must bring its lazy data to the observer
    // once more, as must the redo.
    ASSERT_EQ(processor->Undo(document), kSuccess);
    ASSERT_EQ(processor->Redo(document), kSuccess);
    const std::string lazy = "LazyUpdate " + std::to_string(kProtocol.Get()) + " 5";
    // Processing gives the plain line, then the counter behind "again" goes to 1 for the undo and
    // 2 for the redo.
    EXPECT_EQ(Log(), (std::vector<std::string>{lazy, lazy + " again 1", lazy + " again 2"}));
    subject->DetachLazyObserver(ISubject::kLazyAttachment, fObserverA, kProtocol, IID_ITESTOBSERVER);
}

TEST_F(Notifications, TheApplicationBroadcastsSuspendAndResumeOnProtocol259)
{
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    InterfacePtr<ISubject> subject(application, IID_ISUBJECT);
    // The application carries its own subject, so the observer is attached there and not to the
    // fixture's object.
    subject->AttachObserver(fObserverA, IID_IAPPLICATIONSTATEPROTOCOL, IID_ITESTOBSERVER);
    fRuntime->SetApplicationSuspended(true);
    fRuntime->SetApplicationSuspended(false);
    subject->DetachObserver(fObserverA, IID_IAPPLICATIONSTATEPROTOCOL, IID_ITESTOBSERVER);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Update 257/259", "Update 258/259"}));
}
} // namespace
