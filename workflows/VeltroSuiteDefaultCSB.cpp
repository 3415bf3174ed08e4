// The selection suite's part for "nothing selected": its object is the context's default object
// (the front document's root, else the session workspace's root), so it places into that
// database and reads and stores the import options held there. Story operations have no story
// here: queries answer false and operations 1.
#include "CPMUnknown.h"
#include "IDataBase.h"
#include "IDFile.h"
#include "InterfacePtr.h"
#include "URI.h"
#include "UtilsBoss.h"
#include "model/IVeltroSuite.h"
#include "model/IVeltroUtils.h"
#include "model/VeltroRegistrations.h"
#include "workflows/SuiteImportTest.h"

namespace
{
constexpr ErrorCode kNotSupported = 1;

class VeltroSuiteDefaultCSB final : public CPMUnknown<IVeltroSuite>
{
public:
    explicit VeltroSuiteDefaultCSB(IPMUnknown* boss) : CPMUnknown<IVeltroSuite>(boss) {}

    bool16 CanImport() const override { return SelectionCanImport(this); }
    ErrorCode ImportRemoteDocument(const URI& uri, bool16 createLink, bool16 replaceSelectedItem, int32 uiFlags,
                                   bool16 convertQuotes, bool16 applyCJKGrid) const override
    {
        InterfacePtr<IVeltroUtils> utils(Utils());
        if (!utils)
            return kNotSupported;
        return utils->ImportRemoteDocument(uri, UIDRef(::GetDataBase(this), kInvalidUID), createLink,
                                           replaceSelectedItem, uiFlags, convertQuotes, applyCJKGrid);
    }
    bool16 CanExportStoryAsNewDocument() const override { return kFalse; }
    ErrorCode ExportStoryAsNewDocument(URI*, const IVeltroUserData*, const WideString&, const WideString&, bool16,
                                       int32) const override
    {
        return kNotSupported;
    }
    bool16 GetDefaultDocumentName(WideString*, const IVeltroUserData*) const override { return kFalse; }
    bool16 CanUpdateOriginal() const override { return kFalse; }
    ErrorCode UpdateOriginal(int32) const override { return kNotSupported; }
    bool16 CanDumpMergeFiles() const override { return kFalse; }
    ErrorCode DumpMergeFiles(const IDFile&) const override { return kNotSupported; }
    bool16 GetOptions(std::string& options) const override
    {
        InterfacePtr<IVeltroUtils> utils(Utils());
        return utils && utils->GetStoredOptions(options, this) ? kTrue : kFalse;
    }
    bool16 IsDefaultContext() const override { return kTrue; }
    ErrorCode StoreOptions(const std::string& options) const override
    {
        InterfacePtr<IVeltroUtils> utils(Utils());
        return utils ? utils->StoreOptions(::GetUIDRef(this), options, kFalse) : kNotSupported;
    }
    bool16 HasLinkedEditableStory() const override { return kFalse; }
    ErrorCode ExportCompanionPDFs(int32) const override { return kNotSupported; }
    bool16 HasCompanionPDF() const override { return kFalse; }
    ErrorCode OpenCompanionPDFs() const override { return kNotSupported; }

private:
    static IVeltroUtils* Utils() { return static_cast<IVeltroUtils*>(UtilsBoss::QueryUtils(IID_IVELTROUTILS)); }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VeltroSuiteDefaultCSB, kVeltroSuiteDefaultCSBImpl);
