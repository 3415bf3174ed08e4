#pragma once
#include <vector>

#include "CPMUnknown.h"
#include "INestedStory.h"
#include "IOwnedItems.h"
#include "IStoryContent.h"

class IDataBase;
class IPMStream;

namespace Host
{
// A story's notes: items of its text (class kNoteBoss) that own a nested story of their own
// (class kNestedStoryBoss, a story that is no story of the document's list).

// kOwnedItemsImpl (533, on stories). Persistent: (position, UID) of each item. Positions do not
// follow later edits of the text.
class OwnedItemsImpl final : public CPMUnknown<IOwnedItems>
{
public:
    explicit OwnedItemsImpl(IPMUnknown* boss) : CPMUnknown<IOwnedItems>(boss) {}

    void CollectOwnedItems(int32 start, int32 end, std::vector<Entry>& out) const override;

    void Add(int32 position, UID item);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    struct Item
    {
        int32 position;
        UID uid;
    };
    std::vector<Item> fItems;
};

// kNoteImpl (51781, on notes). Persistent: the nested story's UID.
class NoteImpl final : public CPMUnknown<INestedStory>
{
public:
    explicit NoteImpl(IPMUnknown* boss) : CPMUnknown<INestedStory>(boss) {}

    IDataBase* GetStoryDataBase() const override;
    UID GetStory() const override { return fStory; }

    void Set(UID story);
    void ReadWrite(IPMStream* stream, ImplementationID id);

private:
    UID fStory;
};

// A note at the position of the story's text, owning a new nested story with the paragraphs.
// The note's UID; 0 when the story is no story of the database (nothing is made then).
UID CreateNote(IDataBase* database, UID story, int32 position, std::vector<StoryParagraph> paragraphs);
} // namespace Host
