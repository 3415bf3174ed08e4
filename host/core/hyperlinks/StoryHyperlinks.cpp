/*
 * Turns the hyperlinks an ICML import has read into objects of a story's database, and takes such
 * objects away again. An import calls RemoveStoryHyperlinks first, while the old objects can still
 * tell which story they belong to, then CreateStoryHyperlinks, and stores the paragraphs that one
 * has rewritten. Text and objects meet in a run's hyperlinkSource: an index plus 1 on entry, the
 * UID of a source object on return. CleanUpHyperlinks covers a whole database, from sources
 * through hyperlinks to destinations, because each step can leave objects of the next kind unused.
 */
#include "hyperlinks/StoryHyperlinks.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "HostHyperlinkIDs.h"
#include "IDataBase.h"
#include "InterfacePtr.h"
#include "database/ObjectsOfClasses.h"
#include "hyperlinks/HyperlinkObjects.h"
#include "hyperlinks/HyperlinkTableImpl.h"

namespace Host
{
namespace
{
PMString ToPM(const WideString& text)
{
    return PMString(text.GrabUTF16Buffer(), static_cast<size_t>(text.NumUTF16TextChars()));
}

// Null when the object lacks the interface or another class implements it, so callers test the
// result. The pointer is borrowed: they use it at once and do not release it.
template <class T> T* ImplOf(IDataBase* database, UID uid, PMIID id)
{
    InterfacePtr<IPMUnknown> object(database, uid, id);
    return dynamic_cast<T*>(object.get());
}

// Every run of the paragraphs, table cells included (tables are copied to be changed).
void ForEachRun(std::vector<StoryParagraph>& paragraphs, const std::function<void(StoryRun&)>& act)
{
    for (StoryParagraph& paragraph : paragraphs)
    {
        for (StoryRun& run : paragraph.runs)
            act(run);
        if (paragraph.table)
        {
            // The table hangs on a shared pointer, so whoever else holds the former one must not
            // see its runs change. The recursion below also reaches tables nested in cells.
            auto table = std::make_shared<StoryTable>(*paragraph.table);
            for (std::vector<StoryParagraph>& cell : table->cells)
                ForEachRun(cell, act);
            paragraph.table = std::move(table);
        }
    }
}

// The destinations of the hyperlinks but those of the sources passed over.
std::set<UID> DestinationsInUse(IDataBase* database, const std::set<UID>& passedOver = {})
{
    // Passing sources over tells what would still be in use once their hyperlinks are gone, before
    // anything has been deleted.
    std::set<UID> used;
    for (const UID uid : ObjectsOfClasses(database, {kHyperlinkBoss}))
        if (auto* hyperlink = ImplOf<HyperlinkImpl>(database, uid, IID_IHYPERLINK))
            if (passedOver.count(hyperlink->GetSource()) == 0)
                used.insert(hyperlink->GetDestination().GetUID());
    return used;
}

UID SourceStory(IDataBase* database, UID source)
{
    auto* impl = ImplOf<HyperlinkSourceImpl>(database, source, IID_IHYPERLINKSOURCE);
    return impl ? impl->GetStory() : kInvalidUID;
}
} // namespace

void RemoveStoryHyperlinks(IDataBase* database, UID story)
{
    if (!database || story == kInvalidUID)
        return;
    // Lookups come first and deletions last: a source is matched by its story and a hyperlink by
    // its source, which the objects can tell only while they exist.
    std::set<UID> sources;
    for (const UID source : ObjectsOfClasses(database, {kHyperlinkTextSourceBoss}))
        if (SourceStory(database, source) == story)
            sources.insert(source);
    std::vector<UID> doomed(sources.begin(), sources.end());
    for (const UID hyperlink : ObjectsOfClasses(database, {kHyperlinkBoss}))
    {
        InterfacePtr<IHyperlink> data(database, hyperlink, IID_IHYPERLINK);
        if (data && sources.count(data->GetSource()))
            doomed.push_back(hyperlink);
    }
    // If a hyperlink of this story and one of another story share a destination, the first is
    // passed over but the second still puts the destination into this set, which keeps it from
    // deletion.
    const std::set<UID> used = DestinationsInUse(database, sources);
    for (const UID destination : HyperlinkDestinationsOf(database))
    {
        InterfacePtr<IHyperlinkTextAnchor> anchor(database, destination, IID_IHYPERLINKTEXTANCHOR);
        auto* impl = ImplOf<HyperlinkDestinationImpl>(database, destination, IID_IHYPERLINKDESTINATION);
        const bool ownUnused = impl && impl->GetOwnerStory() == story && used.count(destination) == 0;
        // An anchor goes with the text it sits in, even when used from elsewhere; another
        // destination must both belong to the story and be unused. The single test lists a
        // destination that meets both conditions just once.
        if ((anchor && anchor->GetStory() == story) || ownUnused)
            doomed.push_back(destination);
    }
    for (const UID uid : doomed)
        database->DeleteUID(uid);
}

void CreateStoryHyperlinks(IDataBase* database, UID story, const ImportedHyperlinks& imported,
                           std::vector<StoryParagraph>& paragraphs)
{
    // Keyed by the index into imported.sources, counted from 0, with entries only for sources that
    // some run carries.
    std::map<size_t, UID> sources;
    ForEachRun(paragraphs, [&](StoryRun& run) {
        const uint32 tag = run.hyperlinkSource.Get();
        // Cleared before the checks, so that an import index is not left behind to be taken for a
        // UID, even without a database.
        run.hyperlinkSource = kInvalidUID;
        if (tag == 0 || tag > imported.sources.size() || !database)
            return;
        // Tag 3 stands for imported.sources[2]. The first run with a tag finds a new, invalid
        // entry and makes the object; later runs with that tag share it.
        UID& uid = sources[tag - 1];
        if (uid == kInvalidUID)
        {
            uid = database->NewUID(kHyperlinkTextSourceBoss);
            if (auto* source = ImplOf<HyperlinkSourceImpl>(database, uid, IID_IHYPERLINKSOURCE))
                source->Set(ToPM(imported.sources[tag - 1].name), story);
        }
        run.hyperlinkSource = uid;
    });
    if (!database)
        return;
    std::map<size_t, UID> destinations;
    auto destinationFor = [&](int32 index) -> UID {
        if (index < 0 || static_cast<size_t>(index) >= imported.destinations.size())
            return kInvalidUID;
        // A reference into the map, so the UID assigned below is remembered: two hyperlinks with
        // destination 4 get one object.
        UID& uid = destinations[static_cast<size_t>(index)];
        if (uid != kInvalidUID)
            return uid;
        const ImportedHyperlinkDestination& made = imported.destinations[static_cast<size_t>(index)];
        const ClassID objectClass = made.kind == IHyperlinkDestination::kTextAnchor ? kHyperlinkTextAnchorBoss
                                    : made.kind == IHyperlinkDestination::kListDestination
                                        ? kHyperlinkListDestinationBoss
                                        : kHyperlinkURLDestinationBoss;
        uid = database->NewUID(objectClass);
        if (auto* destination = ImplOf<HyperlinkDestinationImpl>(database, uid, IID_IHYPERLINKDESTINATION))
            destination->Set(ToPM(made.name), made.kind, made.text, made.hidden ? kTrue : kFalse, story);
        if (auto* marker = ImplOf<HyperlinkTextMarkerImpl>(database, uid, IID_IHYPERLINKTEXTMARKER))
            marker->Set(story, made.position);
        return uid;
    };
    // Anchors sit in the story whether or not a hyperlink of it points at them.
    for (size_t i = 0; i < imported.destinations.size(); ++i)
        if (imported.destinations[i].kind == IHyperlinkDestination::kTextAnchor)
            destinationFor(static_cast<int32>(i));
    for (const ImportedHyperlink& made : imported.hyperlinks)
    {
        const auto source = made.source < 0 ? sources.end() : sources.find(static_cast<size_t>(made.source));
        if (source == sources.end())
            continue;
        // A destination of -1 does not stop the hyperlink: it is made with kInvalidUID in its
        // place.
        const UID uid = database->NewUID(kHyperlinkBoss);
        if (auto* hyperlink = ImplOf<HyperlinkImpl>(database, uid, IID_IHYPERLINK))
            hyperlink->Set(ToPM(made.name), source->second, destinationFor(made.destination));
        // The source is told last, since the hyperlink's UID exists only now.
        if (auto* data = ImplOf<HyperlinkSourceImpl>(database, source->second, IID_IHYPERLINKSOURCE))
            data->SetHyperlink(uid);
    }
}

int32 CleanUpHyperlinks(IDataBase* database, bool hiddenDestinationsToo)
{
    int32 deleted = 0;
    for (const UID source : ObjectsOfClasses(database, {kHyperlinkTextSourceBoss}))
    {
        InterfacePtr<IHyperlinkTextSource> text(database, source, IID_IHYPERLINKTEXTSOURCE);
        // A negative start means that no character carries the source.
        if (!text || text->GetStart() < 0)
            deleted += database->DeleteUID(source) ? 1 : 0;
    }
    // Comes after the sources, so that a hyperlink whose source was deleted just above goes in the
    // same call.
    for (const UID hyperlink : ObjectsOfClasses(database, {kHyperlinkBoss}))
    {
        InterfacePtr<IHyperlink> data(database, hyperlink, IID_IHYPERLINK);
        if (!data || database->GetClass(data->GetSource()) != kHyperlinkTextSourceBoss)
            deleted += database->DeleteUID(hyperlink) ? 1 : 0;
    }
    if (!hiddenDestinationsToo)
        return deleted;
    // Taken after the hyperlinks are cleaned up: a textless source, its hyperlink and a hidden
    // destination used by nothing else thus count 3 in one call.
    const std::set<UID> used = DestinationsInUse(database);
    for (const UID destination : HyperlinkDestinationsOf(database))
    {
        InterfacePtr<IHyperlinkDestination> data(database, destination, IID_IHYPERLINKDESTINATION);
        if (data && data->IsHidden() && used.count(destination) == 0)
            deleted += database->DeleteUID(destination) ? 1 : 0;
    }
    return deleted;
}
} // namespace Host
