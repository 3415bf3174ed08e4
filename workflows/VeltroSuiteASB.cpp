// The selection suite's abstract part: each call goes to the concrete parts that the current
// selection has, combined as SuiteFanOut.h says.
#include "CPMUnknown.h"
#include "IDFile.h"
#include "IIntegratorSuite.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "model/IVeltroSuite.h"
#include "model/VeltroRegistrations.h"
#include "workflows/SuiteFanOut.h"

namespace
{
// Keeps no state of its own. Each method collects the parts afresh through Parts() and hands them
// to one fan-out helper, with a lambda that makes the same call on a single part. The Can and Has
// tests and IsDefaultContext go through AllSuitesAgree, and the operations through
// ProcessAllSuites, except OpenCompanionPDFs. A new method must choose its helper by how the
// answers of several parts should combine.
class VeltroSuiteASB final : public CPMUnknown<IVeltroSuite>
{
public:
    explicit VeltroSuiteASB(IPMUnknown* boss) : CPMUnknown<IVeltroSuite>(boss) {}

    bool16 CanImport() const override
    {
        return AllSuitesAgree<IVeltroSuite>(Parts(), [](const IVeltroSuite* s) { return s->CanImport(); });
    }
    ErrorCode ImportRemoteDocument(const URI& uri, bool16 createLink, bool16 replaceSelectedItem, int32 uiFlags,
                                   bool16 convertQuotes, bool16 applyCJKGrid) const override
    {
        // The lambda captures the arguments by reference, so it must not outlive this call. The
        // same holds for the other lambdas here that capture.
        return ProcessAllSuites<IVeltroSuite>(Parts(), [&](const IVeltroSuite* s) {
            return s->ImportRemoteDocument(uri, createLink, replaceSelectedItem, uiFlags, convertQuotes, applyCJKGrid);
        });
    }
    bool16 CanExportStoryAsNewDocument() const override
    {
        // A layout part agrees only if the selection gives exactly one text range and its story is
        // editable; a text part needs a target with an editable story.
        return AllSuitesAgree<IVeltroSuite>(Parts(),
                                            [](const IVeltroSuite* s) { return s->CanExportStoryAsNewDocument(); });
    }
    ErrorCode ExportStoryAsNewDocument(URI* newURI, const IVeltroUserData* userData, const WideString& name,
                                       const WideString& folder, bool16 createLink, int32 uiFlags) const override
    {
        // Each part that is called gets the same newURI pointer, so if two parts wrote to it, the
        // later value would remain.
        return ProcessAllSuites<IVeltroSuite>(Parts(), [&](const IVeltroSuite* s) {
            return s->ExportStoryAsNewDocument(newURI, userData, name, folder, createLink, uiFlags);
        });
    }
    bool16 GetDefaultDocumentName(WideString* name, const IVeltroUserData* userData) const override
    {
        // Uses AnySuiteAgrees, unlike the Can tests. The parts share the one name buffer, so its
        // content belongs to the caller only when the result is true.
        return AnySuiteAgrees<IVeltroSuite>(
            Parts(), [&](const IVeltroSuite* s) { return s->GetDefaultDocumentName(name, userData); });
    }
    bool16 CanUpdateOriginal() const override
    {
        return AllSuitesAgree<IVeltroSuite>(Parts(), [](const IVeltroSuite* s) { return s->CanUpdateOriginal(); });
    }
    ErrorCode UpdateOriginal(int32 uiFlags) const override
    {
        return ProcessAllSuites<IVeltroSuite>(Parts(),
                                              [&](const IVeltroSuite* s) { return s->UpdateOriginal(uiFlags); });
    }
    bool16 CanDumpMergeFiles() const override
    {
        return AllSuitesAgree<IVeltroSuite>(Parts(), [](const IVeltroSuite* s) { return s->CanDumpMergeFiles(); });
    }
    ErrorCode DumpMergeFiles(const IDFile& folder) const override
    {
        return ProcessAllSuites<IVeltroSuite>(Parts(),
                                              [&](const IVeltroSuite* s) { return s->DumpMergeFiles(folder); });
    }
    bool16 GetOptions(std::string& options) const override
    {
        // There is a single string to fill, so this read has a helper of its own, OnlySuiteAgrees.
        // The part for no selection fills it from the options held at its context object.
        return OnlySuiteAgrees<IVeltroSuite>(Parts(), [&](const IVeltroSuite* s) { return s->GetOptions(options); });
    }
    bool16 IsDefaultContext() const override
    {
        // The part for no selection answers kTrue here, which is how a caller can tell that
        // options would be read from and stored at the default object.
        return AllSuitesAgree<IVeltroSuite>(Parts(), [](const IVeltroSuite* s) { return s->IsDefaultContext(); });
    }
    ErrorCode StoreOptions(const std::string& options) const override
    {
        // Counterpart of GetOptions, but sent through ProcessAllSuites. The part for no selection
        // writes the text to its own object and returns kSuiteNotSupported if it cannot get the
        // utilities.
        return ProcessAllSuites<IVeltroSuite>(Parts(),
                                              [&](const IVeltroSuite* s) { return s->StoreOptions(options); });
    }
    bool16 HasLinkedEditableStory() const override
    {
        return AllSuitesAgree<IVeltroSuite>(Parts(),
                                            [](const IVeltroSuite* s) { return s->HasLinkedEditableStory(); });
    }
    ErrorCode ExportCompanionPDFs(int32 uiFlags) const override
    {
        return ProcessAllSuites<IVeltroSuite>(Parts(),
                                              [&](const IVeltroSuite* s) { return s->ExportCompanionPDFs(uiFlags); });
    }
    bool16 HasCompanionPDF() const override
    {
        return AllSuitesAgree<IVeltroSuite>(Parts(), [](const IVeltroSuite* s) { return s->HasCompanionPDF(); });
    }
    ErrorCode OpenCompanionPDFs() const override
    {
        // The one operation that goes through ProcessEachSuiteOnce instead of ProcessAllSuites;
        // keep that difference when changing the operations together.
        return ProcessEachSuiteOnce<IVeltroSuite>(Parts(),
                                                  [](const IVeltroSuite* s) { return s->OpenCompanionPDFs(); });
    }

private:
    // The concrete parts of the selection at the moment of the call.
    SuiteCollection Parts() const
    {
        // The integrator is queried on this object's own boss. Without one the result is an empty
        // collection, so the helpers meet the case of no parts and need no null test.
        InterfacePtr<IIntegratorSuite> integrator(this, IID_IINTEGRATORSUITE);
        return integrator ? integrator->CreateObjectList(IID_IVELTROSUITE) : SuiteCollection();
    }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VeltroSuiteASB, kVeltroSuiteASBImpl);
