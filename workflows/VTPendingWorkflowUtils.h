#pragma once
#include <string>

#include "CPMUnknown.h"
#include "UIDList.h"
#include "model/IVeltroUtils.h"

// The utilities' story workflows, options and link tests that are not built yet: each answers
// its failure value (1, false, 0, nil), so that callers take the path of a failed workflow.
class VTPendingWorkflowUtils : public CPMUnknown<IVeltroUtils>
{
public:
    explicit VTPendingWorkflowUtils(IPMUnknown* boss) : CPMUnknown<IVeltroUtils>(boss) {}
    virtual ~VTPendingWorkflowUtils() = default;

    ErrorCode ExportStoryICML(IPMStream*, const UIDRef&) override { return kFailure; }
    bool16 IsStoryBeingExported(const IPMUnknown*) override { return kFalse; }
    bool IsStoryEditable(const IPMUnknown*) override { return false; }
    ErrorCode ExportStoryAsNewDocument(URI*, IDocument*, const UIDRef&, IVeltroUserData*, const WideString&,
                                       const WideString&, bool16, int32) override
    {
        return kFailure;
    }
    bool CanUpdateOriginal(const UIDRef&) override { return false; }
    ErrorCode UpdateOriginal(const UIDRef&, int32) override { return kFailure; }
    bool16 HasLinkedEditableStory(const UIDList&) override { return kFalse; }
    ErrorCode ExportCompanionPDFs(const UIDList&, int32) override { return kFailure; }
    bool HasCompanionPDF(const UIDList&) override { return false; }
    ErrorCode OpenCompanionPDFs(const UIDList&) override { return kFailure; }

    bool Reserved1() override { return false; }
    bool Reserved2() override { return false; }

};
