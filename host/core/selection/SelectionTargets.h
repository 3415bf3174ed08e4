#pragma once
#include "CPMUnknown.h"
#include "ILayoutTarget.h"
#include "ITableTarget.h"
#include "ITextTarget.h"
#include "InterfacePtr.h"
#include "UIDList.h"

namespace Host
{
class ObjectModel;

// kLayoutTargetImpl: the selected page items, as selected.
class LayoutTargetImpl final : public CPMUnknown<ILayoutTarget>
{
public:
    explicit LayoutTargetImpl(IPMUnknown* boss) : CPMUnknown<ILayoutTarget>(boss) {}
    UIDList GetUIDList(int32, int32) const override { return fItems; }

    UIDList fItems;
};

// kTextTargetImpl: a range of one story. The story counts only while its database still has it.
class TextTargetImpl final : public CPMUnknown<ITextTarget>
{
public:
    explicit TextTargetImpl(IPMUnknown* boss) : CPMUnknown<ITextTarget>(boss) {}
    ITextModel* QueryTextModel() const override;
    UIDRef GetTextModel() const override { return fStory; }
    void GetRange(int32& start, int32& length) const override { start = fStart, length = fLength; }
    bool16 HasStory() const override;

    UIDRef fStory;
    int32 fStart = 0;
    int32 fLength = 0;
};

// kTableTargetImpl: a table of a story.
class TableTargetImpl final : public CPMUnknown<ITableTarget>
{
public:
    explicit TableTargetImpl(IPMUnknown* boss) : CPMUnknown<ITableTarget>(boss) {}
    UIDRef GetModel() const override { return fModel; }

    UIDRef fModel;
};

// New selection objects; empty without a running host.
InterfacePtr<IPMUnknown> NewLayoutSelection(const UIDList& pageItems);
InterfacePtr<IPMUnknown> NewTextSelection(const UIDRef& story, int32 start, int32 length);
InterfacePtr<IPMUnknown> NewTableSelection(const UIDRef& story);

// The story that a place replacing the selected item goes into: the story of a selected text
// range, else the story shown by the first selected page item that shows text, in the given
// database. UIDRef::gNull when nothing selected shows text there.
UIDRef SelectedTextStory(IDataBase* database);

void RegisterHostSelectionTargets(ObjectModel& model);
} // namespace Host
