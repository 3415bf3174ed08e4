/*
 * Runs commands against a fresh document and checks what they leave behind: the object's text, the
 * undo steps, the global error code and the shared log. SetValue builds a command, CmdUtils
 * processes or schedules it, and Text and UndoSteps then read the outcome from the document rather
 * than from the command. The log gathers Do and DoNotify lines next to those of MessageObserver,
 * so comparing it proves the order of calls. A failed command leaves its error pending, and a test
 * must clear that before a later command can succeed.
 */
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "ICommandInterceptor.h"
#include "ICommandProcessor.h"
#include "ISession.h"
#include "ISubject.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "database/Database.h"
#include "idle/IdleLoop.h"
#include "session/DocumentManager.h"
#include "support/HostFixture.h"

using namespace HostTest;

namespace
{
class Commands : public HostFixture
{
protected:
    void SetUp() override
    {
        HostFixture::SetUp();
        fDocument = fRuntime->Documents().NewDocument();
        fObject = fDocument->NewUID(kTestObjectBoss);
        // The query hands over a counted reference, so reset takes ownership without adding
        // another one.
        fProcessor.reset(GetExecutionContextSession()->QueryCommandProcessor());
    }
    void TearDown() override
    {
        // The processor is released before the base fixture is torn down. Clearing the global
        // error keeps a failure from one test from refusing the commands of the next.
        fProcessor.reset();
        ErrorUtils::PMClearGlobalError();
        HostFixture::TearDown();
    }
    // Builds a command without running it, aimed at the fixture's single object. The text steers
    // the outcome: "fail" makes the command's Do fail, while the other texts used here are stored.
    // With kAutoUndo the value still changes but no undo step is recorded.
    InterfacePtr<ICommand> SetValue(const char* text, int32 undoability = ICommand::kRegularUndo)
    {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kTestSetValueCmdBoss));
        InterfacePtr<IStringData>(command, IID_ISTRINGDATA)->Set(PMString(text));
        command->SetItemList(UIDList(UIDRef(fDocument, fObject)));
        command->SetUndoability(undoability);
        return command;
    }
    // Looks the object up by UID on each call, so the answer reflects rollbacks, undo and redo
    // made since the last call.
    std::string Text()
    {
        return InterfacePtr<ITestValues>(fDocument, fObject, IID_ITESTVALUES)->GetText().GetUTF8String();
    }
    int32 UndoSteps() { return fProcessor->CountUndoSteps(fDocument); }

    Host::Database* fDocument = nullptr;
    UID fObject;
    InterfacePtr<ICommandProcessor> fProcessor;
};

// Records the command messages on the document's subject.
class MessageObserver final : public CPMUnknown<IObserver>
{
public:
    MessageObserver() : CPMUnknown<IObserver>(nullptr) {}
    // Writes the change ID in decimal, followed by " by" when a changer was passed. A start
    // message with its command attached thus reads "4101 by". Other protocols are ignored.
    void Update(const ClassID& change, ISubject*, const PMIID& protocol, void* changedBy) override
    {
        if (protocol == IID_ICOMMANDMESSAGEPROTOCOL)
            Log().push_back(std::to_string(change.Get()) + (changedBy ? " by" : ""));
    }
    void AutoAttach() override {}
    void AutoDetach() override {}
    void SetEnabled(bool16) override {}
    bool16 IsEnabled() const override { return kTrue; }
    void SetAttachIID(const PMIID&) override {}
    PMIID GetAttachIID() const override { return IID_IOBSERVER; }
    void LazyUpdate(ISubject*, const PMIID&, const LazyNotificationData*) override {}
};

TEST_F(Commands, ProcessingRunsDoThenDoNotifyBetweenTheMessagesAndMakesAnUndoStep)
{
    MessageObserver observer;
    InterfacePtr<ISubject> subject(fDocument, fDocument->GetRootUID(), IID_ISUBJECT);
    subject->AttachObserver(&observer, IID_ICOMMANDMESSAGEPROTOCOL, IID_IOBSERVER);
    InterfacePtr<ICommand> command = SetValue("first");
    EXPECT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
    // Must name the same protocol and observer ID as the attachment. The observer lives on the
    // stack, so it has to be detached before the test ends, and doing it here also keeps the undo
    // and redo below out of its sight.
    subject->DetachObserver(&observer, IID_ICOMMANDMESSAGEPROTOCOL, IID_IOBSERVER);

    // One message comes before Do and the other after DoNotify, so an observer of the second
    // message sees the finished change.
    EXPECT_EQ(Log(), (std::vector<std::string>{"4101 by", "Do first", "DoNotify", "4102 by"}));
    EXPECT_EQ(command->GetCommandState(), ICommand::kDone);
    EXPECT_EQ(Text(), "first");
    ASSERT_EQ(UndoSteps(), 1);
    EXPECT_EQ(fProcessor->GetUndoStepName(fDocument, 0).GetUTF8String(), "Set Test Value");

    EXPECT_EQ(fProcessor->Undo(fDocument), kSuccess);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(fProcessor->Redo(fDocument), kSuccess);
    EXPECT_EQ(Text(), "first");
}

TEST_F(Commands, UndoabilityZeroLeavesNoUndoStep)
{
    // Undoability affects the undo history alone: the command succeeds and its value stays.
    EXPECT_EQ(CmdUtils::ProcessCommand(SetValue("quiet", ICommand::kAutoUndo)), kSuccess);
    EXPECT_EQ(Text(), "quiet");
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(Commands, AFailedCommandIsRolledBackAndItsErrorReturnedAndKept)
{
    // Gives the rollback something to return to. It also accounts for the single undo step and the
    // single DoNotify counted below.
    ASSERT_EQ(CmdUtils::ProcessCommand(SetValue("kept")), kSuccess);
    InterfacePtr<ICommand> failing = SetValue("fail");
    EXPECT_EQ(CmdUtils::ProcessCommand(failing), kFailure);
    EXPECT_EQ(failing->GetCommandState(), ICommand::kFailed);
    EXPECT_EQ(Text(), "kept");
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "DoNotify"), 1) << "no DoNotify after a failed Do";

    // The pending error refuses later commands until its owner clears it.
    EXPECT_EQ(CmdUtils::ProcessCommand(SetValue("blocked")), kFailure);
    EXPECT_EQ(Text(), "kept");
    ErrorUtils::PMClearGlobalError();
    EXPECT_EQ(CmdUtils::ProcessCommand(SetValue("after")), kSuccess);
    EXPECT_EQ(Text(), "after");
}

TEST_F(Commands, AnOrdinarySequenceKeepsTheStepsBeforeAFailure)
{
    // The sequence gathers its commands into one undo step, which carries the sequence's name
    // instead of the command's.
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    sequence->SetName(PMString("Several"));
    EXPECT_EQ(CmdUtils::ProcessCommand(SetValue("one")), kSuccess);
    EXPECT_EQ(CmdUtils::ProcessCommand(SetValue("fail")), kFailure);
    // Ending reports the failure of the second command although the first one's change is kept:
    // only "fail" was rolled back, so the text is "one" and there is still a step to undo.
    EXPECT_EQ(CmdUtils::EndCommandSequence(sequence), kFailure);
    EXPECT_EQ(Text(), "one");
    ASSERT_EQ(UndoSteps(), 1);
    EXPECT_EQ(fProcessor->GetUndoStepName(fDocument, 0).GetUTF8String(), "Several");
}

TEST_F(Commands, AnAbortedSequenceTakesBackEverythingAndLeavesNoStep)
{
    ASSERT_EQ(CmdUtils::ProcessCommand(SetValue("before")), kSuccess);
    // Made directly, outside a command, and before the objects are counted, so it belongs to the
    // state the abort must return to. The number 5 later shows that its data came back and not
    // just its UID.
    const UID doomed = fDocument->NewUID(kTestObjectBoss);
    InterfacePtr<ITestValues>(fDocument, doomed, IID_ITESTVALUES)->SetNumber(5);
    const int32 objects = fDocument->CountUIDs();

    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(CmdUtils::ProcessCommand(SetValue("inside")), kSuccess);
    // This command would leave no undo step of its own, yet the abort must take it back too.
    EXPECT_EQ(CmdUtils::ProcessCommand(SetValue("quiet", ICommand::kAutoUndo)), kSuccess);
    {
        // The nested sequence lasts as long as this block, so it is closed before the outer one is
        // aborted. Its changes must still be undone with the outer sequence.
        CmdUtils::SequenceContext nested;
        InterfacePtr<ICommand> create(CmdUtils::CreateCommand(kTestNewObjectCmdBoss));
        // The command deletes the listed object and makes a new one.
        create->SetItemList(UIDList(UIDRef(fDocument, doomed)));
        EXPECT_EQ(CmdUtils::ProcessCommand(create), kSuccess);
    }
    EXPECT_FALSE(fDocument->IsValidUID(doomed));
    EXPECT_EQ(Text(), "quiet");
    CmdUtils::AbortCommandSequence(sequence);

    EXPECT_EQ(Text(), "before");
    // One object deleted and one made cancel out in the count, so the UID and number checks that
    // follow are needed to prove the restoration.
    EXPECT_EQ(fDocument->CountUIDs(), objects) << "the made object is gone, the deleted one back";
    ASSERT_TRUE(fDocument->IsValidUID(doomed));
    EXPECT_EQ(InterfacePtr<ITestValues>(fDocument, doomed, IID_ITESTVALUES)->GetNumber(), 5);
    EXPECT_EQ(UndoSteps(), 1);
}

TEST_F(Commands, AnAbortableSequenceEndingWithAnErrorIsRolledBack)
{
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    EXPECT_EQ(CmdUtils::ProcessCommand(SetValue("one")), kSuccess);
    // No command fails here. The error is set by hand, and ending the sequence is what notices it,
    // rolls back "one" and returns that same code.
    ErrorUtils::PMSetGlobalErrorCode(kCancel);
    EXPECT_EQ(CmdUtils::EndCommandSequence(sequence), kCancel);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(Commands, UndoAndRedoOfAStepThatMadeAndDeletedObjects)
{
    const UID victim = fDocument->NewUID(kTestObjectBoss);
    InterfacePtr<ICommand> create(CmdUtils::CreateCommand(kTestNewObjectCmdBoss));
    create->SetItemList(UIDList(UIDRef(fDocument, victim)));
    ASSERT_EQ(CmdUtils::ProcessCommand(create), kSuccess);
    // UIDs are handed out in rising order and the victim was the last one made, so the command's
    // new object gets the next number.
    const UID made(victim.Get() + 1);
    ASSERT_TRUE(fDocument->IsValidUID(made));
    EXPECT_FALSE(fDocument->IsValidUID(victim));

    ASSERT_EQ(fProcessor->Undo(fDocument), kSuccess);
    EXPECT_FALSE(fDocument->IsValidUID(made));
    EXPECT_TRUE(fDocument->IsValidUID(victim));
    ASSERT_EQ(fProcessor->Redo(fDocument), kSuccess);
    EXPECT_TRUE(fDocument->IsValidUID(made));
    EXPECT_FALSE(fDocument->IsValidUID(victim));
    // Redo must restore the object's data under its old UID, not merely an empty object.
    EXPECT_EQ(InterfacePtr<ITestValues>(fDocument, made, IID_ITESTVALUES)->GetNumber(), 42);
}

TEST_F(Commands, ScheduledCommandsRunHighestPriorityFirstAndOnlyWhenAsked)
{
    const char* texts[] = {"p1", "p3a", "p2", "p3b", "p0"};
    const int32 priorities[] = {1, 3, 2, 3, 0};
    // Scheduling order differs from priority order on purpose, and two commands share priority 3
    // to show how ties are settled.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(CmdUtils::ScheduleCommand(SetValue(texts[i]), priorities[i]), kSuccess);
    EXPECT_TRUE(Log().empty()) << "nothing runs when scheduled";

    // Runs the commands of priority 3 and above. Of the two that qualify, p3a goes first because
    // it was scheduled first; p2, p1 and p0 wait for the idle pass.
    CmdUtils::ProcessScheduledCmds(3);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Do p3a", "DoNotify", "Do p3b", "DoNotify"}));
    // Emptied so that the next comparison sees just what the idle pass ran.
    Log().clear();
    fRuntime->Idle().RunPass();
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"Do p2", "DoNotify", "Do p1", "DoNotify", "Do p0", "DoNotify"}));
    EXPECT_EQ(fProcessor->CountScheduledCommands(), 0);
}

// Refuses a command by its text and lets everything else continue, including scheduling, Do and
// undo.
class RefusingInterceptor final : public CPMUnknown<ICommandInterceptor>
{
public:
    RefusingInterceptor() : CPMUnknown<ICommandInterceptor>(nullptr) {}
    int32 InterceptProcessCommand(ICommand* command) override
    {
        InterfacePtr<IStringData> data(command, IID_ISTRINGDATA);
        // A command without string data is let through, since the null check comes first.
        return data && data->Get().GetUTF8String() == "refused" ? kRefuse : kContinue;
    }
    int32 InterceptScheduleCommand(ICommand*) override { return kContinue; }
    int32 InterceptExecuteDo(ICommand*) override { return kContinue; }
    void InstallSelf() override {}
    void DeinstallSelf() override {}
    int32 InterceptUndoRedo(int32) override { return kContinue; }
};

TEST_F(Commands, AnInterceptorRefusalStopsTheCommandWithCancel)
{
    RefusingInterceptor interceptor;
    fProcessor->AddInterceptor(&interceptor);
    InterfacePtr<ICommand> refused = SetValue("refused");
    EXPECT_EQ(CmdUtils::ProcessCommand(refused), kCancel);
    EXPECT_EQ(refused->GetCommandState(), ICommand::kRefused);
    // Unlike a failed Do, a refusal sets no global error, so the next command runs without
    // anything being cleared.
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    EXPECT_EQ(CmdUtils::ProcessCommand(SetValue("allowed")), kSuccess);
    // The processor was given the address of a stack object, so it must be taken out before the
    // test returns.
    fProcessor->RemoveInterceptor(&interceptor);
    EXPECT_EQ(Text(), "allowed");
}
} // namespace
