/*
 * Walks a story's chain, and then the chain of the story nested in its first usable note, and has
 * each object that takes part in export prepared once. The script context is built a single time
 * and shared by both walks.
 */
#include "workflows/StoryExportPreparation.h"

#include <set>
#include <vector>

#include "HostStoryExportIDs.h"
#include "IDocumentUtils.h"
#include "IExportPreparation.h"
#include "INestedStory.h"
#include "IOwnedItems.h"
#include "IScriptEngine.h"
#include "IScriptManager.h"
#include "IScriptUtils.h"
#include "IStoryChain.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"

namespace
{
void PrepareObject(const UIDRef& object, const ScriptInfo::RequestContext& context)
{
    // The second interface is queried from the first, so the one test below covers an object that
    // lacks either.
    InterfacePtr<IExportPreparation> takesPart(object, UseDefaultIID());
    InterfacePtr<IExportPreparationClass> prepared(takesPart, UseDefaultIID());
    Utils<IDocumentUtils> utils;
    if (!prepared || !utils)
        return;
    InterfacePtr<IExportPreparationObject> preparation(
        static_cast<IExportPreparationObject*>(utils->QueryExportPreparation(context, takesPart)));
    if (!preparation)
        return;
    // An existing result means the object was prepared before; asking first makes a repeated call
    // for the same story harmless.
    InterfacePtr<IPMUnknown> already(preparation->QueryPrepared());
    if (!already)
        preparation->Prepare(takesPart, 1);
}

// The chain from the story on; a UID met again ends it.
void PrepareChain(const UIDRef& story, const ScriptInfo::RequestContext& context)
{
    InterfacePtr<IStoryChain> chain(story, UseDefaultIID());
    if (!chain)
        return;
    std::set<UID> seen;
    // The set guards against a circular chain: for 5, 8, 5 the objects 5 and 8 are prepared, then
    // inserting 5 again fails and the loop ends.
    for (UID uid = story.GetUID(); uid != kInvalidUID && seen.insert(uid).second; uid = chain->GetNextInChain(uid))
        PrepareObject(UIDRef(story.GetDataBase(), uid), context);
}
} // namespace

void PrepareStoryForExport(const UIDRef& story)
{
    // Without a chain the nested story is not looked for either.
    if (!InterfacePtr<IStoryChain>(story, UseDefaultIID()))
        return;
    Utils<IScriptUtils> scripts;
    InterfacePtr<IScriptManager> manager(scripts ? scripts->QueryScriptManager(kExportScriptManagerBoss) : nil);
    InterfacePtr<IScriptEngine> engine(manager, UseDefaultIID());
    ScriptInfo::RequestContext context;
    if (engine)
        context = ScriptInfo::RequestContext{manager, engine->GetEngineContext(), engine->GetVersion()};
    PrepareChain(story, context);
    const UIDRef nested = FindNestedStory(story);
    // FindNestedStory passes on a note's answer unchecked, so both the database and the UID are
    // tested here.
    if (nested.GetDataBase() && nested.GetUID() != kInvalidUID)
        PrepareChain(nested, context);
}

UIDRef FindNestedStory(const UIDRef& story)
{
    InterfacePtr<ITextModel> text(story, UseDefaultIID());
    InterfacePtr<IOwnedItems> items(
        text ? static_cast<IOwnedItems*>(text->QueryStrand(kOwnedItemStrandBoss, IID_IOWNEDITEMS)) : nil);
    if (!items)
        return UIDRef::gNull;
    std::vector<IOwnedItems::Entry> entries;
    items->CollectOwnedItems(0, text->GetLength(), entries);
    for (const IOwnedItems::Entry& entry : entries)
    {
        if (entry.itemClass != kNoteBoss)
            continue;
        // A note that lacks the interface is passed over and the search goes on; the first that
        // has it decides the result.
        if (InterfacePtr<INestedStory> note(story.GetDataBase(), entry.uid, IID_INESTEDSTORY); note)
            return UIDRef(note->GetStoryDataBase(), note->GetStory());
    }
    return UIDRef::gNull;
}
