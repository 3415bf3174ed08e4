// The selection suite's part for page items selected in a layout: each text frame that the
// items show gives one range over its whole story (a story threaded through two selected frames
// comes twice). Operations on one story need exactly one range; the others take each story once.
#include <vector>

#include "IDataBase.h"
#include "IFrame.h"
#include "ILayoutTarget.h"
#include "IPageItemUtils.h"
#include "ITextModel.h"
#include "UIDList.h"
#include "URI.h"
#include "model/IVeltroSuite.h"
#include "model/VeltroRegistrations.h"
#include "workflows/StoryListSuitePart.h"

namespace
{
// A story with the span taken from it. Ranges built here start at 0 and end at the model's length,
// so a story of 120 characters gives 0 to 120, whichever of its frames was selected.
struct StoryRange
{
    UIDRef story;
    int32 start = 0;
    int32 end = 0;
};

// Reads the selection again in each call and caches nothing, so the answers follow the selection
// as it changes. CommonStory and SelectedStoryList override the base class's hooks, while the
// other methods work on the ranges directly.
class VeltroSuiteLayoutCSB final : public StoryListSuitePart
{
public:
    explicit VeltroSuiteLayoutCSB(IPMUnknown* boss) : StoryListSuitePart(boss) {}

    ErrorCode ImportRemoteDocument(const URI& uri, bool16 createLink, bool16 replaceSelectedItem, int32 uiFlags,
                                   bool16 convertQuotes, bool16 applyCJKGrid) const override
    {
        // The host's import replaces the story of the first selected frame that shows text.
        const std::vector<StoryRange> ranges = CollectSelectedStoryRanges();
        // The database comes from the selected items, not from a story, so items without text
        // still give a place to import into; the story reference is then null. With frames of
        // stories A and B selected, in that order, A is passed.
        return ImportIntoDataBase(SelectedItems().GetDataBase(), uri, createLink, replaceSelectedItem, uiFlags,
                                  convertQuotes, applyCJKGrid, ranges.empty() ? UIDRef::gNull : ranges[0].story);
    }
    bool16 CanExportStoryAsNewDocument() const override
    {
        const std::vector<StoryRange> ranges = CollectSelectedStoryRanges();
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        // Counts ranges, not stories: one story threaded through two selected frames gives two
        // ranges and is refused, just as two different stories are.
        if (ranges.size() != 1 || !utils)
            return kFalse;
        InterfacePtr<ITextModel> model(ranges[0].story, IID_ITEXTMODEL);
        return utils->IsStoryEditable(model.get()) ? kTrue : kFalse;
    }
    ErrorCode ExportStoryAsNewDocument(URI* newURI, const IVeltroUserData* userData, const WideString& name,
                                       const WideString& folder, bool16 createLink, int32 uiFlags) const override
    {
        const std::vector<StoryRange> ranges = CollectSelectedStoryRanges();
        // Applies the same count as CanExportStoryAsNewDocument, but does not ask again whether
        // the story is editable.
        if (ranges.size() != 1 || !ranges[0].story.GetDataBase())
            return kSuiteNotSupported;
        return ExportStoryOfSelection(ranges[0].story, newURI, userData, name, folder, createLink, uiFlags);
    }
    bool16 GetDefaultDocumentName(WideString* name, const IVeltroUserData* userData) const override
    {
        const std::vector<StoryRange> ranges = CollectSelectedStoryRanges();
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        // Returns before the name is touched, so with no range or several the caller's string
        // stays as it was.
        if (ranges.size() != 1 || !utils)
            return kFalse;
        InterfacePtr<ITextModel> model(ranges[0].story, IID_ITEXTMODEL);
        return utils->GetDefaultDocumentName(name, model.get(), userData);
    }
    // One range is enough and more are welcome, in contrast to the export test, which needs
    // exactly one.
    bool16 CanDumpMergeFiles() const override { return CollectSelectedStoryRanges().empty() ? kFalse : kTrue; }
    ErrorCode DumpMergeFiles(const IDFile& folder) const override
    {
        std::vector<UIDRef> stories;
        for (const StoryRange& range : CollectSelectedStoryRanges())
            stories.push_back(range.story);
        return DumpMergeFilesOfStories(stories, folder);
    }

private:
    UIDList SelectedItems() const
    {
        InterfacePtr<ILayoutTarget> target(this, IID_ILAYOUTTARGET);
        // Without a layout target the list is empty and has no database, which the collection
        // below treats as no selection.
        return target ? target->GetUIDList(1, 1) : UIDList();
    }

    // One range per text frame of the selected items, in their order.
    std::vector<StoryRange> CollectSelectedStoryRanges() const
    {
        std::vector<StoryRange> ranges;
        const UIDList items = SelectedItems();
        // QueryUtils returns a reference that the caller owns; the InterfacePtr takes it over and
        // releases it on return.
        InterfacePtr<IPageItemUtils> pageItems(
            static_cast<IPageItemUtils*>(UtilsBoss::QueryUtils(IID_IPAGEITEMUTILS)));
        if (!pageItems || items.IsEmpty())
            return ranges;
        // A UIDList holds bare UIDs of one database, so the output list must be given the items'
        // database before it is filled.
        UIDList frames(items.GetDataBase());
        pageItems->GetTextFramesOfItems(items, 0, &frames, 0);
        for (int32 i = 0; i < frames.Length(); ++i)
        {
            InterfacePtr<IFrame> frame(frames.GetRef(i), IID_IFRAME);
            // A frame that cannot be queried or has no text model adds no range, so there can be
            // fewer ranges than frames.
            InterfacePtr<ITextModel> model(frame ? frame->QueryTextModel() : nil);
            if (model)
                ranges.push_back({::GetUIDRef(model.get()), 0, model->GetLength()});
        }
        return ranges;
    }

    // Gives a story only if all ranges lie in it. Ranges in A and A give A, although the
    // single-range tests above refuse them; A and B give a null reference, as does an empty
    // selection.
    UIDRef CommonStory() const override
    {
        const std::vector<StoryRange> ranges = CollectSelectedStoryRanges();
        if (ranges.empty())
            return UIDRef();
        for (const StoryRange& range : ranges)
            if (!(range.story == ranges[0].story))
                return UIDRef();
        return ranges[0].story;
    }

    // Each story once, in first-seen order, in the database of the first range.
    UIDList SelectedStoryList() const override
    {
        const std::vector<StoryRange> ranges = CollectSelectedStoryRanges();
        UIDList stories(ranges.empty() ? nil : ranges[0].story.GetDataBase());
        // A UID means something only within its database, so a story from another database than
        // the first is left out. Ranges in A, B, A give the list A, B.
        for (const StoryRange& range : ranges)
            if (range.story.GetDataBase() == stories.GetDataBase() && !stories.Contains(range.story.GetUID()))
                stories.Append(range.story.GetUID());
        return stories;
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VeltroSuiteLayoutCSB, kVeltroSuiteLayoutCSBImpl);
