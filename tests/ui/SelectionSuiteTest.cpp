// The selection suite as the UI reaches it: the abstract part beside the active context's
// selection manager, fanning out over the selection objects the host has at the moment.
#include "UIFixture.h"

#include <map>

#include "CPMUnknown.h"
#include "IActiveContext.h"
#include "IDFile.h"
#include "IObjectModel.h"
#include "ISelectionManager.h"
#include "IDocument.h"
#include "ISession.h"
#include "UIDList.h"
#include "ImplementationRegistration.h"
#include "URI.h"
#include "IDataBase.h"
#include "commands/CommandEngine.h"
#include "session/DocumentManager.h"
#include "model/IVeltroSuite.h"
#include "objects/ObjectModel.h"
#include "selection/SelectionManagerImpl.h"
#include "text/StoryContentImpl.h"
#include "selection/SelectionTargets.h"
#include "IFrame.h"
#include "IFrameList.h"
#include "database/Database.h"
#include "layout/LayoutObjects.h"
#include "ui/VTUILoginFlow.h"
#include "ui/VTUIPlaceFlow.h"
#include "ui/VeltroUIID.h"
#include "IActionComponent.h"
#include <fstream>

#include "ui/ArSingleActionStateList.h"
#include "ui/FolderChooser.h"
#include "ui/VeltroUIPlugIn.h"

namespace
{
// Checks how the selection suite spreads a call over the selected objects, then the place flow and
// the menu actions built on it. The suite is reached through the active context's selection
// manager and passes calls on to the parts of whatever is selected. Scripted parts write what they
// were asked into static logs, which the tests compare as text; later tests use real frames, text
// ranges, tables and the defaults that answer when nothing is selected. The host must be started
// and the test class registered before anything is selected, and the logs are cleared in SetUp
// because they outlive a test.
constexpr PluginID kTestPluginID{0x7E0000};
constexpr ImplementationID kTestSuitePartImpl{0x7E0310};
constexpr ClassID kTestSelectionBoss{0x7E0311};

// A concrete part whose answers the test sets per object; it notes each call.
struct PartScript
{
    // The name identifies the part in the log, the answer serves its yes or no questions and the
    // code its operations. The defaults describe a part that agrees and succeeds, and a question
    // mark in the log points to an object that was given no script.
    char name = '?';
    bool16 answer = kTrue;
    ErrorCode code = kSuccess;
};
std::map<const IPMUnknown*, PartScript>& Scripts()
{
    // The keys are bare addresses that keep no object alive. Entries left by an earlier test could
    // match a new object at the same address, so SetUp empties the map.
    static std::map<const IPMUnknown*, PartScript> scripts;
    return scripts;
}
std::string& Calls()
{
    static std::string calls;
    return calls;
}
// Each import: the URI's resource path, then create link, replace selected item and UI flags.
std::vector<std::string>& Imports()
{
    static std::vector<std::string> imports;
    return imports;
}

// Yes or no questions go through Answer with a small letter and operations through Code with a
// capital, so the log tells the two apart: "ib " is CanImport asked of b, and "Ib1 " is the import
// run on b.
class TestSuitePart final : public CPMUnknown<IVeltroSuite>
{
public:
    explicit TestSuitePart(IPMUnknown* boss) : CPMUnknown<IVeltroSuite>(boss), fBoss(boss) {}

    bool16 CanImport() const override { return Answer('i'); }
    ErrorCode ImportRemoteDocument(const URI& uri, bool16 createLink, bool16 replace, int32 uiFlags, bool16,
                                   bool16) const override
    {
        std::string path = uri.GetComponent(URI::kPath).GetUTF8String();
        // One leading slash is dropped, so that the expected strings can begin directly with the
        // document's type.
        if (!path.empty() && path[0] == '/')
            path.erase(0, 1);
        // The import is noted before its result is looked at, so a failing import counts as well.
        // An entry reads "document:", the ID, then for example " 1 0 2": link created, nothing
        // replaced, UI flags 2.
        Imports().push_back(path + " " + std::to_string(createLink) + " " +
                            std::to_string(replace) + " " + std::to_string(uiFlags));
        const ErrorCode code = Code('I');
        if (code != kSuccess)
        {
            PMString message;
            message.SetCString("the import failed");
            // The global code set here is kFailure whatever the script's code is. With a script
            // code of 29442 the suite is expected to leave 29442 as the global code, so it sets
            // the code again after the part returns. The message is what the place flow later
            // shows.
            ErrorUtils::PMSetGlobalErrorCode(kFailure, &message);
        }
        return code;
    }
    bool16 CanExportStoryAsNewDocument() const override { return Answer('e'); }
    ErrorCode ExportStoryAsNewDocument(URI*, const IVeltroUserData*, const WideString&, const WideString&, bool16,
                                       int32) const override
    {
        return Code('E');
    }
    bool16 GetDefaultDocumentName(WideString* name, const IVeltroUserData*) const override
    {
        const bool16 proposes = Answer('n');
        // The name is written only on agreement, so a part that refuses leaves the caller's string
        // as it was. The proposal is the part's own letter, which shows whose proposal won.
        if (proposes)
            *name = WideString(std::string(1, Scripts()[fBoss].name).c_str());
        return proposes;
    }
    bool16 CanUpdateOriginal() const override { return Answer('u'); }
    ErrorCode UpdateOriginal(int32) const override { return Code('U'); }
    bool16 CanDumpMergeFiles() const override { return Answer('d'); }
    ErrorCode DumpMergeFiles(const IDFile&) const override { return Code('D'); }
    bool16 GetOptions(std::string& options) const override
    {
        options = "options";
        return Answer('o');
    }
    bool16 IsDefaultContext() const override { return Answer('c'); }
    ErrorCode StoreOptions(const std::string&) const override { return Code('S'); }
    bool16 HasLinkedEditableStory() const override { return Answer('l'); }
    ErrorCode ExportCompanionPDFs(int32) const override { return Code('P'); }
    bool16 HasCompanionPDF() const override { return Answer('h'); }
    ErrorCode OpenCompanionPDFs() const override { return Code('O'); }

private:
    bool16 Answer(char operation) const
    {
        // Looking up a script with the index operator adds a default one for an unknown object, so
        // this cannot fail; the entry then carries the question mark.
        Calls() += std::string(1, operation) + Scripts()[fBoss].name + " ";
        return Scripts()[fBoss].answer;
    }
    ErrorCode Code(char operation) const
    {
        // The digit is the command nesting at the time of the call: "Ub1 " ran inside one open
        // sequence, "Ob0 " outside any.
        Calls() += std::string(1, operation) + Scripts()[fBoss].name + std::to_string(Nesting()) + " ";
        return Scripts()[fBoss].code;
    }
    static int32 Nesting() { return Host::Runtime::Current()->Commands().Nesting(); }
    // Serves as the key into the scripts, so it has to be the same pointer that Select obtains
    // through IID_IOWNER.
    IPMUnknown* fBoss;
};

class SelectionSuite : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        StartHost();
        // The address of this node is handed to the object model, so it is static and stays valid
        // after SetUp returns. It is built once and registered again with the runtime of each
        // test.
        static const ImplementationRegistration node = MakeImplementationRegistration<TestSuitePart>(kTestSuitePartImpl);
        fRuntime->Objects().RegisterImplementation(kTestPluginID, &node, nullptr);
        // The class has a single interface, the scripted suite part, so a selected object of it
        // takes part in suite calls and nothing else.
        fRuntime->Objects().DefineClass({kTestSelectionBoss, kInvalidClass, kTestPluginID, "kTestSelectionBoss",
                                         {{IID_IVELTROSUITE, kTestSuitePartImpl, kTestPluginID}}},
                                        nullptr);
        Calls().clear();
        Scripts().clear();
        Imports().clear();
    }
    void TearDown() override
    {
        // The selection is emptied while the host is still running, so that it lets go of its
        // objects before UITest::TearDown. There may be no current selection, hence the check.
        if (Host::SelectionManagerImpl* selection = Host::CurrentSelection())
            selection->DeselectAll();
        UITest::TearDown();
    }
    // Selects new parts with these scripts, first to last.
    void Select(const std::vector<PartScript>& parts)
    {
        std::vector<InterfacePtr<IPMUnknown>> objects;
        for (const PartScript& part : parts)
        {
            InterfacePtr<IPMUnknown> object(::CreateObject(kTestSelectionBoss, IID_IVELTROSUITE));
            // The script is stored under the object's owner pointer, not the suite pointer that
            // CreateObject returned, because the part looks itself up by its boss.
            Scripts()[InterfacePtr<IPMUnknown>(object.get(), IID_IOWNER).get()] = part;
            objects.push_back(object);
        }
        Host::CurrentSelection()->Select(objects);
        // Whatever the parts were asked while being selected is dropped, so a test sees just the
        // calls it makes itself. The list of imports is left alone.
        Calls().clear();
    }
    // The suite as the UI finds it: on the selection manager of the active context.
    InterfacePtr<IVeltroSuite> Suite() const
    {
        InterfacePtr<ISelectionManager> selection(GetExecutionContextSession()->GetActiveContext(),
                                                  IID_ISELECTIONMANAGER);
        return InterfacePtr<IVeltroSuite>(selection.get(), IID_IVELTROSUITE);
    }
};

TEST_F(SelectionSuite, TheAbstractPartAnswersForTheSelectionOfTheMoment)
{
    // This one pointer is kept through all the selection changes below, which shows that the suite
    // looks up the selected parts at each call and does not hold on to those it found first.
    InterfacePtr<IVeltroSuite> suite = Suite();
    ASSERT_TRUE(suite);
    // A selection whose only object has no part of the suite: no concrete part at all.
    Host::CurrentSelection()->Select({InterfacePtr<IPMUnknown>(::CreateObject(kImportFacilityBoss, IID_IIMPORTFACILITY))});
    // With no part to refuse, a question that needs the agreement of all parts comes out as yes.
    // The name and the options need a part to supply them, so they come out as no and the name
    // keeps its old text.
    EXPECT_EQ(suite->CanImport(), kTrue);
    EXPECT_EQ(suite->IsDefaultContext(), kTrue);
    WideString name("kept");
    EXPECT_EQ(suite->GetDefaultDocumentName(&name, nil), kFalse);
    EXPECT_EQ(name, WideString("kept"));
    std::string options;
    EXPECT_EQ(suite->GetOptions(options), kFalse);
    // The 9 is a marker. The import runs no sequence when there is no part and leaves the marker
    // in place, while OpenCompanionPDFs sets the global code in any case and replaces it with
    // success.
    ErrorUtils::PMSetGlobalErrorCode(9);
    EXPECT_EQ(suite->ImportRemoteDocument(URI(), kTrue, kFalse, 1, kFalse, kFalse), kSuccess);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), 9) << "no sequence, nothing set";
    EXPECT_EQ(suite->OpenCompanionPDFs(), kSuccess);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << "set even to 0";

    // Two parts of which the last fails: the other is never asked.
    Select({{'a', kTrue, kSuccess}, {'b', kFalse, 29442}});
    // Parts are asked from last to first and the first failure stops the round: b fails with
    // 29442, so a is not called and the log holds one entry.
    EXPECT_EQ(suite->ImportRemoteDocument(URI(), kTrue, kFalse, 1, kFalse, kFalse), 29442);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), 29442);
    EXPECT_EQ(Calls(), "Ib1 ") << "inside one sequence";
    ErrorUtils::PMClearGlobalError();
    Calls().clear();
    EXPECT_EQ(suite->CanImport(), kFalse);
    // A name needs just one part to propose it: b is asked first and refuses, a then proposes "a".
    // That is the opposite of CanImport, where b's refusal settles the answer.
    EXPECT_EQ(suite->GetDefaultDocumentName(&name, nil), kTrue);
    EXPECT_EQ(name, WideString("a"));
    EXPECT_EQ(suite->GetOptions(options), kFalse);
    EXPECT_EQ(Calls(), "ib nb na ") << "options are asked of none of two parts";
}

TEST_F(SelectionSuite, EachOperationFollowsItsRule)
{
    // Parts first to last: a agrees and succeeds, b refuses and fails with 5.
    struct Case
    {
        const char* operation;
        // Yes or no answers are widened to int32, so that they share one result column with the
        // error codes.
        std::function<int32(const IVeltroSuite&)> call;
        int32 result;
        const char* calls;
    };
    // The lambdas in the table capture these by reference, so they are declared before it and must
    // live as long as it does.
    const WideString empty;
    WideString name;
    std::string options;
    // With b last and refusing, most rows end at b with 0 or 5. DefaultName goes on to a, because
    // a refusal there only passes the question along. Options asks neither part, as there are two.
    // OpenPDFs shows nesting 0, as it runs without a sequence, while the other operations show 1.
    const Case cases[] = {
        {"CanImport", [](const IVeltroSuite& s) { return int32(s.CanImport()); }, 0, "ib "},
        {"CanExport", [](const IVeltroSuite& s) { return int32(s.CanExportStoryAsNewDocument()); }, 0, "eb "},
        {"Export", [&](const IVeltroSuite& s) { return s.ExportStoryAsNewDocument(nil, nil, empty, empty, kTrue, 1); },
         5, "Eb1 "},
        {"DefaultName", [&](const IVeltroSuite& s) { return int32(s.GetDefaultDocumentName(&name, nil)); }, 1, "nb na "},
        {"CanUpdate", [](const IVeltroSuite& s) { return int32(s.CanUpdateOriginal()); }, 0, "ub "},
        {"Update", [](const IVeltroSuite& s) { return s.UpdateOriginal(1); }, 5, "Ub1 "},
        {"CanDump", [](const IVeltroSuite& s) { return int32(s.CanDumpMergeFiles()); }, 0, "db "},
        {"Dump", [](const IVeltroSuite& s) { return s.DumpMergeFiles(IDFile("/tmp")); }, 5, "Db1 "},
        {"Options", [&](const IVeltroSuite& s) { return int32(s.GetOptions(options)); }, 0, ""},
        {"DefaultContext", [](const IVeltroSuite& s) { return int32(s.IsDefaultContext()); }, 0, "cb "},
        {"StoreOptions", [](const IVeltroSuite& s) { return s.StoreOptions("{}"); }, 5, "Sb1 "},
        {"HasLinked", [](const IVeltroSuite& s) { return int32(s.HasLinkedEditableStory()); }, 0, "lb "},
        {"ExportPDFs", [](const IVeltroSuite& s) { return s.ExportCompanionPDFs(1); }, 5, "Pb1 "},
        {"HasPDF", [](const IVeltroSuite& s) { return int32(s.HasCompanionPDF()); }, 0, "hb "},
        {"OpenPDFs", [](const IVeltroSuite& s) { return s.OpenCompanionPDFs(); }, 5, "Ob0 "},
    };
    InterfacePtr<IVeltroSuite> suite = Suite();
    Select({{'a', kTrue, kSuccess}, {'b', kFalse, 5}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        // The log is emptied for each row, so a row cannot pass or fail on calls made by the row
        // before it.
        Calls().clear();
        EXPECT_EQ(c.call(*suite), c.result);
        EXPECT_EQ(Calls(), c.calls);
    }
    // Both agree and succeed: every part is asked, last first.
    Select({{'a', kTrue, kSuccess}, {'b', kTrue, kSuccess}});
    EXPECT_EQ(suite->IsDefaultContext(), kTrue);
    EXPECT_EQ(suite->OpenCompanionPDFs(), kSuccess);
    // With no refusal to stop it, the round reaches both parts, and the operation keeps the same
    // last to first order and still opens no sequence.
    EXPECT_EQ(Calls(), "cb ca Ob0 Oa0 ");
}

// The place flow over the suite: the back end's dialog chooses, every document goes to the
// selection in order under one bar.
class PlaceFlow : public SelectionSuite
{
protected:
    void SetUp() override
    {
        // The variable is set before the base class starts the host, so that it is in place for
        // anything the host launches. The file it names is written later, by Answer.
        fEnvironment.Set("OSTREL_ANSWERS", fHome.Path() + "/answers.json");
        SelectionSuite::SetUp();
        ASSERT_TRUE(LoginWithProgress(kVTGDocsRemoteServiceBoss));
        // What RunDrive returns is used as the new document's ID: the tests look for it after
        // "document:" or "spreadsheet:" in the logged imports.
        fDocument = RunDrive({"create", "Plan", "--paragraph", "first"});
        fSheet = RunDrive({"create", "--type", "spreadsheet", "Costs", "--row", "a|b"});
        // Shift changes how documents are placed, so both modifier keys start released, whatever
        // state they were left in.
        UI().SetModifierKeys(false, false);
    }
    void Answer(const std::string& placeAnswer)
    {
        // The whole file is written anew, so the latest answer is the one that counts. The
        // argument is inserted as raw JSON and must be valid by itself. The temporary stream
        // closes here, before the flow can read the file.
        std::ofstream(fHome.Path() + "/answers.json") << "{\"place\": " << placeAnswer << "}";
    }
    InterfacePtr<IPMUnknown> Component() const
    {
        return InterfacePtr<IPMUnknown>(::CreateObject(kVTUIActionComponentBoss, IID_IACTIONCOMPONENT));
    }
    std::vector<std::string> BarsOpened() const
    {
        std::vector<std::string> opened;
        // A line has to begin with "bar " and report an opened title that starts with Placing, so
        // progress bars of other work, such as the login, are not counted.
        for (const std::string& line : UI().Transcript())
            if (line.find("bar ") == 0 && line.find("opened: \"Placing") != std::string::npos)
                opened.push_back(line);
        return opened;
    }
    std::string fDocument;
    std::string fSheet;
};

TEST_F(PlaceFlow, EachChosenDocumentIsPlacedInOrderUnderOneBar)
{
    Answer("{\"documents\": [\"Plan\", \"Costs\"], \"replaceSelectedItem\": true}");
    Select({{'a', kTrue, kSuccess}});
    PlaceRemoteDocuments(Component().get(), Suite().get(), kVTGDocsRemoteServiceBoss);
    // The answer names neither a link nor a dialog, so the first and last 1 are what the flow
    // chooses by itself; the middle 1 comes from replaceSelectedItem. The order is that of the
    // choice.
    EXPECT_EQ(Imports(), (std::vector<std::string>{"document:" + fDocument + " 1 1 1",
                                                   "spreadsheet:" + fSheet + " 1 1 1"}));
    const std::vector<std::string> bars = BarsOpened();
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_NE(bars[0].find("\"Placing from Google Docs\""), std::string::npos) << bars[0];
}

TEST_F(PlaceFlow, ShiftHeldAsksForTheImportsOwnDialog)
{
    // The answer says no to the UI, yet Shift is held: the flags come out as 2 and not as the 1
    // seen without the key, so the key decides over the answer.
    Answer("{\"documents\": [\"Plan\"], \"showUI\": false}");
    Select({{'a', kTrue, kSuccess}});
    UI().SetModifierKeys(true, false);
    PlaceRemoteDocuments(Component().get(), Suite().get(), kVTGDocsRemoteServiceBoss);
    EXPECT_EQ(Imports(), (std::vector<std::string>{"document:" + fDocument + " 1 0 2"}));
}

TEST_F(PlaceFlow, TheFirstFailureEndsThePlaceAndIsShownOnce)
{
    Answer("{\"documents\": [\"Plan\", \"Costs\"]}");
    Select({{'a', kTrue, kFailure}});
    PlaceRemoteDocuments(Component().get(), Suite().get(), kVTGDocsRemoteServiceBoss);
    // The failed import of the plan is logged and ends the flow, so the costs do not appear in the
    // list.
    EXPECT_EQ(Imports().size(), 1u);
    ASSERT_EQ(UI().Alerts().size(), 1u);
    EXPECT_EQ(UI().Alerts()[0].message, "the import failed");
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << "shown and cleared";
}

TEST_F(PlaceFlow, AChoiceThatFindsNothingIsShownAndPlacesNothing)
{
    for (const char* answer : {"{\"documents\": [\"Missing\"]}", "{\"documents\": []}"})
    {
        SCOPED_TRACE(answer);
        Answer(answer);
        // Alerts add up over both rounds of the loop, so each round compares against the count it
        // started with.
        const size_t alerts = UI().Alerts().size();
        Select({{'a', kTrue, kSuccess}});
        PlaceRemoteDocuments(Component().get(), Suite().get(), kVTGDocsRemoteServiceBoss);
        EXPECT_TRUE(Imports().empty());
        // No bar may open before there is something to place, neither after a failed choice nor
        // after an empty one.
        EXPECT_TRUE(BarsOpened().empty());
        if (std::string(answer).find("Missing") != std::string::npos)
        {
            ASSERT_EQ(UI().Alerts().size(), alerts + 1);
            // Only the fixed beginning is compared; the text after the colon gives the reason and
            // may vary.
            EXPECT_EQ(UI().Alerts().back().message.find("The “place” dialog could not be shown: "), 0u)
                << UI().Alerts().back().message;
        }
        else
            EXPECT_EQ(UI().Alerts().size(), alerts) << "an empty choice is a cancel";
    }
}

// Nothing selected: the context's defaults take the place and the import options, those of the
// front document, else those of the session.
TEST_F(PlaceFlow, NothingSelectedPlacesLinkedStoriesIntoTheFrontDocument)
{
    Answer("{\"documents\": [\"Plan\", \"Costs\"], \"createLink\": true}");
    Host::CurrentSelection()->DeselectAll();
    // The document is opened after deselecting, so the defaults that answer from here on are those
    // of this front document.
    fRuntime->Documents().NewDocument(PMString("Report"));
    ASSERT_EQ(Suite()->IsDefaultContext(), kTrue);
    ASSERT_EQ(Suite()->CanImport(), kTrue);
    PlaceRemoteDocuments(Component().get(), Suite().get(), kVTGDocsRemoteServiceBoss);
    // The message after the check is evaluated only when the check fails, that is, when there is
    // at least one alert, so taking the front element is valid.
    EXPECT_TRUE(UI().Alerts().empty()) << UI().Alerts().front().message;
    IDocument* document = GetExecutionContextSession()->GetActiveContext()->GetContextDocument();
    ASSERT_TRUE(document);
    UIDList links;
    // One link for each of the two documents. The scripted parts are not involved here, so the
    // result is read from the document itself.
    EXPECT_EQ(Utils()->CollectVeltroLinks(::GetUIDRef(document), &links), 2);
    EXPECT_EQ(BarsOpened().size(), 1u);
}

// A document with the two chosen documents placed as linked stories: the plan (story 1, shown
// in two page items) and the costs (story 2, a table), and a page item showing no text.
class PlacedSelections : public PlaceFlow
{
protected:
    void SetUp() override
    {
        PlaceFlow::SetUp();
        Answer("{\"documents\": [\"Plan\", \"Costs\"], \"createLink\": true}");
        Host::CurrentSelection()->DeselectAll();
        fReport = fRuntime->Documents().NewDocument(PMString("Report"));
        PlaceRemoteDocuments(Component().get(), Suite().get(), kVTGDocsRemoteServiceBoss);
        // Stories are collected in the order of their UIDs in the report. The plan was placed
        // first, so the tests take index 0 as the plan and index 1 as the costs, and the check on
        // the count guards that.
        for (int32 i = 0; i < fReport->CountUIDs(); ++i)
            if (fReport->GetClass(fReport->GetNthUID(i)) == kTextStoryBoss)
                fStories.push_back(fReport->GetNthUID(i));
        ASSERT_EQ(fStories.size(), 2u);
        // Gives the plan a second frame, so PageItem(fStories[0], 1) names another page item of
        // the same story.
        Host::PlaceStoryInNewFrame(fReport, fStories[0]);
        fBare = fReport->NewUID(kTextPageItemBoss);
    }
    // The page item of the story's n-th frame.
    UID PageItem(UID story, int32 n = 0) const
    {
        InterfacePtr<IFrameList> frames(fReport, story, IID_IFRAMELIST);
        // A story without a frame list leads to kInvalidUID, then to a null frame and again to
        // kInvalidUID as the result. The index n starts at 0.
        InterfacePtr<IFrame> frame(fReport, frames ? frames->GetNthFrameUID(n) : kInvalidUID, IID_IFRAME);
        return frame ? frame->GetPageItemUID() : kInvalidUID;
    }
    InterfacePtr<IPMUnknown> Items(const std::vector<UID>& items) const
    {
        UIDList list(fReport);
        for (const UID item : items)
            list.Append(item);
        return Host::NewLayoutSelection(list);
    }
    void SelectOnly(InterfacePtr<IPMUnknown> object) const
    {
        std::vector<InterfacePtr<IPMUnknown>> objects;
        objects.push_back(std::move(object));
        Host::CurrentSelection()->Select(std::move(objects));
    }
    Host::Database* fReport = nullptr;
    std::vector<UID> fStories;
    UID fBare;
};

TEST_F(PlacedSelections, EachKindOfSelectionAnswersThroughItsOwnPart)
{
    // A UID that was in use and then deleted: it looks valid but no longer names a story, which a
    // text selection has to cope with.
    const UID gone = fReport->NewUID(kTextStoryBoss);
    fReport->DeleteUID(gone);
    struct Case
    {
        const char* what;
        InterfacePtr<IPMUnknown> selection;
        bool16 canDump;
        int32 proposesName; // -1: left to the utilities
    };
    // Two frames of one story can still be dumped, but they make two ranges, and no name is
    // proposed for more than one. The costs' story can be dumped through its text but not through
    // a table selection, so the kind of selection matters and not just the story under it.
    const Case cases[] = {
        {"a frame of the plan", Items({PageItem(fStories[0])}), kTrue, kTrue},
        {"both frames of the plan: two ranges", Items({PageItem(fStories[0]), PageItem(fStories[0], 1)}), kTrue,
         kFalse},
        {"a page item showing no text", Items({fBare}), kFalse, kFalse},
        {"text of the costs", Host::NewTextSelection(UIDRef(fReport, fStories[1]), 0, 2), kTrue, kTrue},
        {"text of a story that is gone", Host::NewTextSelection(UIDRef(fReport, gone), 0, 0), kFalse, -1},
        {"the costs' table", Host::NewTableSelection(UIDRef(fReport, fStories[1])), kFalse, kFalse},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.selection);
        // The cases hold references to their selection objects, so each object is still alive when
        // its turn comes.
        SelectOnly(InterfacePtr<IPMUnknown>(c.selection.get(), IID_IOWNER));
        InterfacePtr<IVeltroSuite> suite = Suite();
        EXPECT_EQ(suite->CanImport(), kTrue);
        EXPECT_EQ(suite->CanDumpMergeFiles(), c.canDump);
        WideString name;
        if (c.proposesName >= 0)
        {
            EXPECT_EQ(suite->GetDefaultDocumentName(&name, nil), c.proposesName);
        }
        EXPECT_EQ(suite->IsDefaultContext(), kFalse);
        std::string options = "kept";
        EXPECT_EQ(suite->GetOptions(options), kFalse);
        EXPECT_EQ(suite->StoreOptions("{}"), 1) << "options are kept by the defaults only";
        EXPECT_EQ(suite->UpdateOriginal(0), 1);
    }
}

TEST_F(PlacedSelections, UpdateOriginalSendsTheOneStoryOfTheSelectionOnceItIsEditedHere)
{
    InterfacePtr<IStoryContent> plan(UIDRef(fReport, fStories[0]), IID_ISTORYCONTENT);
    // Edits the plan in the report alone. Its first paragraph becomes "New first", the text looked
    // for in the remote document at the end.
    ASSERT_TRUE(dynamic_cast<Host::StoryContentImpl*>(plan.get())->InsertText(0, WideString("New ")));
    struct Case
    {
        const char* what;
        InterfacePtr<IPMUnknown> selection;
        bool16 canUpdate;
        bool16 linkedEditable;
    };
    // An update needs exactly one story, counted once however many of its frames are selected, and
    // an edit made here. The linked question is wider: two stories, or text that was not edited,
    // still answer yes, while the table selection answers no to both.
    const Case cases[] = {
        {"a frame of the plan", Items({PageItem(fStories[0])}), kTrue, kTrue},
        {"the plan twice: one story", Items({PageItem(fStories[0]), PageItem(fStories[0], 1)}), kTrue, kTrue},
        {"the plan and the costs: two stories", Items({PageItem(fStories[0]), PageItem(fStories[1])}), kFalse, kTrue},
        {"text of the plan", Host::NewTextSelection(UIDRef(fReport, fStories[0]), 0, 2), kTrue, kTrue},
        {"text of the costs, not edited", Host::NewTextSelection(UIDRef(fReport, fStories[1]), 0, 2), kFalse, kTrue},
        {"the costs' table", Host::NewTableSelection(UIDRef(fReport, fStories[1])), kFalse, kFalse},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SelectOnly(InterfacePtr<IPMUnknown>(c.selection.get(), IID_IOWNER));
        EXPECT_EQ(Suite()->CanUpdateOriginal(), c.canUpdate);
        EXPECT_EQ(Suite()->HasLinkedEditableStory(), c.linkedEditable);
    }
    SelectOnly(Items({PageItem(fStories[0]), PageItem(fStories[1])}));
    // Two different stories are refused with 1, although the plan among them was edited. The same
    // call succeeds below with two frames of the plan alone.
    EXPECT_EQ(Suite()->UpdateOriginal(1), 1);
    SelectOnly(Items({PageItem(fStories[0]), PageItem(fStories[0], 1)}));
    EXPECT_EQ(Suite()->UpdateOriginal(1), kSuccess) << GlobalErrorText();
    EXPECT_NE(RunDrive({"show", fDocument}).find("New first"), std::string::npos);
    // Sending the story settles the edit, so the same selection has nothing left to update.
    EXPECT_EQ(Suite()->CanUpdateOriginal(), kFalse) << "sent";
}

TEST_F(PlacedSelections, MergeFilesOfSelectedPageItemsAreWrittenStoryByStoryInTheirOrder)
{
    namespace fs = std::filesystem;
    // Returns the error code and the size of doc1.txt as one string, so a single comparison covers
    // both. Every dump gets its own folder, which keeps files of an earlier dump out of the
    // measurement. The error argument keeps file_size from throwing if the file was not written.
    const auto dump = [&](const std::vector<UID>& items, const std::string& folder) {
        fs::create_directories(fHome.Path() + "/" + folder);
        SelectOnly(Items(items));
        const ErrorCode result = Suite()->DumpMergeFiles(IDFile(fHome.Path() + "/" + folder));
        std::error_code error;
        return std::to_string(result) + " " + std::to_string(fs::file_size(fHome.Path() + "/" + folder + "/doc1.txt", error));
    };
    const std::string plan = dump({PageItem(fStories[0])}, "plan"), costs = dump({PageItem(fStories[1])}, "costs");
    // The two dumps must differ in size, or the comparisons below could not tell which story was
    // written last.
    ASSERT_NE(plan, costs);
    // Each story writes the same files: the last story in the selection's order is what stays.
    EXPECT_EQ(dump({PageItem(fStories[1]), PageItem(fStories[0])}, "costs-then-plan"), plan);
    EXPECT_EQ(dump({PageItem(fStories[0]), PageItem(fStories[1])}, "plan-then-costs"), costs);
    // A first story that fails ends the dump.
    std::ofstream(fHome.Path() + "/not-a-folder") << "x";
    SelectOnly(Items({PageItem(fStories[0]), PageItem(fStories[1])}));
    // The target is an ordinary file, so the first story already cannot be written, and its
    // failure becomes the result.
    EXPECT_EQ(Suite()->DumpMergeFiles(IDFile(fHome.Path() + "/not-a-folder")), 1);
}

TEST_F(SelectionSuite, TheDefaultsHoldTheImportOptionsOfTheDocumentElseOfTheSession)
{
    Host::CurrentSelection()->DeselectAll();
    std::string options;
    // No document has been opened yet, so these options go to the session. Once the report is in
    // front, the same call stores into the document instead.
    ASSERT_EQ(Suite()->StoreOptions("{\"session\": 1}"), kSuccess);
    ASSERT_EQ(Suite()->GetOptions(options), kTrue);
    EXPECT_EQ(options, "{\"session\": 1}");
    fRuntime->Documents().NewDocument(PMString("Report"));
    ASSERT_EQ(Suite()->StoreOptions("{\"document\": 1}"), kSuccess);
    ASSERT_EQ(Suite()->GetOptions(options), kTrue);
    EXPECT_EQ(options, "{\"document\": 1}");
    std::string session;
    // Reads the session's workspace directly, because the suite now answers for the document and
    // would hide a change to the session's options.
    ASSERT_TRUE(Utils()->GetStoredOptions(
        session, InterfacePtr<IPMUnknown>(GetExecutionContextSession()->GetWorkspaceRef(), IID_IWORKSPACE).get()));
    EXPECT_EQ(session, "{\"session\": 1}") << "the session's options stay as they were";
    EXPECT_EQ(Suite()->CanDumpMergeFiles(), kFalse);
    EXPECT_EQ(Suite()->UpdateOriginal(0), 1) << "no story in the defaults";
}

// The menu actions on the selection: their states and titles, and what they call.
class SelectionActions : public SelectionSuite
{
protected:
    void SetUp() override
    {
        SelectionSuite::SetUp();
        // This flag is a global that outlives a test, so it is reset both here and in TearDown.
        VTUIVersionMismatch = false;
    }
    void TearDown() override
    {
        // Folder choices that a test queued but did not use would otherwise be taken by the next
        // chooser.
        Host::ClearFolderChoices();
        VTUIVersionMismatch = false;
        SelectionSuite::TearDown();
    }
    InterfacePtr<IActionComponent> Component() const
    {
        return InterfacePtr<IActionComponent>(
            static_cast<IActionComponent*>(::CreateObject(kVTUIActionComponentBoss, IID_IACTIONCOMPONENT)));
    }
    // The state and title the component gives the action.
    std::string Update(ActionID action) const
    {
        // The list holds one action with a title of the host's own. If the component gives no new
        // title, that one comes back, so "0 host title" means disabled and not renamed.
        ArSingleActionStateList list(action, PMString("host title", PMString::kDontTranslateDuringCall));
        Component()->UpdateActionStates(GetExecutionContextSession()->GetActiveContext(), &list, GSysPoint(), nil);
        return std::to_string(list.GetNthActionState(0)) + " " + list.GetNthActionName(0).GetUTF8String();
    }
};

TEST_F(SelectionActions, StatesFollowTheSuiteAndTheVersionCheck)
{
    Select({{'a', kTrue, kSuccess}});
    EXPECT_EQ(Update(kVTUIPlaceActionID), "1 host title");
    EXPECT_EQ(Update(kVTUIDumpMergeFilesActionID), "1 host title");
    EXPECT_EQ(Update(kVTUIImportOptionsActionID), "1 13EDmNIO") << "the defaults, no document";
    // The refusing part b turns off placing and the import options, and the title of the options
    // action changes along with the answers of the parts.
    Select({{'a', kTrue, kSuccess}, {'b', kFalse, kSuccess}});
    EXPECT_EQ(Update(kVTUIPlaceActionID), "0 host title");
    EXPECT_EQ(Update(kVTUIImportOptionsActionID), "0 13EDmEIO");
    Select({{'a', kTrue, kSuccess}});
    // The version flag disables the actions although the part agrees. The title of the options
    // action stays as it was with this selection, so the flag affects the state alone.
    VTUIVersionMismatch = true;
    for (const ActionID action : {kVTUIPlaceActionID, kVTUIDumpMergeFilesActionID})
        EXPECT_EQ(Update(action), "0 host title");
    EXPECT_EQ(Update(kVTUIImportOptionsActionID), "0 13EDmNIO");
}

TEST_F(SelectionActions, DumpingMergeFilesAsksForAFolderAndTheSelectionAgain)
{
    Select({{'a', kTrue, kSuccess}});
    IActiveContext* context = GetExecutionContextSession()->GetActiveContext();
    // No folder is queued, which the chooser treats as a cancel. The empty log shows that the
    // selection was not called at all, not even to ask whether it can dump.
    Component()->DoAction(context, kVTUIDumpMergeFilesActionID, GSysPoint(), nil);
    EXPECT_EQ(Calls(), "") << "cancelled: nothing dumped";
    Host::QueueFolderChoice(fHome.Path());
    Component()->DoAction(context, kVTUIDumpMergeFilesActionID, GSysPoint(), nil);
    // One dump, run inside one command sequence.
    EXPECT_EQ(Calls(), "Da1 ");
    size_t choosers = 0;
    for (const std::string& line : UI().Transcript())
        choosers += line.find("folder chooser \"Choose a Folder\"") == 0;
    EXPECT_EQ(choosers, 2u);
}
} // namespace
