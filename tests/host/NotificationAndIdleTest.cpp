/*
 * Exercises how the host delivers change broadcasts and runs idle work, and also covers
 * thread-local values, the global error and string translation. The fixture gives each test a
 * subject and two observers whose calls end up in one log, which the tests compare as exact
 * strings. Regular observers are logged during the broadcast itself, while lazy ones wait for the
 * end of the outermost command or for an idle pass. Idle tests move the host clock themselves, so
 * due times come out as exact numbers. Tests that attach observers detach them again before the
 * fixture lets go of the objects.
 */
#include <gtest/gtest.h>

#include <thread>

#include "CIdleTask.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IApplication.h"
#include "ICommandProcessor.h"
#include "IDThreading.h"
#include "IObjectModel.h"
#include "LocaleSetting.h"
#include "ISession.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "database/Database.h"
#include "idle/IdleLoop.h"
#include "notify/LazyNotifications.h"
#include "platform/Clock.h"
#include "resources/StringTables.h"
#include "session/DocumentManager.h"
#include "support/HostFixture.h"

using namespace HostTest;

namespace
{
// Two different IDs let a test show that a broadcast on one does not reach an observer attached on
// the other.
constexpr PMIID kProtocol{0x7E0F01};
constexpr PMIID kOtherProtocol{0x7E0F02};

class Notifications : public HostFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because the objects below are created through
        // the object model.
        HostFixture::SetUp();
        fSubjectObject.reset(CreateObject2<ISubject>(kTestObjectBoss, IID_ISUBJECT));
        fObserverA.reset(CreateObject2<TestObserver>(kTestObserverBoss, IID_ITESTOBSERVER));
        fObserverB.reset(CreateObject2<TestObserver>(kTestObserverBoss, IID_ITESTOBSERVER));
    }
    void TearDown() override
    {
        // The references are dropped before the base fixture is torn down. Left to the members'
        // destructors, they would be released only after TearDown had finished.
        fSubjectObject.reset();
        fObserverA.reset();
        fObserverB.reset();
        HostFixture::TearDown();
    }
    InterfacePtr<ISubject> fSubjectObject;
    // Held as the concrete test type, so that tests can set fSubject and fDetachOnUpdate directly.
    InterfacePtr<TestObserver> fObserverA;
    InterfacePtr<TestObserver> fObserverB;
};

// An attachment is identified by observer, protocol and interface ID together; the test varies one
// of these at a time and then changes the attachments in the middle of a broadcast.
TEST_F(Notifications, BroadcastsReachExactlyTheObserversOfTheProtocol)
{
    ISubject* subject = fSubjectObject;
    subject->AttachObserver(fObserverA, kProtocol, IID_ITESTOBSERVER);
    // The same attachment a second time must not lead to a second call: the count below stays 1
    // and the first Change logs one line.
    subject->AttachObserver(fObserverA, kProtocol, IID_ITESTOBSERVER);
    subject->AttachObserver(fObserverB, kOtherProtocol, IID_ITESTOBSERVER);
    EXPECT_TRUE(subject->IsAttached(fObserverA, kProtocol, IID_ITESTOBSERVER));
    EXPECT_FALSE(subject->IsAttached(fObserverA, kProtocol, IID_IOBSERVER)) << "attached under another ID";
    EXPECT_EQ(subject->CountObservers(kProtocol), 1) << "attaching twice keeps one attachment";

    subject->Change(ClassID(5), kProtocol, nil);
    // Comparing the whole log also shows that the second observer, attached on the other protocol
    // only, stayed silent.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Update 5/" + std::to_string(kProtocol.Get())}));

    Log().clear();
    fObserverA->SetEnabled(kFalse);
    subject->Change(ClassID(6), kProtocol, nil);
    EXPECT_TRUE(Log().empty()) << "a disabled observer is skipped";
    // The first observer must hear changes again, as it does the detaching in the next step.
    fObserverA->SetEnabled(kTrue);

    // An observer that detaches the other during the broadcast: the other is not called.
    subject->AttachObserver(fObserverB, kProtocol, IID_ITESTOBSERVER);
    // The lambda below captures nothing, so it can reach the second observer only through a
    // variable with static storage. It is assigned anew on each run because the fixture makes new
    // observers.
    static TestObserver* other = nullptr;
    other = fObserverB;
    fObserverA->fSubject = subject;
    fObserverA->fDetachOnUpdate = [](TestObserver* self)
    { self->fSubject->DetachObserver(other, kProtocol, IID_ITESTOBSERVER); };
    Log().clear();
    subject->Change(ClassID(7), kProtocol, this);
    // The first observer was attached earlier, is called first and removes the second before its
    // turn. A broadcast working from an untouched copy of the list would log two lines.
    EXPECT_EQ(Log().size(), 1u);
    fObserverA->fDetachOnUpdate = nullptr;
    // The callback has already removed the second observer from kProtocol, so what remains is the
    // first observer there and the second on the other protocol.
    subject->DetachObserver(fObserverA, kProtocol, IID_ITESTOBSERVER);
    subject->DetachObserver(fObserverB, kOtherProtocol, IID_ITESTOBSERVER);
    EXPECT_EQ(subject->CountObservers(kProtocol), 0);
}

TEST_F(Notifications, LazyBroadcastsArriveCombinedAfterTheOutermostCommand)
{
    Host::Database* document = fRuntime->Documents().NewDocument();
    InterfacePtr<ISubject> subject(document, document->GetRootUID(), IID_ISUBJECT);
    subject->AttachLazyObserver(ISubject::kLazyAttachment, fObserverA, kProtocol, IID_ITESTOBSERVER);
    subject->AttachObserver(fObserverB, kProtocol, IID_ITESTOBSERVER);

    // The open sequence counts as the outermost command, so lazy data gathers until it is ended.
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    subject->ModelChange(ClassID(9), kProtocol, nil, new TestLazyData({1}));
    subject->ModelChange(ClassID(9), kProtocol, nil, new TestLazyData({2, 3}));
    subject->ModelChange(ClassID(9), kOtherProtocol, nil, new TestLazyData({4}));
    // Three changes were made, but the third is on a protocol without observers here, so the
    // regular observer accounts for both lines.
    EXPECT_EQ(Log().size(), 2u) << "the regular observer heard both at once, the lazy one nothing yet";
    CmdUtils::EndCommandSequence(sequence);
    ASSERT_EQ(Log().size(), 3u);
    // The data {1} and {2, 3} arrive merged in one call, in the order of the broadcasts; the 4 is
    // absent because it belongs to the other protocol.
    EXPECT_EQ(Log().back(), "LazyUpdate " + std::to_string(kProtocol.Get()) + " 1,2,3");

    // Outside commands they wait for the next idle pass.
    Log().clear();
    subject->ModelChange(ClassID(9), kProtocol, nil, new TestLazyData({8}));
    EXPECT_EQ(Log().size(), 1u);
    fRuntime->Idle().RunPass();
    EXPECT_EQ(Log().back(), "LazyUpdate " + std::to_string(kProtocol.Get()) + " 8");
    subject->DetachLazyObserver(ISubject::kLazyAttachment, fObserverA, kProtocol, IID_ITESTOBSERVER);
    subject->DetachObserver(fObserverB, kProtocol, IID_ITESTOBSERVER);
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
        // Takes the first item of the list, so the command must be given at least one item, and
        // that item must have a subject.
        InterfacePtr<ISubject> subject(GetItemList()->GetRef(0), IID_ISUBJECT);
        subject->ModelChange(ClassID(9), kProtocol, this, new TestLazyData({5}));
    }
};

TEST_F(Notifications, UndoAndRedoDeliverAStepsLazyBroadcastsAgain)
{
    // Registration receives the address of this node, so it has static storage and does not end
    // with the test body.
    static const ImplementationRegistration node =
        MakeImplementationRegistration<LazyBroadcastCmd>(ImplementationID(0x7E01F0));
    fRuntime->Objects().RegisterImplementation(kTestPluginID, &node, nullptr);
    // Ties the new class to the implementation registered just above, which is how CreateCommand
    // gets from the class ID to LazyBroadcastCmd.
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
    ASSERT_EQ(processor->Undo(document), kSuccess);
    ASSERT_EQ(processor->Redo(document), kSuccess);
    const std::string lazy = "LazyUpdate " + std::to_string(kProtocol.Get()) + " 5";
    // One broadcast in Do leads to three deliveries: the plain one from processing, "again 1" from
    // Undo and "again 2" from Redo. No idle pass is run in between, so each arrives by the time
    // its call returns.
    EXPECT_EQ(Log(), (std::vector<std::string>{lazy, lazy + " again 1", lazy + " again 2"}));
    subject->DetachLazyObserver(ISubject::kLazyAttachment, fObserverA, kProtocol, IID_ITESTOBSERVER);
}

TEST_F(Notifications, TheApplicationBroadcastsSuspendAndResumeOnProtocol259)
{
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    InterfacePtr<ISubject> subject(application, IID_ISUBJECT);
    subject->AttachObserver(fObserverA, IID_IAPPLICATIONSTATEPROTOCOL, IID_ITESTOBSERVER);
    fRuntime->SetApplicationSuspended(true);
    fRuntime->SetApplicationSuspended(false);
    subject->DetachObserver(fObserverA, IID_IAPPLICATIONSTATEPROTOCOL, IID_ITESTOBSERVER);
    // Suspending is change 257 and resuming is change 258, both on protocol 259, in the order of
    // the two calls above.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Update 257/259", "Update 258/259"}));
}

// Logs each run at host time and answers as told.
class ScriptedTask final : public CIdleTask
{
public:
    // The list must not be empty, because RunTask falls back on its last element.
    explicit ScriptedTask(std::vector<uint32> answers) : CIdleTask(nullptr), fAnswers(std::move(answers)) {}
    uint32 RunTask(uint32 flags, IdleTimer*) override
    {
        // A run under one of these flags is noted as -1 and put off. It still adds to fRuns and so
        // uses up one answer.
        if (flags & (kUserInputPending | kProcessingCommands | kModalLoop))
        {
            fRuns.push_back(-1);
            return kOnFlagChange;
        }
        fRuns.push_back(static_cast<int64>(Platform::GetTickCount64() - fOrigin));
        // The run has been noted already, so run 1 reads answer 0. Once the list is used up, the
        // last answer repeats.
        const uint32 answer = fRuns.size() <= fAnswers.size() ? fAnswers[fRuns.size() - 1] : fAnswers.back();
        if (answer == 0)
            UninstallTask();
        return answer;
    }
    const char* GetTaskName() override { return "ScriptedTask"; }
    // Times are measured from construction, not from InstallTask.
    uint64 fOrigin = Platform::GetTickCount64();
    std::vector<int64> fRuns;

private:
    std::vector<uint32> fAnswers;
};

TEST_F(Notifications, IdleTasksRunOnTheDrivenClockAsTheyAsk)
{
    ScriptedTask task({250, 250, IIdleTask::kRunAgainNow, 1000, 0});
    task.InstallTask(0);
    EXPECT_TRUE(task.IsInstalled());
    fRuntime->Idle().RunFor(3000);
    // The answers lead from one run to the next: 0 + 250 = 250, + 250 = 500, once more at 500 for
    // kRunAgainNow, then + 1000 = 1500, where the 0 uninstalls the task. The remaining 1500 ms
    // bring no further run.
    EXPECT_EQ(task.fRuns, (std::vector<int64>{0, 250, 500, 500, 1500}));
    EXPECT_FALSE(task.IsInstalled()) << "the task uninstalled itself";

    ScriptedTask busy({100});
    busy.InstallTask(50);
    busy.InstallTask(200); // installing again reschedules
    fRuntime->Idle().RunPass(IIdleTask::kIdleNormal);
    EXPECT_TRUE(busy.fRuns.empty());
    Platform::AdvanceClock(200);
    // The task is due after 200 ms, but the modal flag makes it refuse, which logs -1.
    fRuntime->Idle().RunPass(IIdleTask::kIdleNormal | IIdleTask::kModalLoop);
    EXPECT_EQ(busy.fRuns, (std::vector<int64>{-1}));
    // A refused task comes up again after the retry interval; the default pass then lets it run
    // normally, giving the second entry.
    Platform::AdvanceClock(Host::IdleLoop::kRetryMilliseconds);
    fRuntime->Idle().RunPass();
    EXPECT_EQ(busy.fRuns.size(), 2u);
    busy.UninstallTask();
}

// Notes what its timer allows, then takes that long of host time.
class TimedTask final : public CIdleTask
{
public:
    explicit TimedTask(uint64 spend) : CIdleTask(nullptr), fSpend(spend) {}
    uint32 RunTask(uint32, IdleTimer* timer) override
    {
        // Asks before it spends, so the value is what the earlier tasks of the pass have left
        // over.
        fAllowed = (*timer)();
        Platform::AdvanceClock(fSpend);
        return kEndOfTime;
    }
    uint64 fSpend;
    uint32 fAllowed = 0;
};

TEST_F(Notifications, TheTasksOfOnePassShareItsTime)
{
    TimedTask first(30), second(30), third(0);
    for (TimedTask* task : {&first, &second, &third})
        task->InstallTask(0);
    fRuntime->Idle().RunPass();
    EXPECT_EQ(first.fAllowed, Host::IdleLoop::kPassMilliseconds);
    // The first task used 30 ms, so the second is offered 30 less. After its own 30 nothing is
    // left for the third, which fits a pass length of 30 to 60 ms.
    EXPECT_EQ(second.fAllowed, Host::IdleLoop::kPassMilliseconds - 30);
    EXPECT_EQ(third.fAllowed, 0u) << "the pass is over";
    for (TimedTask* task : {&first, &second, &third})
        task->UninstallTask();
}

TEST_F(Notifications, ThreadLocalValuesAreSeparatePerThreadAndGoWithTheirKey)
{
    const IDThreading::ThreadLocalKey plain = IDThreading::PublicThreadLocalStorageAllocKey();
    const IDThreading::ThreadLocalKey shared = IDThreading::PublicThreadLocalSmartPointerAllocKey();
    int mine = 1;
    IDThreading::PublicThreadLocalStorageSet(plain, &mine);
    IDThreading::PublicThreadLocalSmartPointerSet(shared, std::make_shared<int>(10));
    // Both results start out non-null, so the nulls expected below can come only from the other
    // thread's reads.
    void* seenPlain = &mine;
    std::shared_ptr<void> seenShared = std::make_shared<int>(0);
    std::thread other(
        [&]
        {
            seenPlain = IDThreading::PublicThreadLocalStorageGet(plain);
            seenShared = IDThreading::PublicThreadLocalSmartPointerGet(shared);
            int theirs = 2;
            IDThreading::PublicThreadLocalStorageSet(plain, &theirs);
        });
    // The join makes the other thread's writes visible here and keeps the captured locals alive
    // for as long as it runs.
    other.join();
    EXPECT_EQ(seenPlain, nullptr);
    EXPECT_EQ(seenShared, nullptr);
    EXPECT_EQ(IDThreading::PublicThreadLocalStorageGet(plain), &mine);
    EXPECT_EQ(*std::static_pointer_cast<int>(IDThreading::PublicThreadLocalSmartPointerGet(shared)), 10);

    IDThreading::PublicThreadLocalStorageFreeKey(plain);
    IDThreading::PublicThreadLocalSmartPointerFreeKey(shared);
    EXPECT_EQ(IDThreading::PublicThreadLocalStorageGet(plain), nullptr);
    const IDThreading::ThreadLocalKey next = IDThreading::PublicThreadLocalStorageAllocKey();
    // A new key must differ from the one just freed, so that a holder of the old key cannot read
    // the new key's value.
    EXPECT_NE(next, plain);
    EXPECT_EQ(IDThreading::PublicThreadLocalStorageGet(next), nullptr);
    IDThreading::PublicThreadLocalStorageFreeKey(next);
}

TEST_F(Notifications, TheGlobalErrorIsPerThreadAndFallsBackToTheErrorString)
{
    ErrorUtils::PMSetGlobalErrorCode(kCancel);
    // No message was passed with the code, so the text comes from the error string belonging to
    // kCancel.
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorString().GetUTF8String(), "The operation was cancelled.");
    // Starts as neither kSuccess nor kCancel, which shows that the thread really read its own,
    // untouched error.
    ErrorCode seen = -1;
    std::thread([&] { seen = ErrorUtils::PMGetGlobalErrorCode(); }).join();
    EXPECT_EQ(seen, kSuccess);
    const PMString message("Nothing to send.");
    // A message given with the code takes precedence over the error string of that code.
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &message);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorString(), message);
    ErrorUtils::PMClearGlobalError();
    EXPECT_TRUE(ErrorUtils::PMGetGlobalErrorString().IsEmpty());
    EXPECT_TRUE(ErrorUtils::PMGetErrorString(0x7E0099).IsEmpty()) << "nobody owns it";
}

TEST_F(Notifications, AMissingKeyTranslatesToItself)
{
    Host::StringTables::AddTable(kTestPluginID, "en_US", {{u"7E00kHello", u"Hello"}});
    Host::StringTables::AddTable(kTestPluginID, "de_DE", {{u"7E00kHello", u"Hallo"}});
    PMString found("7E00kHello");
    EXPECT_TRUE(found.Translate());
    EXPECT_EQ(found.GetUTF8String(), "Hello");
    PMString missing("7E00kMissing");
    EXPECT_FALSE(missing.Translate());
    EXPECT_EQ(missing.GetUTF8String(), "7E00kMissing");

    // The same key now resolves from the de_DE table; the default locale set afterwards leads back
    // to the en_US text.
    WLocaleSetting::SetLocale(PMLocaleId(PMLocaleId::kRomanFeatureSet, 0x0407));
    EXPECT_EQ(PMString("7E00kHello", PMString::kTranslateDuringCall).GetUTF8String(), "Hallo");
    WLocaleSetting::SetLocale(PMLocaleId());
    PMString key("7E00kHello", PMString::kTranslateDuringCall);
    EXPECT_EQ(key.GetUTF8String(), "Hello");
    // A string translated during construction is no longer marked translatable, so its text is not
    // taken for a key again.
    EXPECT_FALSE(key.GetTranslatable());
    // The tables were added through static calls and belong to no fixture object, so the test
    // removes them itself.
    Host::StringTables::RemoveTables(kTestPluginID);
}
} // namespace
