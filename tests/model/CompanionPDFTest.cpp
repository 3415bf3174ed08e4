/*
 * Tests the PDF export of stories, from the choice of pages up to the companion PDFs of linked
 * stories and their labels. The fixture builds stories in one document, places and flows them, and
 * links them when a test needs that. The tests then run the export directly, through the
 * preferences or as a scheduled command, and read the outcome from the return code, the global
 * error, the record of the last export and the file itself. Two command interceptors let them
 * break an export or watch what is scheduled. The global error outlives a call, so several tests
 * clear it between steps.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostRuntime.h"
#include "ICommand.h"
#include "ICommandInterceptor.h"
#include "ICommandProcessor.h"
#include "IFrame.h"
#include "IFrameList.h"
#include "IHierarchy.h"
#include "IOutputFileData.h"
#include "IPageList.h"
#include "ILink.h"
#include "IStoryContent.h"
#include "InterfacePtr.h"
#include "ModelFixture.h"
#include "UtilsBoss.h"
#include "commands/CommandEngine.h"
#include "ui/HostUI.h"
#include "layout/LayoutObjects.h"
#include "layout/Pages.h"
#include "links/LinkObjects.h"
#include "model/IVeltroPreferences.h"
#include "model/IVeltroUtils.h"
#include "pdf/PDFExportCmd.h"
#include "support/PDFTools.h"
#include "workflows/CompanionPDFLabels.h"
#include "workflows/CompanionPDFs.h"
#include "workflows/ExportStoryFramesToPDF.h"
#include "workflows/StoryLinks.h"
#include "workflows/StoryMetadata.h"

namespace
{
const char* const kLinkText = "VTGDocs://user@example.test@/document:1BxDocumentIdentifierAbcdefghijk?name=Shown";

// Sends the PDF export's output elsewhere and takes the file it was given away: an export that
// answers 0 and leaves no file.
class PDFExportDropper final : public CPMUnknown<ICommandInterceptor>
{
public:
    // Has no boss object behind it and lives on the test's stack, so it must be removed from the
    // command processor before the test ends.
    explicit PDFExportDropper(const std::string& elsewhere)
        : CPMUnknown<ICommandInterceptor>(nullptr), fElsewhere(elsewhere)
    {
    }
    int32 InterceptProcessCommand(ICommand*) override { return kContinue; }
    int32 InterceptScheduleCommand(ICommand*) override { return kContinue; }
    int32 InterceptExecuteDo(ICommand* command) override
    {
        InterfacePtr<IOutputFileData> file(command, IID_IOUTPUTFILEDATA);
        // Other commands run while this is installed too. One without an output file is no export
        // and passes untouched.
        if (!file)
            return kContinue;
        // The path has to be read before SetFile replaces it: in the other order this would remove
        // the file at the new place and leave the one the caller waits for.
        std::remove(file->GetFile().GetUTF8Path().c_str());
        file->SetFile(IDFile(fElsewhere));
        return kContinue;
    }
    void InstallSelf() override {}
    void DeinstallSelf() override {}
    int32 InterceptUndoRedo(int32) override { return kContinue; }

private:
    std::string fElsewhere;
};

// Keeps the items of every command scheduled while it is installed.
class ScheduledItems final : public CPMUnknown<ICommandInterceptor>
{
public:
    ScheduledItems() : CPMUnknown<ICommandInterceptor>(nullptr) {}
    int32 InterceptProcessCommand(ICommand*) override { return kContinue; }
    int32 InterceptScheduleCommand(ICommand* command) override
    {
        // A command may have no item list, hence the null test in the loop condition below.
        const UIDList* items = command->GetItemList();
        for (int32 i = 0; items && i < items->Length(); ++i)
            fItems.push_back((*items)[i]);
        return kContinue;
    }
    int32 InterceptExecuteDo(ICommand*) override { return kContinue; }
    void InstallSelf() override {}
    void DeinstallSelf() override {}
    int32 InterceptUndoRedo(int32) override { return kContinue; }

    // Items stay in the order of scheduling, repeats included, so a test can compare the whole
    // list.
    std::vector<UID> fItems;
};

class CompanionPDF : public ModelTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the document is made in the host that it sets up.
        ModelTest::SetUp();
        fDocument = NewDocument("Companion");
    }

    // A placed story of that many one-line paragraphs ("Line 1" ...), flowed over its pages.
    UID NewStory(int lines)
    {
        const UID story = fDocument->NewUID(kTextStoryBoss);
        Host::PlaceStoryInNewFrame(fDocument, story);
        std::vector<StoryParagraph> paragraphs;
        for (int i = 1; i <= lines; ++i)
        {
            StoryParagraph paragraph;
            StoryRun run;
            run.text = WideString(("Line " + std::to_string(i)).c_str());
            paragraph.runs.push_back(run);
            paragraphs.push_back(paragraph);
        }
        // Replaces the whole content of the story in one call. The interface pointer is a
        // temporary and lets go at the end of the statement.
        InterfacePtr<IStoryContent>(fDocument, story, IID_ISTORYCONTENT)->SetParagraphs(paragraphs);
        // Has to follow the content: the number of lines decides how many frames and pages the
        // story takes. Three lines stay in one frame, 60 need two.
        Host::FlowStory(fDocument, story);
        return story;
    }
    // A linked story here is a placed story with a raw document in its metadata and a link to a
    // resource. The optional out parameter receives the link for tests that change it.
    UIDRef NewLinkedStory(int lines, UIDRef* link = nullptr)
    {
        const UIDRef story(fDocument, NewStory(lines));
        const std::string raw = "{}";
        static_cast<void>(PutStoryMetadata(story, kStoryRemoteRawKey, raw.data(), raw.size()));
        // The link text is the same for all stories, so the stories of one document share a single
        // link resource and differ only in their links.
        const UIDRef resource = Host::FindOrCreateLinkResource(fDocument, URI(WideString(kLinkText)));
        const UIDRef made = Host::CreateLink(fDocument, story.GetUID(), resource.GetUID());
        if (link)
            *link = made;
        return story;
    }
    // Goes from the story to its frame by index from 0, then to the page item around that frame,
    // and reads where the item is placed. It tests nothing for nil, so the frame must exist.
    UID PageOfFrame(UID story, int32 frame)
    {
        InterfacePtr<IFrameList> frames(fDocument, story, IID_IFRAMELIST);
        InterfacePtr<IFrame> text(fDocument, frames->GetNthFrameUID(frame), IID_IFRAME);
        InterfacePtr<IHierarchy> place(fDocument, text->GetPageItemUID(), IID_IHIERARCHY);
        return place->GetPlacementUID();
    }
    // Needs an export to have run before, because the record is used without a null test. The
    // pages come in the order they were written.
    std::vector<uint32> ExportedPages() const
    {
        std::vector<uint32> pages;
        for (const Host::PDFPageRecord& page : Host::LastPDFExport()->pages)
            pages.push_back(page.page);
        return pages;
    }
    // Preferences are asked for through a list of stories. The document's root UID serves as the
    // one entry, so no story has to be made first.
    InterfacePtr<IVeltroPreferences> DocumentPreferences()
    {
        UIDList stories(fDocument);
        stories.Append(fDocument->GetRootUID());
        return InterfacePtr<IVeltroPreferences>(QueryStoryDocumentPreferences(stories));
    }
    void LogIn()
    {
        InterfacePtr<IVeltroUtils> utils(static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)));
        // A failed ASSERT leaves only this helper and not the test that called it, which would go
        // on logged out.
        ASSERT_EQ(utils->StoreLogin(utils->GetDefaultRemoteServiceID(), WideString("user@example.test"),
                                    WideString(), WideString("session-1"), 0),
                  kSuccess);
    }

    Host::Database* fDocument = nullptr;
};

TEST_F(CompanionPDF, TheExportWritesTheStorysPagesOnceEachInPageOrder)
{
    // The stories are made in this order because each is placed after the one before, which gives
    // the page numbers the cases below rely on.
    const UID other = NewStory(3);         // page 1
    const UID story = NewStory(60);        // pages 2 and 3
    ASSERT_EQ(InterfacePtr<IFrameList>(fDocument, story, IID_IFRAMELIST)->GetFrameCount(), 2);
    // Read before the loop swaps the frames: after the first move, asking for the page of frame 0
    // would give page 3.
    const uint32 page2 = PageOfFrame(story, 0).Get(), page3 = PageOfFrame(story, 1).Get();
    // The thread runs from page 3 to page 2.
    for (const int32 frame : {0, 1})
    {
        InterfacePtr<IFrameList> frames(fDocument, story, IID_IFRAMELIST);
        InterfacePtr<IFrame> text(fDocument, frames->GetNthFrameUID(frame), IID_IFRAME);
        InterfacePtr<IHierarchy> place(fDocument, text->GetPageItemUID(), IID_IHIERARCHY);
        const UID page(frame == 0 ? page3 : page2);
        dynamic_cast<Host::HierarchyImpl*>(place.get())->Set(page, page);
    }
    const IDFile pdf(Scratch("story.pdf"));
    struct Case
    {
        const char* what;
        UIDList items;
        bool allPages;
        std::vector<uint32> pages;
    };
    UIDList storyList(fDocument), itemList(fDocument);
    storyList.Append(story);
    // The same story a second time, on purpose: its pages must still be written once each.
    storyList.Append(story);
    InterfacePtr<IFrameList> otherFrames(fDocument, other, IID_IFRAMELIST);
    // Takes the UID of the page item around the frame and not of the story, to show that the
    // export accepts both kinds of item.
    itemList.Append(InterfacePtr<IFrame>(fDocument, otherFrames->GetNthFrameUID(0), IID_IFRAME)->GetPageItemUID());
    const uint32 page1 = PageOfFrame(other, 0).Get();
    // The three results separate page order from thread order, the whole document from the list,
    // and a story from a page item. With allPages set, page 1 appears although the list names only
    // the other story.
    const Case cases[] = {
        {"a story named twice, threaded backwards", storyList, false, {page2, page3}},
        {"all pages, whatever the list", storyList, true, {page1, page2, page3}},
        {"a page item", itemList, false, {page1}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ExportStoryFramesToPDF(pdf, c.items, nullptr, c.allPages), kSuccess) << c.what;
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << c.what;
        EXPECT_EQ(ExportedPages(), c.pages) << c.what;
    }

    // Run again because the last case above left a file with page 1 alone, and the checks below
    // read the file of the two-page story.
    EXPECT_EQ(ExportStoryFramesToPDF(pdf, storyList, nullptr, false), kSuccess);
    const std::string info = PDFToolOutput("pdfinfo", pdf.GetUTF8Path());
    // Empty output is taken to mean that the tool is not there. The page checks above have already
    // run by then, so only the look inside the file is skipped.
    if (info.empty())
        GTEST_SKIP() << "poppler-utils are not installed";
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
    // Page 2 shows the thread's second frame: lines 52 to 60, then page 3 lines 1 to 51.
    const std::string text = PDFToolOutput("pdftotext", pdf.GetUTF8Path());
    const size_t second = text.find("Line 52\n"), first = text.find("Line 1\n"), last = text.find("Line 51\n");
    ASSERT_NE(second, std::string::npos) << text;
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_LT(second, first);
    EXPECT_LT(first, last);
}

TEST_F(CompanionPDF, AStoryWithoutPagesExportsNothingAndLeavesNoGlobalError)
{
    UIDList unplaced(fDocument);
    // Created but never placed, so it has no frame and therefore no page to export.
    unplaced.Append(fDocument->NewUID(kTextStoryBoss));
    // The caller learns of this from the return code alone. A global error left behind would be
    // met by later, unrelated commands.
    EXPECT_EQ(ExportStoryFramesToPDF(IDFile(Scratch("none.pdf")), unplaced, nullptr, false), kPDFNoPagesError);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    EXPECT_FALSE(std::filesystem::exists(Scratch("none.pdf")));
}

// The export writes only a regular file of its own path: a link there is refused and what it
// points at stays as it was; a longer file left there is replaced whole.
TEST_F(CompanionPDF, TheExportNeverWritesThroughALinkAndReplacesAnOlderFileWhole)
{
    UIDList stories(fDocument);
    stories.Append(NewStory(3));
    const std::string target = Scratch("elsewhere.txt");
    // The temporary stream closes here, so the text is in the file before the link to it is made
    // and the export runs.
    std::ofstream(target) << "not ours";
    std::filesystem::create_symlink(target, Scratch("linked.pdf"));
    EXPECT_EQ(ExportStoryFramesToPDF(IDFile(Scratch("linked.pdf")), stories, nullptr, false), kPDFWriteError);
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not ours");

    const std::string older = Scratch("older.pdf");
    // 1 << 20 is 1048576 bytes of x, far more than a page with three lines needs. Writing over the
    // start without cutting the file off would keep that size and leave a tail of x, which the
    // last two checks would catch.
    std::ofstream(older) << std::string(1 << 20, 'x');
    ASSERT_EQ(ExportStoryFramesToPDF(IDFile(older), stories, nullptr, false), kSuccess);
    std::ifstream written(older, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(written), {});
    EXPECT_EQ(bytes.compare(0, 5, "%PDF-"), 0);
    EXPECT_LT(bytes.size(), size_t{1} << 20);
    EXPECT_EQ(bytes.find("xxxx"), std::string::npos);
}

TEST_F(CompanionPDF, LabelsAreWrittenReadAndMoveOrAreStrippedWithTheMetadata)
{
    // The destination starts with neither metadata nor labels, so an ID read from it later can
    // only have come from the source.
    const UIDRef source = NewLinkedStory(1), destination(fDocument, NewStory(1));
    ASSERT_TRUE(WriteCompanionPDFLabels(source, "PDF-ID", "https://example.test/pdf"));
    EXPECT_EQ(ReadCompanionPDFLabel(source, kCompanionPDFIDLabel), "PDF-ID");
    EXPECT_EQ(ReadCompanionPDFLabel(source, kCompanionPDFURLLabel), "https://example.test/pdf");
    EXPECT_FALSE(WriteCompanionPDFLabels(UIDRef(fDocument, fDocument->GetRootUID()), "x", "y"))
        << "a document keeps no labels";

    // Without the remove flag both keep them; with it the source loses them.
    ASSERT_EQ(MoveStoryMetadata(destination, source, false), kSuccess);
    EXPECT_EQ(ReadCompanionPDFLabel(destination, kCompanionPDFIDLabel), "PDF-ID");
    EXPECT_EQ(ReadCompanionPDFLabel(source, kCompanionPDFIDLabel), "PDF-ID");
    ASSERT_EQ(MoveStoryMetadata(UIDRef(), source, true), kSuccess) << "an invalid destination strips the source";
    EXPECT_EQ(ReadCompanionPDFLabel(source, kCompanionPDFIDLabel), "");
    EXPECT_EQ(ReadCompanionPDFLabel(source, kCompanionPDFURLLabel), "");
    // Stripping takes the metadata along with the labels, so the story no longer counts as linked.
    EXPECT_FALSE(IsLinkedStory(source));

    // A source without a raw document moves nothing: the labels of both stay.
    const UIDRef unlinked(fDocument, NewStory(1));
    // The label is there but the raw document is not, which is the one thing this story lacks for
    // a move.
    ASSERT_TRUE(WriteCompanionPDFLabels(unlinked, "OTHER", ""));
    EXPECT_NE(MoveStoryMetadata(destination, unlinked, true), kSuccess);
    EXPECT_EQ(ReadCompanionPDFLabel(unlinked, kCompanionPDFIDLabel), "OTHER");
    // Still the ID from the first move. The failed one neither overwrote it with OTHER nor cleared
    // it.
    EXPECT_EQ(ReadCompanionPDFLabel(destination, kCompanionPDFIDLabel), "PDF-ID");
}

TEST_F(CompanionPDF, TheExportStopsForAMissingPresetNoLogInACancelOrAnExportThatLeftNoFile)
{
    // One linked story serves all the steps below. They share the global error, the login and the
    // preferences, so their order matters.
    const UIDRef story = NewLinkedStory(3);
    UIDList stories(story);
    InterfacePtr<IVeltroPreferences> preferences(DocumentPreferences());
    ASSERT_TRUE(preferences);

    // Nothing linked and editable: nothing exported.
    UIDList unlinked(fDocument);
    unlinked.Append(NewStory(1));
    // The record's address is compared before and after, which also works when no export has run
    // yet and it is null.
    const Host::PDFExportRecord* before = Host::LastPDFExport();
    EXPECT_EQ(ExportCompanionPDFsWithPrefs(unlinked, preferences), kSuccess);
    EXPECT_EQ(Host::LastPDFExport(), before);

    // The story is exportable, so this time the missing login is what stops it. The code is both
    // returned and set as global error, and has to be cleared before the next step.
    EXPECT_EQ(ExportCompanionPDFsWithPrefs(stories, preferences), kVTNotLoggedInError);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kVTNotLoggedInError);
    ErrorUtils::PMClearGlobalError();

    // From here on the login is no longer the obstacle, so the steps below can reach the later
    // reasons to stop.
    LogIn();
    PDFExportDropper dropper(Scratch("elsewhere.pdf"));
    InterfacePtr<ICommandProcessor> processor(GetExecutionContextSession(), IID_ICOMMANDPROCESSOR);
    // Installed for the next export only. While it is in place, the export command succeeds but
    // the file is not where the caller looks.
    processor->AddInterceptor(&dropper);
    // The export's own success is not enough: a missing file is reported as a failed upload, and
    // no ID label is written to the story.
    EXPECT_EQ(ExportCompanionPDFsWithPrefs(stories, preferences), kVTCompanionPDFUploadError);
    processor->RemoveInterceptor(&dropper);
    EXPECT_EQ(ReadCompanionPDFLabel(story, kCompanionPDFIDLabel), "");

    // A cancel of the outer bar before the first story: 2, nothing exported.
    const Host::PDFExportRecord* lastExport = Host::LastPDFExport();
    // Asks for the cancel with no delay, so it takes effect before the first story is begun.
    fRuntime->UI().CancelBarAfter(0);
    EXPECT_EQ(ExportCompanionPDFsWithPrefs(stories, preferences), 2);
    EXPECT_EQ(Host::LastPDFExport(), lastExport);
    ErrorUtils::PMClearGlobalError();

    // Counts the lines shown so far. If it is unchanged after the call, the preset was looked up
    // before any progress bar was opened.
    const size_t lines = fRuntime->UI().Transcript().size();
    preferences->SetPDFPresetName(PMString("No such preset"));
    EXPECT_EQ(ExportCompanionPDFsWithPrefs(stories, preferences), kVTPDFPresetNotFoundError);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kVTPDFPresetNotFoundError);
    EXPECT_EQ(fRuntime->UI().Transcript().size(), lines) << "no bar is shown";
    ErrorUtils::PMClearGlobalError();
}

TEST_F(CompanionPDF, TheScheduledExportRunsLaterWithThePreferencesOfItsScheduling)
{
    InterfacePtr<IVeltroPreferences> preferences(DocumentPreferences());
    // An empty list counts as success with nothing to do, so the queue stays empty.
    EXPECT_EQ(ScheduleCompanionPDFExport(UIDList(fDocument), preferences), kSuccess);
    EXPECT_EQ(fRuntime->Commands().CountScheduled(), 0) << "no command for an empty list";

    UIDList stories(NewLinkedStory(2));
    ASSERT_EQ(ScheduleCompanionPDFExport(stories, preferences), kSuccess);
    EXPECT_EQ(fRuntime->Commands().CountScheduled(), 1);
    // Preferences changed after scheduling do not reach the command.
    preferences->SetPDFPresetName(PMString("No such preset"));
    // Runs the one waiting command by hand, since the test has no idle time in which it would run
    // by itself.
    fRuntime->Commands().ProcessScheduledCmds(1);
    // The scheduling call returned long ago with success, so the failure of the command can only
    // be seen in the global error.
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kVTNotLoggedInError) << "logged out: the command's error";
    ErrorUtils::PMClearGlobalError();
}

TEST_F(CompanionPDF, AfterALinkUpdateOnlyStoriesEditedHereAreScheduled)
{
    // Whether the link's stamp is current does not count; the story's own edits do.
    struct Case
    {
        const char* what;
        bool edited;
        bool upToDate;
        bool scheduled;
    };
    // All four combinations of the two flags. The last column equals the first in each row, which
    // is the rule under test.
    const Case cases[] = {
        {"edited, up to date", true, true, true},
        {"unedited, up to date", false, true, false},
        {"edited, out of date", true, false, true},
        {"unedited, out of date", false, false, false},
    };
    UIDList links(fDocument);
    std::vector<UID> expected;
    for (const Case& c : cases)
    {
        UIDRef link;
        const UIDRef story = NewLinkedStory(1, &link);
        const int16 edited = c.edited ? 1 : 0;
        // Sets the story's edited state through a command. The temporary pointer holds that
        // command until the end of the full expression, and so past its processing.
        ASSERT_EQ(CmdUtils::ProcessCommand(
                      InterfacePtr<ICommand>(RestoreStoryModificationState(story, edited, 0, 0)).get()),
                  kSuccess);
        ASSERT_NE(link.GetUID(), kInvalidUID) << c.what;
        InterfacePtr<ILink>(link, IID_ILINK)->SetUpToDate(c.upToDate);
        // The list holds the links and not the stories: finding the story behind each link is part
        // of what is tested.
        links.Append(link.GetUID());
        // Filled in the order of the links. The comparison below is of whole vectors, so the
        // stories must be scheduled in that order too: here the first and the third.
        if (c.scheduled)
            expected.push_back(story.GetUID());
    }
    InterfacePtr<ICommandProcessor> processor(GetExecutionContextSession(), IID_ICOMMANDPROCESSOR);
    ScheduledItems scheduled;
    // Installed only now, so that nothing scheduled while the stories were built gets into the
    // list.
    processor->AddInterceptor(&scheduled);
    InterfacePtr<IVeltroPreferences> preferences(DocumentPreferences());
    EXPECT_EQ(ScheduleCompanionPDFExportForLinks(links, preferences), kSuccess);
    // The interceptor is a local object and has to be taken out before it goes away.
    processor->RemoveInterceptor(&scheduled);
    EXPECT_EQ(scheduled.fItems, expected);
    // Only the choice of stories matters here, so the waiting commands are thrown away without
    // being run.
    fRuntime->Commands().DropScheduled();
}

TEST_F(CompanionPDF, AStoryStillCarryingAnIDHasACompanionPDF)
{
    // Placed but with neither link nor label, the one state in this test that has no companion
    // PDF.
    const UIDRef plain(fDocument, NewStory(1));
    EXPECT_FALSE(HasCompanionPDF(UIDList(plain)));
    ASSERT_TRUE(WriteCompanionPDFLabels(plain, "KEPT", ""));
    EXPECT_TRUE(HasCompanionPDF(UIDList(plain))) << "its link is gone, the label is not";
    // A linked story counts even before an ID has been written to it.
    EXPECT_TRUE(HasCompanionPDF(UIDList(NewLinkedStory(1))));
    // The story has an ID but an empty address, so it counts as having a companion PDF and yet
    // there is nothing to open.
    EXPECT_EQ(OpenCompanionPDFs(UIDList(plain)), kVTCompanionPDFNotFoundError);
    // An empty list is no error: there is nothing to open and nothing missing.
    EXPECT_EQ(OpenCompanionPDFs(UIDList(fDocument)), kSuccess);
}
} // namespace
