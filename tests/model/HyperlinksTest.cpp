/*
 * Drives the hyperlink model from import to clean-up on documents made in a running host.
 * Importing ICML creates sources in a story's text, hyperlinks and destinations; an update then
 * copies the text a destination gives into its hyperlink, and CollectHyperlinksToUpdate tells
 * which ones still need that. The tests read the state back through Rows, which flattens the
 * hyperlink table into comparable values, and compare it before and after an edit, a command or an
 * abort. A freshly imported hyperlink shows nothing and counts as out of date, so several tests
 * update first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostHyperlinkIDs.h"
#include "ICommand.h"
#include "IHyperlink.h"
#include "IHyperlinkFacade.h"
#include "IHyperlinkDestination.h"
#include "IHyperlinkSource.h"
#include "IHyperlinkTable.h"
#include "IHyperlinkUtils.h"
#include "IHyperlinkValidity.h"
#include "InterfacePtr.h"
#include "ModelFixture.h"
#include "StreamUtil.h"
#include "UtilsBoss.h"
#include "hyperlinks/HyperlinkObjects.h"
#include "text/StoryContentImpl.h"
#include "ui/HostUI.h"
#include "workflows/HyperlinkDestinations.h"
#include "workflows/ICMLImport.h"

namespace
{
// A heading with an anchor, then three hyperlinks: to a URL, to the anchor, and to an inline
// list destination. Plain text: "Title" 0-5, "See " 6-10, "site" 10-14, " and " 14-19,
// "top" 19-22, " or " 22-26, "mail" 26-30.
const std::string kICML = R"(<?xml version="1.0" encoding="UTF-8"?><Document>
<Story Self="s">
<ParagraphStyleRange AppliedParagraphStyle="ParagraphStyle/Heading">
<HyperlinkTextDestination Self="HyperlinkTextDestination/#top" Name="Top" DestinationUniqueKey="1"/>
<CharacterStyleRange><Content>Title</Content><Br/></CharacterStyleRange></ParagraphStyleRange>
<ParagraphStyleRange AppliedParagraphStyle="ParagraphStyle/Body">
<CharacterStyleRange><Content>See </Content></CharacterStyleRange>
<HyperlinkTextSource Self="hs1" Name="Source 1"><CharacterStyleRange><Content>site</Content></CharacterStyleRange></HyperlinkTextSource>
<CharacterStyleRange><Content> and </Content></CharacterStyleRange>
<HyperlinkTextSource Self="hs2" Name="Source 2"><CharacterStyleRange><Content>top</Content></CharacterStyleRange></HyperlinkTextSource>
<CharacterStyleRange><Content> or </Content></CharacterStyleRange>
<HyperlinkTextSource Self="hs3" Name="Source 3"><CharacterStyleRange><Content>mail</Content></CharacterStyleRange></HyperlinkTextSource>
</ParagraphStyleRange></Story>
<HyperlinkURLDestination Self="d1" Name="link" DestinationURL="https://example.com/" DestinationUniqueKey="1"/>
<Hyperlink Self="h1" Name="Site" Source="hs1"><Properties><Destination type="object">d1</Destination></Properties></Hyperlink>
<Hyperlink Self="h2" Name="Back to top" Source="hs2"><Properties><Destination type="object">HyperlinkTextDestination/#top</Destination></Properties></Hyperlink>
<Hyperlink Self="h3" Name="Mail" Source="hs3"><Properties><Destination type="list"><ListItem type="string">mailto:a@example.com</ListItem></Destination></Properties></Hyperlink>
</Document>)";

// A story with one plain paragraph and no hyperlink.
const std::string kPlainICML = R"(<?xml version="1.0"?><Document><Story><ParagraphStyleRange>
<CharacterStyleRange><Content>Elsewhere</Content></CharacterStyleRange></ParagraphStyleRange></Story></Document>)";

// One hyperlink as plain values. A start, end or kind of -1 means that the source or destination
// could not be had; the destination text is then empty, while shown keeps what the last update
// wrote.
struct Row
{
    std::string name;
    int32 start, end;
    int32 kind;
    std::string destination; // what the destination gives
    std::string shown;
    // Out of date and missing are separate states: a hyperlink whose anchor was deleted is
    // missing, yet neither out of date nor invalid.
    bool outOfDate, missing, valid;

    // Compares all nine fields. A field added to Row has to be added here and to the printing
    // below, or differences in it go unseen.
    bool operator==(const Row& o) const
    {
        return name == o.name && start == o.start && end == o.end && kind == o.kind &&
               destination == o.destination && shown == o.shown && outOfDate == o.outOfDate &&
               missing == o.missing && valid == o.valid;
    }
};

// googletest uses this to print a Row when a comparison fails. It has to stay in Row's namespace
// to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << "{" << r.name << " [" << r.start << "," << r.end << ") kind " << r.kind << " " << r.destination
               << " shown '" << r.shown << "'" << (r.outOfDate ? " out of date" : "") << (r.missing ? " missing" : "")
               << (r.valid ? " valid" : " not valid") << "}";
}

class Hyperlinks : public ModelTest
{
protected:
    // With a null target the import makes a new story; with a story given it replaces that story's
    // content and hyperlinks. A failed import is reported without ending the test, since
    // googletest's fatal ASSERT macros cannot be used in a function that returns a value.
    UIDRef Import(Host::Database* document, const std::string& icml, const UIDRef& target = UIDRef::gNull)
    {
        InterfacePtr<IPMStream> stream(StreamUtil::CreatePointerStreamRead(icml.data(), icml.size()));
        UIDRef story;
        EXPECT_EQ(ImportICMLIntoStory(story, stream.get(), document, target), kSuccess);
        return story;
    }

    // The hyperlinks of the document's stories, in UID order.
    std::vector<Row> Rows(IDataBase* document, UID story = kInvalidUID)
    {
        std::vector<Row> rows;
        InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
        Utils<IHyperlinkValidity> validity;
        for (int32 i = 0; table && i < table->CountHyperlinks(); ++i)
        {
            const UIDRef ref(document, table->GetNthHyperlink(i));
            InterfacePtr<IHyperlink> hyperlink(ref, IID_IHYPERLINK);
            InterfacePtr<IHyperlinkTextSource> source(document, hyperlink->GetSource(), IID_IHYPERLINKTEXTSOURCE);
            // With a story asked for, a hyperlink without a source is left out, because nothing
            // ties it to a story. Otherwise it stays in the list with the range -1, -1.
            if (story != kInvalidUID && (!source || source->GetStory() != story))
                continue;
            InterfacePtr<IHyperlinkDestination> destination(hyperlink->GetDestination(), IID_IHYPERLINKDESTINATION);
            // The values go in by position, in the order Row declares its members. Swapping start
            // with end, or two of the flags, would still compile.
            rows.push_back({hyperlink->GetName().GetUTF8String(), source ? source->GetStart() : -1,
                            source ? source->GetEnd() : -1, destination ? destination->GetKind() : -1,
                            destination ? destination->GetDestinationText().GetUTF8String() : "",
                            hyperlink->GetShownDestination().GetUTF8String(), hyperlink->IsDestinationOutOfDate() != 0,
                            hyperlink->IsDestinationMissing() != 0, validity->IsValidHyperlink(ref) != 0});
        }
        return rows;
    }

    // The kind is checked as well as the name, since destinations of other kinds sit in the same
    // table and may share a name. The match is case-sensitive, the first one wins, and kInvalidUID
    // means none.
    UID AnchorNamed(IDataBase* document, const char* name)
    {
        InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
        for (auto it = table->BeginDestinations(); it != table->EndDestinations(); ++it)
        {
            InterfacePtr<IHyperlinkDestination> destination(document, *it, IID_IHYPERLINKDESTINATION);
            if (destination->GetKind() == IHyperlinkDestination::kTextAnchor &&
                destination->GetName().GetUTF8String() == name)
                return *it;
        }
        return kInvalidUID;
    }
};

TEST_F(Hyperlinks, AnImportMakesTheStorysHyperlinksAndTheUpdateShowsTheirDestinations)
{
    Host::Database* document = NewDocument("Doc");
    const UIDRef story = Import(document, kICML);
    using K = IHyperlinkDestination::Kind;
    // The anchor gives "#" and its Name, not its Self "HyperlinkTextDestination/#top", hence the
    // capital T. The inline list gives its one string. Nothing is shown before the first update,
    // so all three rows are out of date.
    const std::vector<Row> imported = {
        {"Site", 10, 14, K::kURLDestination, "https://example.com/", "", true, false, true},
        {"Back to top", 19, 22, K::kTextAnchor, "#Top", "", true, false, true},
        {"Mail", 26, 30, K::kListDestination, "mailto:a@example.com", "", true, false, true},
    };
    EXPECT_EQ(Rows(document), imported);
    InterfacePtr<IHyperlinkTextMarker> anchor(document, AnchorNamed(document, "Top"), IID_IHYPERLINKTEXTMARKER);
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->GetPosition(), 0);

    UIDList toUpdate;
    EXPECT_TRUE(CollectHyperlinksToUpdate(toUpdate, story));
    EXPECT_EQ(toUpdate.Length(), 3);
    EXPECT_EQ(UpdateHyperlinkDestinations(story), kSuccess);
    std::vector<Row> updated = imported;
    for (Row& row : updated)
        row.shown = row.destination, row.outOfDate = false;
    EXPECT_EQ(Rows(document), updated) << "names kept, destinations shown";
    // The list still holds the three hyperlinks found before, so this also checks that it is
    // emptied when nothing is found.
    EXPECT_FALSE(CollectHyperlinksToUpdate(toUpdate, story)) << "nothing left to update";
    EXPECT_TRUE(toUpdate.IsEmpty());

    // Ranges follow an edit before them; everything survives saving and opening again.
    InterfacePtr<IStoryContent> content(story, IID_ISTORYCONTENT);
    // Position 6 is the start of "See ", before all three sources, so three more characters move
    // each by three: 10 to 14 becomes 13 to 17.
    ASSERT_TRUE(dynamic_cast<Host::StoryContentImpl*>(content.get())->InsertText(6, WideString("Do ")));
    for (Row& row : updated)
        row.start += 3, row.end += 3;
    Host::Database* reopened = SaveAndReopen(document, "Doc.vtdoc");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(Rows(reopened), updated);
}


// The sources' ranges follow the story's text through an edit before them and a replacement of
// its paragraphs, however often they were asked before.
TEST_F(Hyperlinks, SourceRangesFollowEditsOfTheStory)
{
    Host::Database* document = NewDocument("Doc");
    const UIDRef story = Import(document, kICML);
    InterfacePtr<IStoryContent> content(story, IID_ISTORYCONTENT);
    auto* text = dynamic_cast<Host::StoryContentImpl*>(content.get());
    ASSERT_TRUE(text);
    // Reads the table anew on each call, so a range remembered from before an edit would show up
    // as a wrong answer.
    const auto ranges = [&]
    {
        std::vector<std::pair<int32, int32>> found;
        for (const Row& row : Rows(document))
            found.emplace_back(row.start, row.end);
        return found;
    };
    using Ranges = std::vector<std::pair<int32, int32>>;
    // A copy taken before the edits, used at the end to put the text back.
    const std::vector<StoryParagraph> imported = text->GetParagraphs();
    EXPECT_EQ(ranges(), (Ranges{{10, 14}, {19, 22}, {26, 30}}));
    ASSERT_TRUE(text->InsertText(6, WideString("Big ")));
    EXPECT_EQ(ranges(), (Ranges{{14, 18}, {23, 26}, {30, 34}}));
    // Position 24 lies within the second source, now 23 to 26: its start stays, its end goes to
    // 27, and the third source moves by one as a whole.
    ASSERT_TRUE(text->InsertText(24, WideString("-")));
    EXPECT_EQ(ranges(), (Ranges{{14, 18}, {23, 27}, {31, 35}})) << "an edit inside a source widens it";
    // This replaces the content instead of editing it, so the ranges have to come from the runs of
    // the new paragraphs and not from shifting the old numbers.
    text->SetParagraphs(imported);
    EXPECT_EQ(ranges(), (Ranges{{10, 14}, {19, 22}, {26, 30}}));
}
TEST_F(Hyperlinks, StoriesWithoutHyperlinksToUpdateGetNoBar)
{
    Host::Database* document = NewDocument("Doc");
    const UIDRef plain = Import(document, kPlainICML);
    UIDList list;
    EXPECT_FALSE(CollectHyperlinksToUpdate(list, plain));
    EXPECT_FALSE(CollectHyperlinksToUpdate(list, UIDRef(document, UID(9999)))) << "no story";
    const Host::HostUI& ui = fRuntime->UI();
    // The transcript records what the UI shows, so an unchanged size means that no bar was opened.
    const size_t before = ui.Transcript().size();
    EXPECT_EQ(UpdateHyperlinkDestinations(plain), kSuccess);
    EXPECT_EQ(ui.Transcript().size(), before) << "no bar";

    // With hyperlinks up to date there is nothing to do either; otherwise one task each.
    const UIDRef linked = Import(document, kICML);
    const size_t beforeUpdate = ui.Transcript().size();
    ASSERT_EQ(UpdateHyperlinkDestinations(linked), kSuccess);
    const std::vector<std::string> bar(ui.Transcript().begin() + static_cast<long>(beforeUpdate),
                                       ui.Transcript().end());
    // Three hyperlinks make five entries, with the opening at 0 and the second hyperlink's task at
    // 2. The size is asserted first because the lines below index into bar.
    ASSERT_EQ(bar.size(), 5u);
    EXPECT_NE(bar[0].find("opened: \"Update Hyperlink Destinations\" (3 tasks"), std::string::npos) << bar[0];
    EXPECT_NE(bar[2].find("\"Updating hyperlink 'Back to top'\""), std::string::npos) << bar[2];
    const size_t afterUpdate = ui.Transcript().size();
    EXPECT_EQ(UpdateHyperlinkDestinations(linked), kSuccess);
    EXPECT_EQ(ui.Transcript().size(), afterUpdate);
}

TEST_F(Hyperlinks, ACancelInTheBarStopsTheUpdateAfterTheHyperlinkAtHand)
{
    Host::Database* document = NewDocument("Doc");
    const UIDRef story = Import(document, kICML);
    // With 0 the first hyperlink is still finished and the other two are not reached. What was
    // done before the cancel is kept, not undone.
    fRuntime->UI().CancelBarAfter(0);
    EXPECT_EQ(UpdateHyperlinkDestinations(story), kCancel);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess) << "a cancel is the answer, not an error";
    const std::vector<Row> rows = Rows(document);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FALSE(rows[0].outOfDate);
    EXPECT_TRUE(rows[1].outOfDate) << "the walk ends at the cancel";
    EXPECT_TRUE(rows[2].outOfDate);
}

// The pandoc writer's ICML: destinations of one Self repeated (the first counts), anchors by
// the score inside the story, 29 hyperlinks of which one sits in a footnote, which this host's
// text does not hold: that one is not made.
TEST_F(Hyperlinks, TheSharedSampleImportsWithEveryHyperlinkSound)
{
    const std::string path = "/work/shared/samples/icml/pandoc-writer.icml";
    const std::vector<uint8> bytes = ModelSupport::ReadFile(path);
    // An empty read means that the sample is not on this machine; the test is then skipped instead
    // of failing on zero rows.
    if (bytes.empty())
        GTEST_SKIP() << "no sample at " << path;
    Host::Database* document = NewDocument("Doc");
    const UIDRef story = Import(document, std::string(bytes.begin(), bytes.end()));
    const std::vector<Row> rows = Rows(document);
    EXPECT_EQ(rows.size(), 28u);
    for (const Row& row : rows)
    {
        EXPECT_TRUE(row.valid) << row;
        // A start below the end also rules out a missing source, which Rows gives as -1, -1.
        EXPECT_LT(row.start, row.end) << row;
        EXPECT_NE(row.kind, -1) << row;
    }
    EXPECT_EQ(UpdateHyperlinkDestinations(story), kSuccess);
    UIDList left;
    EXPECT_FALSE(CollectHyperlinksToUpdate(left, story));
    InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
    int32 anchors = 0;
    for (auto it = table->BeginDestinations(); it != table->EndDestinations(); ++it)
    {
        InterfacePtr<IHyperlinkDestination> destination(document, *it, IID_IHYPERLINKDESTINATION);
        anchors += destination->GetKind() == IHyperlinkDestination::kTextAnchor ? 1 : 0;
        InterfacePtr<IHyperlinkTextAnchor> anchor(document, *it, IID_IHYPERLINKTEXTANCHOR);
        if (anchor)
        {
            EXPECT_EQ(anchor->GetStory(), story.GetUID());
        }
    }
    EXPECT_EQ(anchors, 31) << "34 anchors in the text, 31 of them Selfs of their own";
}

TEST_F(Hyperlinks, AReimportReplacesTheStorysHyperlinksAndOneElsewhereFindsTheAnchorAgainByName)
{
    Host::Database* document = NewDocument("Doc");
    const UIDRef first = Import(document, kICML);
    ASSERT_EQ(UpdateHyperlinkDestinations(first), kSuccess);
    // A second story whose hyperlink points at the first one's anchor.
    const UIDRef second = Import(document, kPlainICML);
    // Both objects are created before either is filled, because each names the other: the source
    // gets the hyperlink's UID and the hyperlink gets the source's.
    const UID source = document->NewUID(kHyperlinkTextSourceBoss);
    const UID crossing = document->NewUID(kHyperlinkBoss);
    {
        InterfacePtr<IHyperlinkSource> data(document, source, IID_IHYPERLINKSOURCE);
        auto* impl = dynamic_cast<Host::HyperlinkSourceImpl*>(data.get());
        impl->Set(PMString("Source X"), second.GetUID());
        impl->SetHyperlink(crossing);
        InterfacePtr<IStoryContent> content(second, IID_ISTORYCONTENT);
        std::vector<StoryParagraph> paragraphs = content->GetParagraphs();
        // The mark on the run places the source in the text: the run "Elsewhere" has nine
        // characters, so the range becomes 0 to 9. The paragraphs are a copy and have to be set
        // back for the mark to count.
        paragraphs[0].runs[0].hyperlinkSource = source;
        content->SetParagraphs(paragraphs);
        InterfacePtr<IHyperlink> hyperlink(document, crossing, IID_IHYPERLINK);
        dynamic_cast<Host::HyperlinkImpl*>(hyperlink.get())
            ->Set(PMString("To the top"), source, AnchorNamed(document, "Top"));
    }
    // The crossing hyperlink shows "#Top" from here on, and the rows below expect that text to
    // stay even while the anchor is gone.
    ASSERT_EQ(UpdateHyperlinkDestinations(second), kSuccess);
    const UID oldAnchor = AnchorNamed(document, "Top");

    // The first story imported again: its own three hyperlinks are new ones, nothing doubles.
    Import(document, kICML, first);
    InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
    // Three new hyperlinks and the crossing one make 4; the anchor, the URL and the list make 3
    // destinations. Leftovers of the first import would give 7 and 6.
    EXPECT_EQ(table->CountHyperlinks(), 4);
    EXPECT_EQ(table->EndDestinations() - table->BeginDestinations(), 3);
    // The new anchor has the old name but another UID, which is what cuts the crossing hyperlink
    // off from it.
    EXPECT_NE(AnchorNamed(document, "Top"), oldAnchor);
    const Row crossingMissing{"To the top", 0, 9, -1, "", "#Top", false, true, true};
    EXPECT_EQ(Rows(document, second.GetUID()), std::vector<Row>{crossingMissing});

    UIDList list;
    // A missing hyperlink is collected although it is not out of date, since the update is what
    // binds it to an anchor of that name again.
    ASSERT_TRUE(CollectHyperlinksToUpdate(list, second));
    EXPECT_EQ(list.First(), crossing);
    EXPECT_EQ(UpdateHyperlinkDestinations(second), kSuccess);
    const Row crossingFound{"To the top", 0, 9, IHyperlinkDestination::kTextAnchor, "#Top", "#Top", false, false, true};
    EXPECT_EQ(Rows(document, second.GetUID()), std::vector<Row>{crossingFound});

    // An anchor deleted for good: the update fails quietly and the hyperlink stays missing.
    Utils<IHyperlinkUtils> utils;
    UIDList anchors(document);
    anchors.Append(AnchorNamed(document, "Top"));
    InterfacePtr<ICommand> remove(utils->CreateDeleteDestinationsCommand(anchors));
    ASSERT_EQ(CmdUtils::ProcessCommand(remove.get()), kSuccess);
    // The result and the global error do not tell that the anchor was not found; only the
    // hyperlink's missing flag does.
    EXPECT_EQ(UpdateHyperlinkDestinations(second), kSuccess);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    EXPECT_EQ(Rows(document, second.GetUID()), std::vector<Row>{crossingMissing});
}

TEST_F(Hyperlinks, DestinationsAreRenamedAndDeletedByTheUtilitiesCommands)
{
    Host::Database* document = NewDocument("Doc");
    const UIDRef story = Import(document, kICML);
    // The second anchor lies in another story, so the clash of names below is one across the
    // document.
    const UIDRef other = Import(document, R"(<?xml version="1.0"?><Document><Story><ParagraphStyleRange>
<HyperlinkTextDestination Self="a2" Name="Second"/><CharacterStyleRange><Content>x</Content></CharacterStyleRange>
</ParagraphStyleRange></Story></Document>)");
    ASSERT_EQ(UpdateHyperlinkDestinations(story), kSuccess);
    Utils<IHyperlinkUtils> utils;
    const UIDRef top(document, AnchorNamed(document, "Top"));
    const UIDRef second(document, AnchorNamed(document, "Second"));
    struct Case
    {
        const char* what;
        UIDRef destination;
        const char* candidate;
        bool made;
        // Looked at only when a command was made; the rows without one carry kSuccess merely to
        // fill the field.
        ErrorCode result;
        const char* topName;
    };
    // The rows build on one another: the first renames the anchor to "Top 1" and the others expect
    // that name to stand. An empty name or an item that is no destination gets no command at all,
    // while a name already taken is refused only when the command is processed.
    const Case cases[] = {
        {"a free name", top, "Top 1", true, kSuccess, "Top 1"},
        {"a name another anchor has", top, "Second", true, kFailure, "Top 1"},
        {"an empty name", top, "", false, kSuccess, "Top 1"},
        {"no destination", story, "Other", false, kSuccess, "Top 1"},
    };
    for (const Case& c : cases)
    {
        InterfacePtr<ICommand> rename(utils->CreateRenameDestinationCommand(c.destination, PMString("Top"),
                                                                           PMString(c.candidate)));
        ASSERT_EQ(rename != nullptr, c.made) << c.what;
        if (rename)
        {
            EXPECT_EQ(CmdUtils::ProcessCommand(rename.get()), c.result) << c.what;
        }
        // Cleared so that a refusal in one row cannot affect the next.
        ErrorUtils::PMClearGlobalError();
        InterfacePtr<IHyperlinkDestination> anchor(top, IID_IHYPERLINKDESTINATION);
        EXPECT_EQ(anchor->GetName().GetUTF8String(), c.topName) << c.what;
        // The base name is the "Top" given as the second argument and does not follow the
        // candidate.
        EXPECT_EQ(anchor->GetBaseName().GetUTF8String(), "Top") << c.what;
    }
    UIDList list;
    EXPECT_FALSE(CollectHyperlinksToUpdate(list, story)) << "a renamed anchor still shows as it did";

    // An empty list gives no command, so a caller has to test for null before processing.
    EXPECT_EQ(utils->CreateDeleteDestinationsCommand(UIDList(document)), nullptr);
    UIDList mixed(document);
    mixed.Append(second.GetUID());
    mixed.Append(story.GetUID());
    // Here a command is made and fails when processed. The anchor comes first in the list, so its
    // survival shows that one wrong item keeps the others from being deleted too.
    InterfacePtr<ICommand> refused(utils->CreateDeleteDestinationsCommand(mixed));
    EXPECT_EQ(CmdUtils::ProcessCommand(refused.get()), kFailure) << "an item that is no destination";
    ErrorUtils::PMClearGlobalError();
    EXPECT_TRUE(document->IsValidUID(second.GetUID())) << "nothing deleted";
    static_cast<void>(other);
}

// The export renames and prunes destinations inside a sequence it aborts: the document gets
// them back exactly.
TEST_F(Hyperlinks, AnAbortedSequenceGivesBackRenamedAndDeletedDestinations)
{
    Host::Database* document = NewDocument("Doc");
    const UIDRef story = Import(document, kICML);
    ASSERT_EQ(UpdateHyperlinkDestinations(story), kSuccess);
    const std::vector<Row> before = Rows(document);
    InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
    const std::vector<UID> destinations(table->BeginDestinations(), table->EndDestinations());
    Utils<IHyperlinkUtils> utils;
    // Both commands run inside the sequence, so the one abort has to take back the delete as well
    // as the rename.
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    ASSERT_NE(sequence, nullptr);
    InterfacePtr<ICommand> rename(utils->CreateRenameDestinationCommand(UIDRef(document, AnchorNamed(document, "Top")),
                                                                       PMString("Top"), PMString("Top 7")));
    ASSERT_EQ(CmdUtils::ProcessCommand(rename.get()), kSuccess);
    UIDList all(document);
    for (const UID uid : destinations)
        all.Append(uid);
    InterfacePtr<ICommand> remove(utils->CreateDeleteDestinationsCommand(all));
    ASSERT_EQ(CmdUtils::ProcessCommand(remove.get()), kSuccess);
    // Shows that the delete took effect, so that the abort has something to give back.
    EXPECT_EQ(table->EndDestinations() - table->BeginDestinations(), 0);
    CmdUtils::AbortCommandSequence(sequence);
    // The same UIDs in the same order are expected, not destinations made anew, because hyperlinks
    // refer to their destinations by UID.
    EXPECT_EQ(std::vector<UID>(table->BeginDestinations(), table->EndDestinations()), destinations);
    EXPECT_NE(AnchorNamed(document, "Top"), kInvalidUID) << "the anchor's name is back";
    EXPECT_EQ(Rows(document), before);
}

TEST_F(Hyperlinks, TheCleanUpDropsSourcesWithoutTextAndWhatHangsOnThem)
{
    Host::Database* document = NewDocument("Doc");
    const UIDRef story = Import(document, kICML);
    Utils<IHyperlinkUtils> utils;
    // The list destination still belongs to "Mail", so even with kTrue, which also drops hidden
    // destinations left without a hyperlink, there is nothing to remove.
    EXPECT_EQ(utils->CleanUpHyperlinks(document, kTrue), 0) << "everything is in use";
    // The text of the first source goes: its source and hyperlink go too; the mail link's
    // hidden list destination goes with its hyperlink only when asked.
    InterfacePtr<IStoryContent> content(story, IID_ISTORYCONTENT);
    std::vector<StoryParagraph> paragraphs = content->GetParagraphs();
    // Keeps the runs "See " and "site" and drops those after them, so the second and third sources
    // lose their text while the first keeps its own.
    paragraphs[1].runs.resize(2);
    content->SetParagraphs(paragraphs);
    EXPECT_EQ(utils->CleanUpHyperlinks(document, kFalse), 2 + 2) << "two sources, two hyperlinks";
    const std::vector<Row> left = Rows(document);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "Site");
    InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
    // With kFalse the URL, the anchor and the list all stay, though only the URL still has a
    // hyperlink.
    EXPECT_EQ(table->EndDestinations() - table->BeginDestinations(), 3);
    EXPECT_EQ(utils->CleanUpHyperlinks(document, kTrue), 1) << "the hidden list destination";
    // The URL is still in use, and the anchor is kept although no hyperlink leads to it any more.
    EXPECT_EQ(table->EndDestinations() - table->BeginDestinations(), 2) << "the anchor stays in its story";
    EXPECT_EQ(utils->CleanUpHyperlinks(nullptr, kTrue), 0);
}
// The host's own facade in the layout of each version: the two operations that work reach the
// hyperlinks through the version's slots, the others are there and refuse.
TEST_F(Hyperlinks, TheHostFacadeWorksInTheLayoutOfItsVersion)
{
    for (const int32 version : {0, 1, 2})
    {
        // The version is given when the host starts, so each round needs a restart. The interface
        // pointers are declared inside the loop and are thus released before the next Stop.
        Host::Runtime::Stop();
        StartHost(version);
        Host::Database* document = NewDocument("Doc");
        const UIDRef story = Import(document, kICML);
        InterfacePtr<IHyperlinkTable> table(document, document->GetRootUID(), IID_IHYPERLINKTABLE);
        UIDList first(document), second(document);
        // One hyperlink for each working operation keeps their effects apart in the rows; the
        // third is left alone and has to stay out of date.
        first.Append(table->GetNthHyperlink(0));
        second.Append(table->GetNthHyperlink(1));
        IPMUnknown* facade = UtilsBoss::QueryUtils(IID_IHYPERLINKFACADE);
        ASSERT_NE(facade, nullptr) << version;
        ErrorCode updated, refreshed, other;
        // The cast decides which slots are called and nothing checks it at run time:
        // RefreshHyperlinks is at 27 in 21_1 but at 26 in the others, so the wrong layout would
        // call a different operation. Version 2 can go through the 21_0 layout because the three
        // operations used sit at the same slots in both.
        if (version == 1)
        {
            auto* layout = static_cast<Facade::IHyperlinkFacade_21_1*>(facade);
            updated = layout->UpdateDestinations(first, 1);
            refreshed = layout->RefreshHyperlinks(second);
            other = layout->DeleteHyperlinks(first);
        }
        else
        {
            auto* layout = static_cast<Facade::IHyperlinkFacade_21_0*>(facade);
            updated = layout->UpdateDestinations(first, 1);
            refreshed = layout->RefreshHyperlinks(second);
            other = layout->DeleteHyperlinks(first);
        }
        facade->Release();
        EXPECT_EQ(updated, kSuccess) << version;
        EXPECT_EQ(refreshed, kSuccess) << version;
        // DeleteHyperlinks refuses, and the three rows counted below show that it removed nothing.
        EXPECT_EQ(other, kFailure) << version;
        const std::vector<Row> rows = Rows(document);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].shown, "https://example.com/") << version;
        EXPECT_EQ(rows[1].shown, "#Top") << version;
        EXPECT_TRUE(rows[2].outOfDate) << version;
        static_cast<void>(story);
    }
}
} // namespace
