/*
 * Ties notes to positions in a story's text and gives them nested stories of their own. CreateNote
 * makes the nested story and the note, links the two and adds the note to the owning story's
 * items, from which CollectOwnedItems later reports those in a text range. Both implementations
 * read into temporaries, so a failed read keeps the old data.
 */
#include "text/NestedStories.h"

#include <algorithm>

#include "HostStoryExportIDs.h"
#include "IDataBase.h"
#include "IPMStream.h"
#include "InterfacePtr.h"

namespace Host
{
namespace
{
// Counts beyond this come only from damaged data.
constexpr int32 kMaxItems = 1 << 20;
} // namespace

void OwnedItemsImpl::CollectOwnedItems(int32 start, int32 end, std::vector<Entry>& out) const
{
    IDataBase* database = ::GetDataBase(this);
    std::vector<Entry> found;
    for (const Item& item : fItems)
    {
        const ClassID itemClass = database ? database->GetClass(item.uid) : kInvalidClass;
        // The range is half open: from 5 to 10 takes position 5 and 9, not 10. Items whose UID has
        // no class in the database are left out but stay in the list.
        if (item.position >= start && item.position < end && itemClass != kInvalidClass)
            found.push_back({item.position, item.uid, itemClass});
    }
    // Stable, so items at the same position keep the order in which they were added. Entries
    // already in the caller's vector are not sorted again.
    std::stable_sort(found.begin(), found.end(),
                     [](const Entry& a, const Entry& b) { return a.position < b.position; });
    out.insert(out.end(), found.begin(), found.end());
}

void OwnedItemsImpl::Add(int32 position, UID item)
{
    PreDirty();
    fItems.push_back({position, item});
}

void OwnedItemsImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    int32 count = static_cast<int32>(fItems.size());
    stream->XferInt32(count);
    // Tested before the vector is sized, because a damaged count would otherwise decide how much
    // memory is requested.
    if (stream->IsReading() && (count < 0 || count > kMaxItems))
        return;
    std::vector<Item> items = stream->IsReading() ? std::vector<Item>(static_cast<size_t>(count)) : fItems;
    for (Item& item : items)
    {
        stream->XferInt32(item.position);
        stream->XferReference(item.uid);
    }
    if (stream->IsReading() && stream->GetStreamState() == IPMStream::kStreamStateGood)
        fItems = std::move(items);
}

IDataBase* NoteImpl::GetStoryDataBase() const
{
    return ::GetDataBase(this);
}

void NoteImpl::Set(UID story)
{
    PreDirty();
    fStory = story;
}

void NoteImpl::ReadWrite(IPMStream* stream, ImplementationID)
{
    UID story = fStory;
    stream->XferReference(story);
    if (stream->IsReading() && stream->GetStreamState() == IPMStream::kStreamStateGood)
        fStory = story;
}

UID CreateNote(IDataBase* database, UID story, int32 position, std::vector<StoryParagraph> paragraphs)
{
    InterfacePtr<IOwnedItems> items(database, story, IID_IOWNEDITEMS);
    // Add is declared on the implementation, hence the cast. A missing interface gives null here
    // too, before any UID is made.
    auto* owned = dynamic_cast<OwnedItemsImpl*>(items.get());
    if (!owned)
        return kInvalidUID;
    const UID nested = database->NewUID(kNestedStoryBoss);
    if (InterfacePtr<IStoryContent> content(database, nested, IID_ISTORYCONTENT); content)
        content->SetParagraphs(std::move(paragraphs));
    const UID note = database->NewUID(kNoteBoss);
    InterfacePtr<INestedStory> data(database, note, IID_INESTEDSTORY);
    if (auto* impl = dynamic_cast<NoteImpl*>(data.get()))
        impl->Set(nested);
    owned->Add(position, note);
    return note;
}
} // namespace Host
