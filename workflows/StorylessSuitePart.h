#pragma once
// The base of the selection suite's concrete parts whose selection holds no story (a table,
// the defaults): the story workflows answer false (queries) and 1 (operations), and so do the
// import options unless the part keeps them. A part adds the import and what it keeps.
#include "CPMUnknown.h"
#include "model/IVeltroSuite.h"
#include "workflows/SuitePartCalls.h"

class StorylessSuitePart : public CPMUnknown<IVeltroSuite>
{
public:
    explicit StorylessSuitePart(IPMUnknown* boss) : CPMUnknown<IVeltroSuite>(boss) {}

    bool16 CanImport() const override { return SelectionCanImport(this); }
    bool16 CanExportStoryAsNewDocument() const override { return kFalse; }
    ErrorCode ExportStoryAsNewDocument(URI*, const IVeltroUserData*, const WideString&, const WideString&, bool16,
                                       int32) const override
    {
        return kSuiteNotSupported;
    }
    bool16 GetDefaultDocumentName(WideString*, const IVeltroUserData*) const override { return kFalse; }
    bool16 CanUpdateOriginal() const override { return kFalse; }
    ErrorCode UpdateOriginal(int32) const override { return kSuiteNotSupported; }
    bool16 CanDumpMergeFiles() const override { return kFalse; }
    ErrorCode DumpMergeFiles(const IDFile&) const override { return kSuiteNotSupported; }
    bool16 GetOptions(std::string&) const override { return kFalse; }
    bool16 IsDefaultContext() const override { return kFalse; }
    ErrorCode StoreOptions(const std::string&) const override { return kSuiteNotSupported; }
    bool16 HasLinkedEditableStory() const override { return kFalse; }
    ErrorCode ExportCompanionPDFs(int32) const override { return kSuiteNotSupported; }
    bool16 HasCompanionPDF() const override { return kFalse; }
    ErrorCode OpenCompanionPDFs() const override { return kSuiteNotSupported; }
};
