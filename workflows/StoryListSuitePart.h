#pragma once
// The base of the selection suite's concrete parts whose selection holds stories (page items,
// text): the linked-story and companion-PDF operations go to the core's utilities with the
// part's list of selected stories, each story once.
#include "CPMUnknown.h"
#include "UIDList.h"
#include "model/IVeltroSuite.h"
#include "workflows/SuitePartCalls.h"

class StoryListSuitePart : public CPMUnknown<IVeltroSuite>
{
public:
    explicit StoryListSuitePart(IPMUnknown* boss) : CPMUnknown<IVeltroSuite>(boss) {}

    bool16 CanImport() const override { return SelectionCanImport(this); }
    bool16 GetOptions(std::string&) const override { return kFalse; }
    bool16 IsDefaultContext() const override { return kFalse; }
    ErrorCode StoreOptions(const std::string&) const override { return kSuiteNotSupported; }
    bool16 CanUpdateOriginal() const override
    {
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        const UIDRef link = FirstLinkOfStory(CommonStory());
        return utils && link.GetUID() != kInvalidUID && utils->CanUpdateOriginal(link) ? kTrue : kFalse;
    }
    ErrorCode UpdateOriginal(int32 uiFlags) const override
    {
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        const UIDRef link = FirstLinkOfStory(CommonStory());
        if (!utils || link.GetUID() == kInvalidUID || !utils->CanUpdateOriginal(link))
            return kSuiteNotSupported;
        return utils->UpdateOriginal(link, uiFlags);
    }
    bool16 HasLinkedEditableStory() const override
    {
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        return utils ? utils->HasLinkedEditableStory(SelectedStoryList()) : kFalse;
    }
    ErrorCode ExportCompanionPDFs(int32 uiFlags) const override
    {
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        return utils ? utils->ExportCompanionPDFs(SelectedStoryList(), uiFlags) : kSuiteNotSupported;
    }
    bool16 HasCompanionPDF() const override
    {
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        return utils && utils->HasCompanionPDF(SelectedStoryList()) ? kTrue : kFalse;
    }
    ErrorCode OpenCompanionPDFs() const override
    {
        InterfacePtr<IVeltroUtils> utils(QuerySuiteUtils());
        return utils ? utils->OpenCompanionPDFs(SelectedStoryList()) : kSuiteNotSupported;
    }

protected:
    // The selected stories, each once, in one database; empty when none.
    virtual UIDList SelectedStoryList() const = 0;
    // The one story the whole selection is in; invalid when there is none or several.
    virtual UIDRef CommonStory() const = 0;
};
