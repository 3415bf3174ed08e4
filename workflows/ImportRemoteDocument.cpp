/*
 * Runs the host's import facility for one URI as a single named command sequence. The facility's
 * outcome is taken from the global error code, which is read last, after the link-text-files
 * setting has been handed back and the sequence has ended.
 */
#include "workflows/ImportRemoteDocument.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "ICommandSequence.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IImportFacility.h"
#include "ILayoutObjectUtils.h"
#include "InterfacePtr.h"
#include "UtilsBoss.h"
#include "workflows/LinkTextFilesState.h"

ErrorCode ImportRemoteDocumentInto(const URI& uri, IDataBase* database, bool16 createLink, bool16 replaceSelectedItem,
                                   int32 uiFlags, bool16 convertQuotes, bool16 applyCJKGrid)
{
    InterfacePtr<ILayoutObjectUtils> layoutUtils(
        static_cast<ILayoutObjectUtils*>(UtilsBoss::QueryUtils(IID_ILAYOUTOBJECTUTILS)));
    // A nil utility leads to a nil facility object and then a nil facility, so the single test
    // below covers each break in this chain.
    InterfacePtr<IPMUnknown> facilityObject(layoutUtils ? layoutUtils->QueryFacility(kImportFacilityBoss) : nil);
    InterfacePtr<IImportFacility> facility(facilityObject, UseDefaultIID());
    if (!database || !facility || !facility->CanWork())
    {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return ErrorUtils::PMGetGlobalErrorCode();
    }
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    if (sequence)
        sequence->SetName(PMString("Import"));
    {
        // The inner block ends the guard's life before EndCommandSequence, so the setting is put
        // back while the sequence is still open.
        InterfacePtr<IDocument> document(database, database->GetRootUID(), IID_IDOCUMENT);
        const LinkTextFilesState linking(createLink, document.get());
        facility->Import(uri, database, replaceSelectedItem, uiFlags, 1, convertQuotes, applyCJKGrid);
    }
    if (sequence)
        static_cast<void>(CmdUtils::EndCommandSequence(sequence));
    return ErrorUtils::PMGetGlobalErrorCode();
}
