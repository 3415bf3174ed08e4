#include "Command.h"
#include "ErrorUtils.h"
#include "InterfacePtr.h"
#include "UIDList.h"
#include "model/IVeltroPreferences.h"
#include "model/VeltroID.h"
#include "model/VeltroRegistrations.h"
#include "workflows/CompanionPDFs.h"

namespace
{
// Exports the companion PDFs of its item list's stories, scheduled after an upload or a link
// update with the preferences of that moment. It makes no undo step: it changes no content.
class VTExportStoryPDFCmd final : public Command
{
public:
    explicit VTExportStoryPDFCmd(IPMUnknown* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override
    {
        const UIDList* items = GetItemList();
        if (!items || items->Length() == 0)
            return;
        InterfacePtr<IVeltroPreferences> preferences(this, IID_IVELTROPREFERENCES);
        const ErrorCode result = ExportCompanionPDFsWithPrefs(*items, preferences.get());
        if (result != kSuccess && ErrorUtils::PMGetGlobalErrorCode() != result)
            ErrorUtils::PMSetGlobalErrorCode(result);
    }

    PMString* CreateName() override { return new PMString("1399cExportPDF", PMString::kDontTranslateDuringCall); }
};
} // namespace

VT_REGISTER_IMPLEMENTATION(VTExportStoryPDFCmd, kVTExportStoryPDFCmdImpl);
