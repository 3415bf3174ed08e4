/*
 * Checks how stories of a document are made ready for export: which nested story goes along, how
 * long the prepared state lasts and which script client may ask for it. Each test starts with a
 * new document, imports stories from the same small ICML text and hangs notes on them.
 * PrepareStoryForExport is judged by asking the story objects for their prepared state afterwards,
 * and QueryExportPreparation by the script context and object passed to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostStoryExportIDs.h"
#include "ICommandProcessor.h"
#include "IDocumentUtils.h"
#include "IExportPreparation.h"
#include "INestedStory.h"
#include "IScriptEngine.h"
#include "IScriptManager.h"
#include "IScriptUtils.h"
#include "ISession.h"
#include "IStoryContent.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "ModelFixture.h"
#include "StreamUtil.h"
#include "UtilsBoss.h"
#include "text/NestedStories.h"
#include "workflows/ICMLImport.h"
#include "workflows/StoryExportPreparation.h"

namespace
{
// "Main text" is nine characters long, so the note positions used below, from 1 to 7, all fall
// inside it.
const std::string kStory = R"(<?xml version="1.0"?><Document><Story><ParagraphStyleRange>
<CharacterStyleRange><Content>Main text</Content></CharacterStyleRange></ParagraphStyleRange></Story></Document>)";

std::vector<StoryParagraph> Text(const char* text)
{
    StoryParagraph paragraph;
    paragraph.style = WideString("ParagraphStyle/Body");
    StoryRun run;
    run.text = WideString(text);
    paragraph.runs.push_back(run);
    return {paragraph};
}

class StoryExportPreparation : public ModelTest
{
protected:
    void SetUp() override
    {
        // The base class has to be set up before NewDocument is called. A fatal failure in SetUp
        // makes GoogleTest skip the test body, so tests can use fDocument without checking it.
        ModelTest::SetUp();
        fDocument = NewDocument("Prepared");
        ASSERT_NE(fDocument, nullptr);
    }
    UIDRef Import()
    {
        InterfacePtr<IPMStream> in(StreamUtil::CreatePointerStreamRead(kStory.data(), kStory.size()));
        UIDRef story;
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // stand in a function that returns a UIDRef.
        EXPECT_EQ(ImportICMLIntoStory(story, in, fDocument, UIDRef::gNull), kSuccess);
        return story;
    }
    // Returns the story inside the note, not the note object, so that the result compares directly
    // with what FindNestedStory gives; gNull when the note has no INestedStory.
    UIDRef Note(const UIDRef& story, int32 position, const char* text)
    {
        const UID note = Host::CreateNote(fDocument, story.GetUID(), position, Text(text));
        InterfacePtr<INestedStory> nested(fDocument, note, IID_INESTEDSTORY);
        return nested ? UIDRef(fDocument, nested->GetStory()) : UIDRef::gNull;
    }
    // An object without the preparation interface counts as unprepared, just like one whose
    // QueryPrepared gives nothing.
    static bool IsPrepared(const UIDRef& object)
    {
        InterfacePtr<IExportPreparationObject> preparation(object, IID_IEXPORTPREPARATIONOBJECT);
        return preparation && InterfacePtr<IPMUnknown>(preparation->QueryPrepared());
    }
    int32 UndoSteps() const
    {
        InterfacePtr<ICommandProcessor> processor(GetExecutionContextSession()->QueryCommandProcessor());
        return processor->CountUndoSteps(fDocument);
    }

    Host::Database* fDocument = nullptr;
};

TEST_F(StoryExportPreparation, TheNestedStoryIsTheFirstLiveNotesStory)
{
    const UIDRef plain = Import();
    const UIDRef story = Import();
    // The notes are made in the order 2, 7, 4, so neither creation order nor its reverse gives the
    // right answer; only the position in the text does.
    const UIDRef gone = Note(story, 2, "gone");
    const UIDRef later = Note(story, 7, "later");
    const UIDRef earlier = Note(story, 4, "earlier");
    const UIDRef withGoneNote = Import();
    const UIDRef onlyGone = Note(withGoneNote, 1, "only");
    // The notes of "gone" and "only" go: their objects no longer exist.
    std::vector<UID> doomed;
    // The UIDs are gathered first and deleted afterwards, because deleting inside this loop could
    // shift the indexes it walks by.
    for (int32 i = 0; i < fDocument->CountUIDs(); ++i)
    {
        const UID uid = fDocument->GetNthUID(i);
        InterfacePtr<INestedStory> note(fDocument, uid, IID_INESTEDSTORY);
        // Note() handed back only the inner stories, so the note objects are recognised by the
        // story they point to.
        if (note && (note->GetStory() == gone.GetUID() || note->GetStory() == onlyGone.GetUID()))
            doomed.push_back(uid);
    }
    ASSERT_EQ(doomed.size(), 2u);
    for (const UID uid : doomed)
        ASSERT_TRUE(fDocument->DeleteUID(uid));

    struct Case
    {
        const char* what;
        UIDRef story;
        UIDRef nested;
    };
    // In the second case the candidates stand at 2, 4 and 7. The one at 2 is deleted, so the one
    // at 4 wins over the one at 7.
    const Case cases[] = {
        {"no notes", plain, UIDRef::gNull},
        {"the note earliest in the text whose object is still there", story, earlier},
        {"only a note that went", withGoneNote, UIDRef::gNull},
        {"no text model (the document)", UIDRef(fDocument, fDocument->GetRootUID()), UIDRef::gNull},
        {"nil", UIDRef::gNull, UIDRef::gNull},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(FindNestedStory(c.story) == c.nested) << c.what;
    // Guards the table itself: had Note() failed and given gNull for both, the comparison with
    // "earlier" could pass without showing anything.
    EXPECT_FALSE(FindNestedStory(story) == later);
}

TEST_F(StoryExportPreparation, TheStoryAndItsNestedStoryArePreparedUntilTheirTextChanges)
{
    const UIDRef story = Import();
    const UIDRef nested = Note(story, 4, "note");
    const UIDRef other = Import();
    // Counted after the imports and the note, so a difference later can come only from preparing.
    const int32 undoSteps = UndoSteps();
    ASSERT_FALSE(IsPrepared(story));

    PrepareStoryForExport(story);
    EXPECT_TRUE(IsPrepared(story));
    EXPECT_TRUE(IsPrepared(nested));
    EXPECT_FALSE(IsPrepared(other)) << "only the story's own";
    EXPECT_EQ(UndoSteps(), undoSteps) << "nothing undo knows of";

    // "Main" becomes "Side", which leaves the length at nine: the prepared state has to end on a
    // change of content, not just of size. The nested story's own text is untouched, so it stays
    // prepared.
    InterfacePtr<ITextModel>(story, IID_ITEXTMODEL)->Replace(0, 4, WideString("Side"));
    EXPECT_FALSE(IsPrepared(story));
    EXPECT_TRUE(IsPrepared(nested));
    PrepareStoryForExport(story);
    EXPECT_TRUE(IsPrepared(story));

    PrepareStoryForExport(UIDRef(fDocument, fDocument->GetRootUID())); // no chain: nothing
    PrepareStoryForExport(UIDRef::gNull);
}

TEST_F(StoryExportPreparation, OnlyTheExportsClientGetsThePreparationOfAPreparedClass)
{
    const UIDRef story = Import();
    InterfacePtr<IPMUnknown> note(fDocument, Host::CreateNote(fDocument, story.GetUID(), 1, Text("n")),
                                  IID_INESTEDSTORY);
    InterfacePtr<IPMUnknown> object(story, IID_IEXPORTPREPARATION);
    Utils<IDocumentUtils> utils;
    Utils<IScriptUtils> scripts;
    ASSERT_TRUE(note && object && utils && scripts);
    // Builds the request context a script client would have. The manager goes out through the
    // reference so that the caller's pointer keeps it alive while the context is used. Without an
    // engine the version falls back to 0, and without a manager the engine context is made from
    // kInvalidClass.
    const auto contextOf = [&](ClassID client, InterfacePtr<IScriptManager>& manager) {
        manager = InterfacePtr<IScriptManager>(scripts->QueryScriptManager(client));
        InterfacePtr<IScriptEngine> engine(manager, IID_ISCRIPTENGINE);
        return engine ? ScriptInfo::RequestContext{manager, engine->GetEngineContext(), engine->GetVersion()}
                      : ScriptInfo::RequestContext{manager, manager ? manager->GetEngineContext()
                                                                    : ScriptInfo::EngineContext{kInvalidClass},
                                                   0};
    };
    InterfacePtr<IScriptManager> exportManager, hostManager;
    const ScriptInfo::RequestContext exportContext = contextOf(kExportScriptManagerBoss, exportManager);
    const ScriptInfo::RequestContext hostContext = contextOf(kScriptManagerBoss, hostManager);
    // The fallback in contextOf gives version 0, so 8 also shows that the export client's engine
    // was found.
    ASSERT_EQ(exportContext.version, 8);

    struct Case
    {
        const char* what;
        ScriptInfo::RequestContext context;
        IPMUnknown* object;
        bool given;
    };
    // The first case is the one that succeeds; each of the others changes either the context or
    // the object, so a refusal can be put down to that one change.
    const Case cases[] = {
        {"a story in the export's context", exportContext, object, true},
        {"the host's own client", hostContext, object, false},
        {"no context", ScriptInfo::RequestContext(), object, false},
        {"a note: no prepared class", exportContext, note, false},
        {"nil", exportContext, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InterfacePtr<IPMUnknown>(utils->QueryExportPreparation(c.context, c.object)) != nil, c.given)
            << c.what;
}
} // namespace
