/*
 * Runs the model's commands through CmdUtils::ProcessCommand and checks what they store, which
 * notifications they send and how many undo steps they leave. A test creates a command, fills the
 * data interfaces on it, names the target by an item list, a target database or a service and
 * account, and processes it. Observe has to come before processing, because the assertions compare
 * the whole Log, in order. Where the data belongs to a document, tests also save and reopen it to
 * show that the data persists.
 */
#include <gtest/gtest.h>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "ICommandProcessor.h"
#include "IInt16ListData.h"
#include "IIntData.h"
#include "IPMPersist.h"
#include "IStoryLinkObject.h"
#include "IStoryModificationRecord.h"
#include "IStringData.h"
#include "ITextImportPreferences.h"
#include "ITextModel.h"
#include "IWideStringData.h"
#include "ModelFixture.h"
#include "model/IVeltroUserData.h"
#include "model/VTPersistSessionManager.h"
#include "text/TextModelImpl.h"

namespace
{
const ClassID kGDocs = kVTGDocsRemoteServiceBoss;

// Builds the line that Log holds for one notification: the number of the change, a slash and the
// number of the protocol. A change of ClassID(0) thus starts with "Update 0/".
std::string Change(ClassID change, PMIID protocol)
{
    return "Update " + std::to_string(change.Get()) + "/" + std::to_string(protocol.Get()) + " by";
}

InterfacePtr<ICommand> Make(ClassID commandClass)
{
    return InterfacePtr<ICommand>(CmdUtils::CreateCommand(commandClass));
}

// Undo steps are counted per database, so callers pass the workspace's database or the document to
// the processor.
InterfacePtr<ICommandProcessor> Processor()
{
    return InterfacePtr<ICommandProcessor>(GetExecutionContextSession()->QueryCommandProcessor());
}

// Creates a command keyed by service and account. Both must be given for a complete key:
// ClassID(0) or an empty account makes the command act on more than one entry, which the tests use
// on purpose. The command class must carry IID_IVELTROUSERDATA, since the result is used
// unchecked.
InterfacePtr<ICommand> SessionCommand(ClassID commandClass, ClassID service, const char* account)
{
    InterfacePtr<ICommand> command = Make(commandClass);
    InterfacePtr<IVeltroUserData>(command, IID_IVELTROUSERDATA)->Set(service, WideString(account));
    return command;
}

TEST_F(ModelTest, ThePasswordCommandStoresOrClearsAndLeavesNoUndoStep)
{
    Observe(WorkspaceRef(), {IID_IVELTROSESSIONMANAGER});
    InterfacePtr<ICommand> store = SessionCommand(kVTSetPasswordCmdBoss, kGDocs, "a@example.test");
    ASSERT_TRUE(store);
    InterfacePtr<IWideStringData>(store, IID_IWIDESTRINGDATA)->Set(WideString("secret"));
    EXPECT_EQ(CmdUtils::ProcessCommand(store), kSuccess);
    EXPECT_EQ(Sessions()->GetPassword(kGDocs, WideString("a@example.test")).GetUTF8String(), "secret");
    EXPECT_EQ(Log(), std::vector<std::string>{Change(kVTSetPasswordCmdBoss, IID_IVELTROSESSIONMANAGER)});
    // The password is kept in the workspace's database, so that is where an undo step would
    // appear.
    EXPECT_EQ(Processor()->CountUndoSteps(WorkspaceRef().GetDataBase()), 0);
    EXPECT_EQ(store->GetName().GetUTF8String(), "1399cPwd");

    // Without a complete key the bool data decides: false empties the passwords, true removes
    // the rows.
    for (const bool removeRows : {false, true})
    {
        // The order of the two passes matters. The first empties the password but keeps the row,
        // so one account is still counted; the second removes the row, leaving none. The service
        // of 0 makes the key incomplete although an account is given.
        InterfacePtr<ICommand> clear = SessionCommand(kVTSetPasswordCmdBoss, ClassID(0), "a@example.test");
        InterfacePtr<IBoolData>(clear, IID_IBOOLDATA)->Set(removeRows ? kTrue : kFalse);
        EXPECT_EQ(CmdUtils::ProcessCommand(clear), kSuccess);
        EXPECT_EQ(Sessions()->CountAccounts(kGDocs), removeRows ? 0u : 1u);
        EXPECT_TRUE(Sessions()->GetPassword(kGDocs, WideString("a@example.test")).IsEmpty());
    }
}

TEST_F(ModelTest, TheSessionCommandLogsInWithTheRegistrysNotificationsFirst)
{
    // Stores a remembered session (last argument 1) before Observe, and the log is cleared
    // afterwards, so that only the login's own notifications are compared.
    Sessions()->SetSession(kGDocs, WideString("a@example.test"), WideString("stored"), WideString("old"), 1);
    Observe(WorkspaceRef(), {IID_IVELTROSESSIONMANAGER, IID_IVTSESSIONPROTOCOL});
    Log().clear();
    InterfacePtr<ICommand> login = SessionCommand(kVTSetSessionIDCmdBoss, kGDocs, "a@example.test");
    InterfacePtr<IStringData>(login, IID_ISTRINGDATA)->Set(PMString("new-session"));
    // This password must not be stored, because the -1 below means that the remembered state and
    // the stored password stay as they are.
    InterfacePtr<IWideStringData>(login, IID_IWIDESTRINGDATA)->Set(WideString("other"));
    InterfacePtr<IIntData>(login, IID_IINTDATA)->Set(-1);
    EXPECT_EQ(CmdUtils::ProcessCommand(login), kSuccess);
    InterfacePtr<IVeltroSessionManager> sessions = Sessions();
    EXPECT_EQ(sessions->GetActiveSessionID(kGDocs).GetUTF8String(), "new-session");
    EXPECT_EQ(sessions->GetPassword(kGDocs, WideString("a@example.test")).GetUTF8String(), "stored")
        << "remember -1 keeps the stored password";
    const std::string respond = "Respond " + std::to_string(kVTSessionChangedSignalResponderService.Get());
    // Three entries in a fixed order: the responder signal, the session protocol's change with
    // ClassID(0), and last the command's own change on the session manager.
    EXPECT_EQ(Log(), (std::vector<std::string>{respond, Change(ClassID(0), IID_IVTSESSIONPROTOCOL),
                                               Change(kVTSetSessionIDCmdBoss, IID_IVELTROSESSIONMANAGER)}));

    // Without a complete key: the sessions that are not remembered are forgotten.
    sessions->SetSession(ClassID(0x139951), WideString("b"), WideString("pb"), WideString("sb"), 0);
    // The empty account makes the key incomplete, so the command goes by the remember flags. The
    // kGDocs session was stored with 1 and survives, also through the login with -1; the one for
    // 0x139951 was stored with 0 and is dropped.
    InterfacePtr<ICommand> forget = SessionCommand(kVTSetSessionIDCmdBoss, kGDocs, "");
    EXPECT_EQ(CmdUtils::ProcessCommand(forget), kSuccess);
    EXPECT_EQ(sessions->GetActiveSessionID(kGDocs).GetUTF8String(), "new-session");
    EXPECT_TRUE(sessions->GetActiveAccount(ClassID(0x139951)).IsEmpty());
}

TEST_F(ModelTest, ThePreferencesCommandIsUndoableAndRefusesAnItemWithoutPreferences)
{
    Host::Database* document = NewDocument();
    const UIDRef workspace = DocumentWorkspace(document);
    // The command changes the workspace, but the observer is attached to the document's root
    // object, so the notification is expected there.
    Observe(UIDRef(document, document->GetRootUID()), {IID_IVELTROPREFERENCES});
    InterfacePtr<ICommand> set = Make(kVTSetPreferencesCmdBoss);
    InterfacePtr<IVeltroPreferences> values(set, IID_IVELTROPREFERENCES);
    // Both flags are set to the opposite of what a new document holds (false and true, as the undo
    // shows), so that a command that stores nothing would be noticed.
    values->SetPDFAfterUpload(kTrue);
    values->SetAllowUpload(kFalse);
    values->SetPDFPresetName(PMString("[Press Quality]"));
    set->SetItemList(UIDList(workspace));
    EXPECT_EQ(CmdUtils::ProcessCommand(set), kSuccess);
    InterfacePtr<IVeltroPreferences> stored(workspace, IID_IVELTROPREFERENCES);
    EXPECT_TRUE(stored->GetPDFAfterUpload());
    EXPECT_FALSE(stored->GetAllowUpload());
    EXPECT_EQ(Log(), std::vector<std::string>{Change(kVTSetPreferencesCmdBoss, IID_IVELTROPREFERENCES)});
    // An ASSERT, because the next line asks for the name of step 0, which exists only if a step
    // was recorded.
    ASSERT_EQ(Processor()->CountUndoSteps(document), 1);
    EXPECT_EQ(Processor()->GetUndoStepName(document, 0).GetUTF8String(), "1399cSetPref");
    EXPECT_EQ(Processor()->Undo(document), kSuccess);
    // The interface fetched before the undo is still used here: it shows the restored and later
    // the redone values without being queried again.
    EXPECT_FALSE(stored->GetPDFAfterUpload());
    EXPECT_TRUE(stored->GetAllowUpload());
    EXPECT_EQ(Processor()->Redo(document), kSuccess);
    EXPECT_EQ(stored->GetPDFPresetName().GetUTF8String(), "[Press Quality]");

    // An item without preferences: error 1, nothing changed, no notification.
    const UID story = document->NewUID(kTextStoryBoss);
    // Empties the log of the earlier do, undo and redo, so that the final check for an empty log
    // concerns the refused command alone.
    Log().clear();
    InterfacePtr<ICommand> refused = Make(kVTSetPreferencesCmdBoss);
    InterfacePtr<IVeltroPreferences>(refused, IID_IVELTROPREFERENCES)->SetPDFAllPages(kTrue);
    refused->SetItemList(UIDList(UIDRef(document, story)));
    EXPECT_EQ(CmdUtils::ProcessCommand(refused), kFailure);
    // The failure leaves a global error code behind, which has to be cleared or it would carry
    // over into later commands.
    ErrorUtils::PMClearGlobalError();
    EXPECT_FALSE(stored->GetPDFAllPages());
    EXPECT_TRUE(Log().empty());
}

TEST_F(ModelTest, TheImportOptionsAndLinkTextFilesCommandsSetTheirTargetsData)
{
    Host::Database* document = NewDocument();
    const UIDRef workspace = DocumentWorkspace(document);
    Observe(UIDRef(document, document->GetRootUID()), {IID_IVELTROOPTIONSHOLDER, IID_ITEXTIMPORTPREFERENCES});

    InterfacePtr<ICommand> options = Make(kVTSetImportOptionsCmdBoss);
    InterfacePtr<IStringData>(options, IID_ISTRINGDATA)->Set(PMString("{\"keepFonts\":false}"));
    options->SetItemList(UIDList(workspace));
    EXPECT_EQ(CmdUtils::ProcessCommand(options), kSuccess);
    InterfacePtr<IStringData> holder(workspace, IID_IVELTROOPTIONSHOLDER);
    EXPECT_EQ(holder->Get().GetUTF8String(), "{\"keepFonts\":false}");
    EXPECT_EQ(Processor()->CountUndoSteps(document), 1) << "the host's default undo";

    InterfacePtr<ICommand> link = Make(kVTSetLinkTextFilesCmdBoss);
    InterfacePtr<IBoolData>(link, IID_IBOOLDATA)->Set(kTrue);
    // This command is given the document's database instead of an item list, and the setting is
    // then found on that document's workspace.
    link->SetTargetDataBase(document);
    EXPECT_EQ(CmdUtils::ProcessCommand(link), kSuccess);
    EXPECT_TRUE(InterfacePtr<ITextImportPreferences>(workspace, IID_ITEXTIMPORTPREFERENCES)
                    ->GetLinkPlacedTextFiles());
    // Still the one step from the import options command, so the link command has added none.
    EXPECT_EQ(Processor()->CountUndoSteps(document), 1) << "no step of its own";
    EXPECT_EQ(link->GetName().GetUTF8String(), "Set Link Text Files") << "translated at once";
    EXPECT_EQ(Log(),
              (std::vector<std::string>{Change(kVTSetImportOptionsCmdBoss, IID_IVELTROOPTIONSHOLDER),
                                        Change(kVTSetLinkTextFilesCmdBoss, IID_ITEXTIMPORTPREFERENCES)}));

    // A story holds options too; an item without a holder is left alone, without an error.
    const UID story = document->NewUID(kTextStoryBoss);
    // Comes after the log comparison above, so the notifications of the commands from here on are
    // not part of it.
    InterfacePtr<ICommand> onStory = Make(kVTSetImportOptionsCmdBoss);
    InterfacePtr<IStringData>(onStory, IID_ISTRINGDATA)->Set(PMString("story options"));
    onStory->SetItemList(UIDList(UIDRef(document, story)));
    EXPECT_EQ(CmdUtils::ProcessCommand(onStory), kSuccess);
    EXPECT_EQ(InterfacePtr<IStringData>(document, story, IID_IVELTROOPTIONSHOLDER)->Get().GetUTF8String(),
              "story options");
    // The root object has no options holder. Unlike the preferences command, which fails on an
    // item without its interface, this one reports success.
    InterfacePtr<ICommand> onRoot = Make(kVTSetImportOptionsCmdBoss);
    onRoot->SetItemList(UIDList(UIDRef(document, document->GetRootUID())));
    EXPECT_EQ(CmdUtils::ProcessCommand(onRoot), kSuccess);

    Host::Database* reopened = SaveAndReopen(document, "options.vtdoc");
    const UIDRef reopenedWorkspace = DocumentWorkspace(reopened);
    EXPECT_EQ(InterfacePtr<IStringData>(reopenedWorkspace, IID_IVELTROOPTIONSHOLDER)->Get().GetUTF8String(),
              "{\"keepFonts\":false}");
    EXPECT_TRUE(InterfacePtr<ITextImportPreferences>(reopenedWorkspace, IID_ITEXTIMPORTPREFERENCES)
                    ->GetLinkPlacedTextFiles());
}

// Reads one counter from the story's modification record as it would be saved. The record is
// written to memory, and four bytes at the offset are joined with the lowest byte first: 03 00 00
// 00 gives 3, and four bytes of FF give -1. Bytes past the end count as 0, so a record that is too
// short does not fail here.
int32 StoredCounter(const UIDRef& story, size_t offset)
{
    InterfacePtr<IPMPersist> persist(story, IID_IPMPERSIST);
    std::vector<uint8> bytes;
    InterfacePtr<IPMStream> writer(StreamUtil::CreateVectorStreamWrite(&bytes));
    // ReadWrite goes in the direction of the stream it is given; with a write stream it saves the
    // record and leaves the story as it is.
    persist->ReadWrite(writer, persist->GetImplementation(IID_ISTORYMODIFICATIONRECORD));
    uint32 value = 0;
    for (size_t i = 0; i < 4 && offset + i < bytes.size(); ++i)
        value |= static_cast<uint32>(bytes[offset + i]) << (8 * i);
    return static_cast<int32>(value);
}

TEST_F(ModelTest, TheStoryModificationCommandRewritesTheStoredCounters)
{
    Host::Database* document = NewDocument();
    const UIDRef story(document, document->NewUID(kTextStoryBoss));
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    // Two text changes, one formatting change and three others: the counts 2, 1 and 3 all differ,
    // so a counter stored in the wrong place would show.
    text->Replace(0, 0, WideString("Hello"));
    text->Replace(5, 0, WideString(" world"));
    static_cast<Host::TextModelImpl*>(text.get())->NoteChange(Host::TextModelImpl::kFormatChange);
    for (int i = 0; i < 3; ++i)
        static_cast<Host::TextModelImpl*>(text.get())->NoteChange(Host::TextModelImpl::kOtherChange);
    InterfacePtr<IStoryModificationRecord> record(story, IID_ISTORYMODIFICATIONRECORD);
    InterfacePtr<IStoryLinkObject> link(story, IID_ISTORYLINKOBJECT);
    // The saved record begins with the implementation's ID; the counters for text, formatting and
    // other changes follow at offsets 8, 12 and 16.
    EXPECT_EQ(StoredCounter(story, 0), static_cast<int32>(kStoryModificationRecordImpl.Get()));

    // Creates a new command for each call, with one flag each for text, formatting and other
    // changes. A flag of 1 stores -1, which marks that kind as changed; a flag of 0 stores the
    // current count, which marks it as unchanged.
    auto run = [&](std::vector<int16> flags, const UIDRef& item)
    {
        InterfacePtr<ICommand> command = Make(kVTSetStoryModificationStateCmdBoss);
        InterfacePtr<IInt16ListData>(command, IID_IINT16LISTDATA)->Set(flags);
        command->SetItemList(UIDList(item));
        EXPECT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
        EXPECT_EQ(command->GetName().GetUTF8String(), "Set Linked Story Modification State");
    };
    run({1, 0, 0}, story);
    // Only the text flag was 1, so its counter is -1, while the other two take the current counts,
    // 1 and 3.
    EXPECT_EQ(StoredCounter(story, 8), -1);
    EXPECT_EQ(StoredCounter(story, 12), 1);
    EXPECT_EQ(StoredCounter(story, 16), 3);
    EXPECT_FALSE(record->TextUnchanged());
    EXPECT_TRUE(record->FormattingUnchanged());
    EXPECT_TRUE(record->OtherUnchanged());
    EXPECT_TRUE(link->IsLocallyModified());
    EXPECT_EQ(Processor()->CountUndoSteps(document), 0);

    // The state is saved with the story.
    const UID storyUID = story.GetUID();
    // From here on the first document is closed. The interfaces fetched from it must not be used
    // any more; only the UID, noted before, still finds the story in the reopened one.
    Host::Database* reopened = SaveAndReopen(document, "story.vtdoc");
    const UIDRef again(reopened, storyUID);
    EXPECT_EQ(StoredCounter(again, 8), -1);
    EXPECT_TRUE(InterfacePtr<IStoryLinkObject>(again, IID_ISTORYLINKOBJECT)->IsLocallyModified());

    InterfacePtr<ICommand> command = Make(kVTSetStoryModificationStateCmdBoss);
    InterfacePtr<IInt16ListData>(command, IID_IINT16LISTDATA)->Set({0, 0, 0});
    command->SetItemList(UIDList(again));
    EXPECT_EQ(CmdUtils::ProcessCommand(command), kSuccess);
    // The count of 2 from the two Replace calls was saved with the story, so clearing the flag
    // after reopening stores 2 and the text counts as unchanged.
    EXPECT_EQ(StoredCounter(again, 8), 2);
    EXPECT_TRUE(InterfacePtr<IStoryModificationRecord>(again, IID_ISTORYMODIFICATIONRECORD)->TextUnchanged());
    EXPECT_FALSE(InterfacePtr<IStoryLinkObject>(again, IID_ISTORYLINKOBJECT)->IsLocallyModified());

    // An item that is no valid object changes nothing: not the story its UID names elsewhere
    // (set, so that the clearing flags would show), not the document.
    run({1, 1, 0}, again);
    // Creates and deletes a story of its own, so that its UID was once valid but names nothing
    // now.
    const UID gone = reopened->NewUID(kTextStoryBoss);
    ASSERT_TRUE(reopened->DeleteUID(gone));
    // Two of these items carry the UID of the story under test but another database or none. A
    // command that went by the UID alone would find that story and change it.
    const struct
    {
        const char* name;
        UIDRef item;
    } strays[] = {
        {"a UID the document does not hold", UIDRef(reopened, UID(9999))},
        {"UID 0", UIDRef(reopened, kInvalidUID)},
        {"a deleted story", UIDRef(reopened, gone)},
        {"the story's UID in the closed document", UIDRef(document, storyUID)},
        {"the story's UID without a database", UIDRef(nullptr, storyUID)},
    };
    for (const auto& stray : strays)
    {
        // Resets the flag before each item, so that a write to the document would be noticed even
        // if the counters kept their values.
        reopened->SetModified(kFalse);
        InterfacePtr<ICommand> command = Make(kVTSetStoryModificationStateCmdBoss);
        // Flags of 0 would replace the two counters of -1 with current counts, 2 for the text, so
        // a wrong hit could not go unseen.
        InterfacePtr<IInt16ListData>(command, IID_IINT16LISTDATA)->Set({0, 0, 0});
        command->SetItemList(UIDList(stray.item));
        // Such an item is passed over without an error: the command still reports success.
        EXPECT_EQ(CmdUtils::ProcessCommand(command), kSuccess) << stray.name;
        EXPECT_EQ(StoredCounter(again, 8), -1) << stray.name;
        EXPECT_EQ(StoredCounter(again, 12), -1) << stray.name;
        EXPECT_TRUE(InterfacePtr<IStoryLinkObject>(again, IID_ISTORYLINKOBJECT)->IsLocallyModified()) << stray.name;
        EXPECT_FALSE(reopened->IsModified()) << stray.name;
    }
}
} // namespace
