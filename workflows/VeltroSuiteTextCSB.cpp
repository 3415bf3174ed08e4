// The selection suite's part for a text selection or insertion point: it works on the story of
// the text target, while the target still has one.
#include "ITextModel.h"
#include "ITextTarget.h"
#include "UIDList.h"
#include "URI.h"
#include "model/IVeltroSuite.h"
#include "model/VeltroRegistrations.h"
#include "workflows/StoryListSuitePart.h"

namespace
{
// Asks the text target anew in each call. TargetStory gives the story as a reference and
// TargetModel as an interface, and both test HasStory first, so a target that has lost its story
// yields null instead of a stale one.
class VeltroSuiteTextCSB final : public StoryListSuitePart
{
public:
    explicit VeltroSuiteTextCSB(IPMUnknown* boss) : StoryListSuitePart(boss) {}

    ErrorCode ImportRemoteDocument(const URI& uri, bool16 createLink, bool16 replaceSelectedItem, int32 uiFlags,
                                   bool16 convertQuotes, bool16 applyCJKGrid) const override
    {
        InterfacePtr<ITextTarget> target(this, IID_ITEXTTARGET);
        // The database is read from the target without the HasStory test, while TargetStory
        // applies it. An import can therefore go ahead with a null story reference.
        return ImportIntoDataBase(target ? target->GetTextModel().GetDataBase() : nil, uri, createLink,
                                  replaceSelectedItem, uiFlags, convertQuotes, applyCJKGrid, TargetStory());
    }
    bool16 CanExportStoryAsNewDocument() const override
    {
        InterfacePtr<ITextModel> model(TargetModel());
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        // The tests run from left to right, so IsStoryEditable is asked only with a model and the
        // utilities at hand.
        return model && utils && utils->IsStoryEditable(model.get()) ? kTrue : kFalse;
    }
    ErrorCode ExportStoryAsNewDocument(URI* newURI, const IVeltroUserData* userData, const WideString& name,
                                       const WideString& folder, bool16 createLink, int32 uiFlags) const override
    {
        // Passes the reference on untested, null included; the layout part checks its range before
        // it makes the same call.
        return ExportStoryOfSelection(TargetStory(), newURI, userData, name, folder, createLink, uiFlags);
    }
    bool16 GetDefaultDocumentName(WideString* name, const IVeltroUserData* userData) const override
    {
        InterfacePtr<ITextModel> model(TargetModel());
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        return utils ? utils->GetDefaultDocumentName(name, model.get(), userData) : kFalse;
    }
    // Any story of the target will do, editable or not.
    bool16 CanDumpMergeFiles() const override { return TargetStory().IsNull() ? kFalse : kTrue; }
    ErrorCode DumpMergeFiles(const IDFile& folder) const override
    {
        // The list always has one entry. Without a story that entry is a null reference, the case
        // in which CanDumpMergeFiles answers no.
        return DumpMergeFilesOfStories({TargetStory()}, folder);
    }

private:
    // The target's story; UIDRef::gNull without a target or when it has no story.
    UIDRef TargetStory() const
    {
        InterfacePtr<ITextTarget> target(this, IID_ITEXTTARGET);
        return target && target->HasStory() ? target->GetTextModel() : UIDRef::gNull;
    }
    // Returns a reference that the caller must release; both callers hand it to an InterfacePtr at
    // once.
    ITextModel* TargetModel() const
    {
        InterfacePtr<ITextTarget> target(this, IID_ITEXTTARGET);
        return target && target->HasStory() ? target->QueryTextModel() : nil;
    }
    // The target's story alone, or an empty list.
    UIDList SelectedStoryList() const override { return UIDList(TargetStory()); }
    // A text target has at most one story, so there is nothing to compare, and null means that
    // there is none.
    UIDRef CommonStory() const override { return TargetStory(); }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VeltroSuiteTextCSB, kVeltroSuiteTextCSBImpl);
